#include "app/trackeditor/trackeditorwindow.h"

#include "app/aids/timeline.h"
#include "app/dialogs/prompter.h"
#include "app/trackeditor/editoraccess.h"
#include "app/trackeditor/phasedrag.h"
#include "app/trackeditor/phasefield.h"
#include "app/trackeditor/sampleeditor.h"
#include "app/widgets/linelistbox.h"
#include "core/engine/ruler.h"
#include "core/engine/runstory.h"
#include "core/program/listedit.h"
#include "core/track/maskpaint.h"
#include "core/track/trackfilename.h"
#include "drive/lineend.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Merge keys: typing in one field, or one drag, is one step.
enum MergeKey
{
    NameKey = 1,
    AuthorKey,
    TaskKey,
    HintKey,
    GoldKey,
    Phase1Key,
    Phase2Key
};

struct GroundChoice
{
    const char *name;
    QRgb colour;
};
const GroundChoice grounds[] = {
    {"Väg", maskpaint::road},
    {"Vägg", maskpaint::wall},
    {"Mål", maskpaint::goal},
    {"Stockplats", maskpaint::logPlace},
    {"Bom 1:s mark", maskpaint::barrier1},
    {"Bom 2:s mark", maskpaint::barrier2},
};

} // namespace

TrackEditorWindow::TrackEditorWindow(TrackData track, QString path, Prompter &prompter,
                                     QString dataDir, QWidget *parent)
    : QMainWindow(parent, Qt::Window), prompter_(prompter), dataDir_(std::move(dataDir)),
      doc_(std::move(track), std::move(path))
{
    setAttribute(Qt::WA_DeleteOnClose);
    canvas_ = new TrackCanvas(doc_, dataDir_);
    canvas_->rulerFrom = [this] { return rulerPose(); };
    canvas_->setAccessibleName(QStringLiteral("Banans bild"));
    canvas_->setFocusPolicy(Qt::ClickFocus); // the tools' keys work while it has the focus
    scroll_ = new QScrollArea;
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);

    timeline_ = new Timeline;
    phaseDrag_ = new PhaseDrag(*timeline_, this);

    buildPanel();
    auto *panelScroll = new QScrollArea;
    panelScroll->setWidgetResizable(true);
    panelScroll->setWidget(sample_->parentWidget());
    panelScroll->setMinimumWidth(340);

    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(scroll_);
    split->addWidget(panelScroll);
    split->setStretchFactor(0, 1);
    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(split, 1);
    column->addWidget(timeline_);
    setCentralWidget(central);

    buildMenus();
    buildTools();

    connect(&doc_, &TrackDocument::changed, this, &TrackEditorWindow::showTrack);
    connect(&doc_, &TrackDocument::proofChanged, this, &TrackEditorWindow::showProof);
    connect(&doc_.history(), &QUndoStack::cleanChanged, this, &TrackEditorWindow::showTitle);
    connect(canvas_, &TrackCanvas::colourPicked, this, [this](QRgb colour) {
        setPicked(colour);
        statusBar()->showMessage(
            QStringLiteral("Vägens färg: %1. Tryck på \"Gör utkast\".").arg(QColor(picked_).name()),
            5000);
    });
    connect(canvas_, &TrackCanvas::refused, this,
            [this](const QString &text) { statusBar()->showMessage(text, 5000); });
    connect(canvas_, &TrackCanvas::rulerReleased, this,
            [this](const QStringList &lines, QPoint globalPos) {
                const QStringList items{listedit::measuredName()};
                const QSize size = Prompter::popupMenuSize(this, items);
                if (prompter_.popupMenu(this, QRect(globalPos, size), items) == 0)
                    sample_->addLines(lines);
            });
    connect(sample_, &SampleEditor::edited, this,
            [this](const QString &step, const QStringList &lines) {
                doc_.edit(step, [&](TrackData &t) { t.sample = lines; });
            });
    connect(phaseDrag_, &PhaseDrag::phaseDragged, this, [this](int which, int phase, int key) {
        doc_.edit(
            QStringLiteral("Bom %1:s rytm").arg(which),
            [&](TrackData &t) {
                if (which <= t.barriers.size())
                    t.barriers[which - 1].phase = phase;
            },
            key);
    });

    // The status bar is there from the start: its coming would move the picture.
    statusBar();
    resize(1000, 720);
    setPicked(picked_);
    showTrack();
    showProof();
    showTitle();
    editoraccess::apply(*this);
    canvas_->setFocus();
}

void TrackEditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        showWhole();
    }
}

void TrackEditorWindow::showWhole()
{
    const QSize picture = doc_.track().picture.size();
    const QSize room = scroll_->maximumViewportSize();
    if (picture.isEmpty() || room.isEmpty())
        return;
    // A pixel to spare, so that rounding never brings the scroll bars.
    const double fit = std::min((room.width() - 1) / double(picture.width()),
                                (room.height() - 1) / double(picture.height()));
    canvas_->setScale(std::min(1.0, fit));
    if (canvas_->scale() > fit) {
        // Too large to be seen whole: the truck at its start in the middle.
        const QRect truck =
            canvas_->toWidget(QRect(TrackCanvas::truckCentre(doc_.track()), QSize(1, 1)));
        scroll_->ensureVisible(truck.center().x(), truck.center().y(), room.width() / 2,
                               room.height() / 2);
    }
}

TrackEditorWindow::~TrackEditorWindow()
{
    // The timeline may still point at the proof's record while it goes.
    timeline_->setRecord(nullptr);
}

void TrackEditorWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    saveAction = file->addAction(QStringLiteral("&Spara"), QKeySequence::Save, this,
                                 &TrackEditorWindow::saveClick);
    saveAsAction = file->addAction(QStringLiteral("Spara &som…"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                                   &TrackEditorWindow::saveAsClick);
    file->addSeparator();
    testDriveAction = file->addAction(QStringLiteral("&Provkör"), QKeySequence(Qt::Key_F5), this,
                                      &TrackEditorWindow::testDriveClick);
    tryAction = file->addAction(QStringLiteral("Prova som &elev"), this,
                                &TrackEditorWindow::tryAsPupilClick);
    file->addSeparator();
    file->addAction(QStringLiteral("S&täng"), QKeySequence::Close, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Redigera"));
    undoAction = doc_.history().createUndoAction(this, QStringLiteral("Ångra"));
    undoAction->setText(QStringLiteral("Ångra"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = doc_.history().createRedoAction(this, QStringLiteral("Gör om"));
    redoAction->setText(QStringLiteral("Gör om"));
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    draftAction = edit->addAction(QStringLiteral("Gör &utkast"),
                                  QKeySequence(Qt::CTRL | Qt::Key_D), this,
                                  &TrackEditorWindow::draftClick);
    draftAction->setToolTip(QStringLiteral("Väg där bilden har vägens färg och hänger ihop med "
                                           "lastbilen, vägg överallt annars (Ctrl+D)"));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Visa"));
    maskAction = view->addAction(QStringLiteral("&Mask"));
    maskAction->setCheckable(true);
    maskAction->setChecked(true);
    maskAction->setShortcut(QKeySequence(Qt::Key_M));
    connect(maskAction, &QAction::toggled, canvas_, &TrackCanvas::setMaskShown);
    view->addAction(QStringLiteral("Zooma &in"), QKeySequence::ZoomIn, this,
                    [this] { canvas_->setScale(canvas_->scale() * 1.25); });
    view->addAction(QStringLiteral("Zooma &ut"), QKeySequence::ZoomOut, this,
                    [this] { canvas_->setScale(canvas_->scale() * 0.8); });
    view->addAction(QStringLiteral("&Hela bilden"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                    [this] {
                        const QSize s = doc_.track().picture.size();
                        const QSize room = scroll_->viewport()->size();
                        canvas_->setScale(std::min(room.width() / double(s.width()),
                                                   room.height() / double(s.height())));
                    });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Hjälp"));
    helpAction = help->addAction(QStringLiteral("&Hjälp om banredigeraren"),
                                 QKeySequence(Qt::Key_F1), this,
                                 [this] { emit helpWanted(helpAnchor()); });
}

void TrackEditorWindow::buildTools()
{
    QToolBar *tools = addToolBar(QStringLiteral("Verktyg"));
    tools->setMovable(false);
    auto *group = new QActionGroup(this);
    const struct
    {
        const char *name;
        Qt::Key key;
    } names[] = {{"Pipett", Qt::Key_I}, {"Pensel", Qt::Key_B},    {"Sudd", Qt::Key_E},
                 {"Linje", Qt::Key_L},  {"Rektangel", Qt::Key_R}, {"Hink", Qt::Key_F},
                 {"Start", Qt::Key_S},  {"Bom 1", Qt::Key_1},     {"Bom 2", Qt::Key_2}};
    for (int i = 0; i < int(std::size(names)); ++i) {
        QAction *a = tools->addAction(QString::fromUtf8(names[i].name));
        a->setCheckable(true);
        a->setShortcut(QKeySequence(names[i].key));
        // A letter key is a tool only on the picture, never while a field takes the letter.
        a->setShortcutContext(Qt::WidgetShortcut);
        canvas_->addAction(a);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(
            a->text(), a->shortcut().toString(QKeySequence::NativeText)));
        group->addAction(a);
        toolActions << a;
        // Toggled, not triggered: a screen reader's "press" only checks the button.
        connect(a, &QAction::toggled, this, [this, i](bool on) {
            if (on)
                canvas_->setTool(static_cast<TrackCanvas::Tool>(i));
        });
    }
    toolActions[int(TrackCanvas::Tool::Brush)]->setChecked(true);

    tools->addSeparator();
    groundBox = new QComboBox;
    for (const GroundChoice &g : grounds)
        groundBox->addItem(QString::fromUtf8(g.name));
    groundBox->setToolTip(QStringLiteral("Vad penseln, linjen, rektangeln och hinken målar"));
    connect(groundBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { canvas_->setGround(grounds[std::clamp(i, 0, 5)].colour); });
    tools->addWidget(groundBox);
    tools->addWidget(new QLabel(QStringLiteral(" Storlek ")));
    sizeField = new QSpinBox;
    sizeField->setRange(1, 200);
    sizeField->setValue(canvas_->brushSize());
    connect(sizeField, &QSpinBox::valueChanged, canvas_, &TrackCanvas::setBrushSize);
    tools->addWidget(sizeField);

    tools->addSeparator();
    QAction *left =
        tools->addAction(QStringLiteral("Vrid vänster"), this, [this] { turnClick(true); });
    left->setShortcut(QKeySequence(Qt::Key_Q));
    left->setToolTip(QStringLiteral("Vrid lastbilen 15° åt vänster (Q)"));
    QAction *right =
        tools->addAction(QStringLiteral("Vrid höger"), this, [this] { turnClick(false); });
    right->setShortcut(QKeySequence(Qt::Key_W));
    right->setToolTip(QStringLiteral("Vrid lastbilen 15° åt höger (W)"));
    for (QAction *a : {left, right, maskAction}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        canvas_->addAction(a);
    }

    addToolBarBreak();
    QToolBar *draft = addToolBar(QStringLiteral("Utkast"));
    draft->setMovable(false);
    draft->addWidget(new QLabel(QStringLiteral("Vägens färg ")));
    pickedSwatch_ = new QLabel;
    pickedSwatch_->setFixedSize(28, 20);
    pickedSwatch_->setFrameShape(QFrame::Box);
    draft->addWidget(pickedSwatch_);
    draft->addWidget(new QLabel(QStringLiteral("  Tolerans ")));
    toleranceSlider = new QSlider(Qt::Horizontal);
    toleranceSlider->setRange(0, 120);
    toleranceSlider->setValue(tolerance_);
    toleranceSlider->setFixedWidth(160);
    connect(toleranceSlider, &QSlider::valueChanged, this, &TrackEditorWindow::setTolerance);
    draft->addWidget(toleranceSlider);
    draft->addAction(draftAction);
    draft->addSeparator();
    draft->addAction(QStringLiteral("Ta bort bom 1"), this, [this] { removeBarrierClick(1); });
    draft->addAction(QStringLiteral("Ta bort bom 2"), this, [this] { removeBarrierClick(2); });
    turnBarrierAction = draft->addAction(QStringLiteral("Vrid bom"), this, [this] {
        if (const std::optional<int> which = chosenBarrier())
            turnBarrierClick(*which);
        else
            statusBar()->showMessage(
                QStringLiteral("Välj verktyget Bom 1 eller Bom 2 för den bom som ska vridas."),
                5000);
    });
    turnBarrierAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    turnBarrierAction->setToolTip(QStringLiteral("Vrid bommen ett kvarts varv, för en väg som går "
                                                 "uppåt eller nedåt i bilden (Ctrl+R)"));
}

void TrackEditorWindow::buildPanel()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    // The proof first, where it is always in view.
    proofLabel = new QLabel;
    reportLabel = new QLabel;
    reportLabel->setWordWrap(true);
    warningLabel = new QLabel;
    warningLabel->setWordWrap(true);
    warningLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    auto *drive = new QPushButton(QStringLiteral("Provkör"));
    drive->setToolTip(QStringLiteral("Kör provlösningen på banan (F5)"));
    connect(drive, &QPushButton::clicked, this, &TrackEditorWindow::testDriveClick);
    auto *row = new QHBoxLayout;
    row->addWidget(drive);
    row->addWidget(proofLabel, 1);
    column->addLayout(row);
    // The proof's report has room of its own that never changes: what it says moves none of
    // the fields below; a long report scrolls within its room.
    auto *report = new QWidget;
    auto *reportColumn = new QVBoxLayout(report);
    reportColumn->setContentsMargins(0, 0, 0, 0);
    reportColumn->addWidget(reportLabel);
    reportColumn->addWidget(warningLabel);
    reportColumn->addStretch(1);
    auto *reportRoom = new QScrollArea;
    reportRoom->setFrameShape(QFrame::NoFrame);
    reportRoom->setFocusPolicy(Qt::NoFocus); // the labels are read, not a stop of Tab
    reportRoom->setWidgetResizable(true);
    reportRoom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reportRoom->setWidget(report);
    reportRoom->setFixedHeight(reportLabel->fontMetrics().lineSpacing() * 6 + 8);
    column->addWidget(reportRoom);
    auto *form = new QFormLayout;
    nameField = new QLineEdit;
    authorField = new QLineEdit;
    taskField = new QPlainTextEdit;
    hintField = new QPlainTextEdit;
    taskField->setFixedHeight(48);
    hintField->setFixedHeight(40);
    goldField = new QSpinBox;
    goldField->setRange(1, trackfile::maxGold);
    logBox = new QCheckBox(QStringLiteral("Timmer krävs"));
    form->addRow(QStringLiteral("Namn"), nameField);
    form->addRow(QStringLiteral("Författare"), authorField);
    form->addRow(QStringLiteral("Uppgift"), taskField);
    form->addRow(QStringLiteral("Ledtråd"), hintField);
    form->addRow(QStringLiteral("Guld"), goldField);
    form->addRow(QString(), logBox);
    for (int which = 1; which <= 2; ++which) {
        auto *field = new PhaseField;
        connect(field, &PhaseField::refused, this,
                [this](const QString &text) { statusBar()->showMessage(text, 8000); });
        field->setToolTip(QStringLiteral("Hur långt in i sin runda på 13 sekunder bommen är när "
                                         "en körning börjar. Samma sak som att dra bommens band "
                                         "på tidslinjen."));
        form->addRow(QStringLiteral("Bom %1 börjar vid").arg(which), field);
        phaseFields[size_t(which - 1)] = field;
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, which](double seconds) {
            doc_.edit(
                QStringLiteral("Bom %1:s rytm").arg(which),
                [&](TrackData &t) {
                    if (which <= t.barriers.size())
                        t.barriers[which - 1].phase = qRound(seconds * 4);
                },
                which == 1 ? Phase1Key : Phase2Key);
        });
    }
    column->addLayout(form);

    const auto textEdit = [this](const QString &step, MergeKey key, QString TrackData::*member) {
        return [this, step, key, member](const QString &text) {
            doc_.edit(
                step, [&](TrackData &t) { t.*member = text; }, key);
        };
    };
    connect(nameField, &QLineEdit::textEdited, this,
            textEdit(QStringLiteral("Namn"), NameKey, &TrackData::name));
    connect(authorField, &QLineEdit::textEdited, this,
            textEdit(QStringLiteral("Författare"), AuthorKey, &TrackData::author));
    connect(taskField, &QPlainTextEdit::textChanged, this,
            [this, f = textEdit(QStringLiteral("Uppgift"), TaskKey, &TrackData::task)] {
                f(taskField->toPlainText());
            });
    connect(hintField, &QPlainTextEdit::textChanged, this,
            [this, f = textEdit(QStringLiteral("Ledtråd"), HintKey, &TrackData::hint)] {
                f(hintField->toPlainText());
            });
    connect(goldField, &QSpinBox::valueChanged, this, [this](int gold) {
        doc_.edit(
            QStringLiteral("Guld"), [&](TrackData &t) { t.gold = gold; }, GoldKey);
    });
    connect(logBox, &QCheckBox::toggled, this, [this](bool on) {
        doc_.edit(QStringLiteral("Timmer krävs"), [&](TrackData &t) { t.getLog = on; });
    });

    column->addWidget(new QLabel(QStringLiteral("<b>Provlösning</b>")));
    sample_ = new SampleEditor(prompter_, panel);
    column->addWidget(sample_, 1);
}

void TrackEditorWindow::showTrack()
{
    const TrackData &t = doc_.track();
    // Only what differs, so that a field being typed in keeps its cursor.
    if (nameField->text() != t.name)
        nameField->setText(t.name);
    if (authorField->text() != t.author)
        authorField->setText(t.author);
    const QSignalBlocker blockTask(taskField), blockHint(hintField), blockGold(goldField),
        blockLog(logBox);
    if (taskField->toPlainText() != t.task)
        taskField->setPlainText(t.task);
    if (hintField->toPlainText() != t.hint)
        hintField->setPlainText(t.hint);
    goldField->setValue(t.gold);
    logBox->setChecked(t.getLog);
    sample_->setLines(t.sample);
    const int n = int(t.barriers.size());
    for (int which = 1; which <= 2; ++which) {
        QDoubleSpinBox *field = phaseFields[size_t(which - 1)];
        const QSignalBlocker block(field);
        field->setEnabled(n >= which);
        field->setValue(n >= which ? t.barriers[which - 1].phase / 4.0 : 0);
    }
    phaseDrag_->setPhases(n > 0 ? t.barriers[0].phase : -1, n > 1 ? t.barriers[1].phase : -1);
    timeline_->setBarriers(n > 0, n > 1,
                           {n > 0 ? t.barriers[0].phase : 10, n > 1 ? t.barriers[1].phase : 25});
    // Room for both bands always: a barrier put out or taken away moves nothing above.
    timeline_->setFixedHeight(Timeline::preferredHeight(true, true));
    showTitle();
}

void TrackEditorWindow::showProof()
{
    const auto &proof = doc_.proof();
    proofLabel->setText(proofText());
    proofLabel->setStyleSheet(doc_.proved() ? QStringLiteral("color: #106010; font-weight: bold")
                                            : QStringLiteral("color: #a05000; font-weight: bold"));
    canvas_->setRecord(proof ? std::optional<RunRecord>(proof->record) : std::nullopt);
    timeline_->setRecord(proof ? &proof->record : nullptr);
    if (!proof) {
        reportLabel->clear();
        warningLabel->clear();
        return;
    }
    reportLabel->setText(proof->passed ? trackproof::summary(*proof) : proof->sentence);
    warningLabel->setText(proof->passed ? trackproof::warnings(*proof).join(u'\n') : QString());
}

void TrackEditorWindow::showTitle()
{
    const QString name = doc_.track().name;
    setWindowTitle(name.isEmpty() ? QStringLiteral("Banredigeraren[*]")
                                  : QStringLiteral("Banredigeraren - %1[*]").arg(name));
    setWindowModified(doc_.modified());
}

QString TrackEditorWindow::proofText() const
{
    return doc_.proved() ? provedText() : notProvedText();
}

void TrackEditorWindow::setPicked(QRgb colour)
{
    picked_ = colour | 0xFF000000u;
    pickedSwatch_->setStyleSheet(QStringLiteral("background: %1").arg(QColor(picked_).name()));
}

void TrackEditorWindow::setTolerance(int tolerance)
{
    tolerance_ = tolerance;
    if (toleranceSlider->value() != tolerance)
        toleranceSlider->setValue(tolerance);
    // Right after a draft the slider redoes it: one step, with the tolerance now chosen.
    if (draftIndex_ >= 0 && doc_.history().index() == draftIndex_) {
        doc_.history().undo();
        makeDraft();
    }
}

bool TrackEditorWindow::maskHandPainted() const
{
    const QImage &mask = doc_.track().mask;
    return !(mask == draftMask_) && !maskpaint::isBlank(mask);
}

void TrackEditorWindow::draftClick()
{
    // A draft paints the whole mask anew: what was painted by hand goes, unless the teacher
    // says so.
    if (maskHandPainted() &&
        !prompter_.askYesNo(this,
                            QStringLiteral("Utkastet gör om hela masken. Det du har målat för "
                                           "hand (väg, vägg, mål, stockplats och bommarnas mark) "
                                           "försvinner.\nVill du göra ett utkast ändå?"),
                            Prompter::Icon::Question))
        return;
    makeDraft();
}

void TrackEditorWindow::makeDraft()
{
    const TrackData &t = doc_.track();
    QImage mask = maskpaint::draft(t.picture, TrackCanvas::draftStart(t), picked_, tolerance_);
    if (mask.isNull()) {
        statusBar()->showMessage(QStringLiteral("Lastbilen står utanför bilden."), 5000);
        return;
    }
    doc_.beginStroke();
    doc_.strokeMask() = std::move(mask);
    doc_.strokePainted(doc_.track().mask.rect());
    doc_.endStroke(QStringLiteral("Utkast"), doc_.track().mask.rect());
    draftIndex_ = doc_.history().index();
    draftMask_ = doc_.track().mask;
}

void TrackEditorWindow::turnClick(bool left)
{
    doc_.edit(left ? QStringLiteral("Vrid vänster") : QStringLiteral("Vrid höger"),
              [&](TrackData &t) {
                  const QPoint centre = TrackCanvas::truckCentre(t);
                  t.startDir = ((t.startDir + (left ? 15 : -15)) % 360 + 360) % 360;
                  t.start = TrackCanvas::startFor(centre, t.startDir);
              });
}

void TrackEditorWindow::removeBarrierClick(int which)
{
    doc_.edit(QStringLiteral("Ta bort bom %1").arg(which), [&](TrackData &t) {
        if (which <= t.barriers.size())
            t.barriers.removeAt(which - 1);
    });
}

std::optional<int> TrackEditorWindow::chosenBarrier() const
{
    const qsizetype n = doc_.track().barriers.size();
    if (canvas_->tool() == TrackCanvas::Tool::Barrier1 && n >= 1)
        return 1;
    if (canvas_->tool() == TrackCanvas::Tool::Barrier2 && n >= 2)
        return 2;
    if (n == 1)
        return 1;
    return std::nullopt;
}

void TrackEditorWindow::turnBarrierClick(int which)
{
    doc_.edit(QStringLiteral("Vrid bom %1").arg(which), [&](TrackData &t) {
        if (which >= 1 && which <= t.barriers.size())
            t.barriers[which - 1].turned = !t.barriers[which - 1].turned;
    });
}

Pose TrackEditorWindow::rulerPose() const
{
    const TrackData &t = doc_.track();
    const QPoint centre = TrackCanvas::truckCentre(t);
    const Pose start{centre.x(), centre.y(), t.startDir, false};
    // The truck never runs here: with no line selected, from the end of the sample, where a
    // line is added.
    const int line = sample_->selected() >= 0 ? sample_->selected() : int(t.sample.size()) - 1;
    HeadlessStage::Options options;
    options.dataDir = dataDir_;
    return ruler::origin(start, line, {},
                         [&](int last) { return lineend::poseAfter(t, t.sample, last, options); });
}

bool TrackEditorWindow::testDriveClick()
{
    auto result = trackproof::prove(doc_.track(), dataDir_);
    if (const QString *error = std::get_if<QString>(&result)) {
        prompter_.message(this, *error, Prompter::Icon::Warning);
        return false;
    }
    doc_.setProof(std::get<trackproof::Proof>(std::move(result)));
    return doc_.proved();
}

bool TrackEditorWindow::saveClick()
{
    if (doc_.path().isEmpty())
        return saveAsClick();
    return saveTo(doc_.path());
}

bool TrackEditorWindow::saveAsClick()
{
    // A new track is offered under its own name in the proposed folder; a saved one under
    // its file.
    const QString offered =
        doc_.path().isEmpty()
            ? QDir(proposedFolder_).filePath(trackfilename::proposed(doc_.track().name))
            : doc_.path();
    const QString path = prompter_.saveFileName(
        this, QStringLiteral("Spara bana"), offered,
        QStringLiteral("Banor (*.%1)").arg(trackfile::suffix), trackfile::suffix);
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

bool TrackEditorWindow::saveTo(const QString &path)
{
    if (doc_.track().name.trimmed().isEmpty()) {
        prompter_.message(this, QStringLiteral("Ge banan ett namn innan du sparar den."),
                          Prompter::Icon::Warning);
        nameField->setFocus();
        return false;
    }
    // Only a track whose sample reaches the goal is saved: it is driven now, as it is.
    if (!testDriveClick()) {
        if (doc_.proof())
            prompter_.message(this,
                              QStringLiteral("Banan sparas inte, för provlösningen når inte "
                                             "målet: %1")
                                  .arg(doc_.proof()->sentence),
                              Prompter::Icon::Warning);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(trackfile::write(doc_.track())) < 0 ||
        !file.commit()) {
        prompter_.message(this,
                          QStringLiteral("Banan kunde inte sparas i \"%1\": %2")
                              .arg(QFileInfo(path).fileName(), file.errorString()),
                          Prompter::Icon::Warning);
        return false;
    }
    doc_.setPath(path);
    doc_.saved();
    statusBar()->showMessage(QStringLiteral("Sparad i %1.").arg(QFileInfo(path).fileName()), 5000);
    return true;
}

void TrackEditorWindow::tryAsPupilClick()
{
    if ((doc_.modified() || doc_.path().isEmpty()) && !saveClick())
        return;
    emit tryAsPupil(doc_.path());
}

bool TrackEditorWindow::mayClose()
{
    if (!doc_.modified())
        return true;
    switch (prompter_.askYesNoCancel(
        this, QStringLiteral("Du har inte sparat banan.\nVill du göra det innan du stänger?"),
        Prompter::Icon::Question)) {
    case Prompter::Answer::Yes:
        return saveClick();
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}

void TrackEditorWindow::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}
