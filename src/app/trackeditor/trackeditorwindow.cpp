/*
 * Puts together the track editor: a canvas with the picture, a timeline, a panel of fields and the
 * menus and toolbars, all working on one TrackDocument. What the user does in a field, a menu or
 * the timeline becomes an edit of the document; its `changed` signal then brings the widgets up to
 * date through showTrack, and `proofChanged` does the same for the test drive through showProof.
 * The widgets therefore hold no track data of their own, and showTrack has to write to them
 * without setting off new edits. Saving goes through saveTo, which may first drive the pupils'
 * work on the changed track and ask the teacher. Trying the track as a pupil and closing the
 * window both lean on that same path and stop when it says no.
 */
#include "app/trackeditor/trackeditorwindow.h"

#include "app/aids/timeline.h"
#include "app/dialogs/prompter.h"
#include "app/trackeditor/editoraccess.h"
#include "app/trackeditor/phasedrag.h"
#include "app/trackeditor/phasefield.h"
#include "app/trackeditor/sampleeditor.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/wheelguard.h"
#include "core/engine/ruler.h"
#include "core/engine/runstory.h"
#include "core/engine/truckpose.h"
#include "core/program/listedit.h"
#include "core/track/maskpaint.h"
#include "core/track/trackfilename.h"
#include "drive/versionimpact.h"
#include "drive/lineend.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <tuple>

namespace {

struct GroundChoice
{
    // UTF-8 text, so it is read with QString::fromUtf8 when the box is filled.
    const char *name;
    QRgb colour;
};
// The order here is the order of the rows in the ground box, and the row's number is the index
// back into this table. The handler in buildTools clamps that number to 0–5, so a seventh row also
// needs the clamp raised, or it would paint with the sixth row's colour.
const GroundChoice grounds[] = {
    {"Väg", maskpaint::road},
    {"Vägg", maskpaint::wall},
    {"Mål", maskpaint::goal},
    {"Stockplats", maskpaint::logPlace},
    {"Bom 1:s mark", maskpaint::barrier1},
    {"Bom 2:s mark", maskpaint::barrier2},
};

} // namespace

// The parameter dataDir is moved into the member first, and the document is then given the member.
// Members are initialised in the order they are declared, so dataDir_ has to stand before doc_ in
// the class.
TrackEditorWindow::TrackEditorWindow(TrackData track, QString path, Prompter &prompter,
                                     QString dataDir, QWidget *parent)
    : QMainWindow(parent, Qt::Window), prompter_(prompter), dataDir_(std::move(dataDir)),
      doc_(std::move(track), std::move(path), dataDir_)
{
    // Closing deletes the window, so whoever keeps a pointer to it must notice that it goes;
    // TrackEditors holds its windows in QPointer for this.
    setAttribute(Qt::WA_DeleteOnClose);
    canvas_ = new TrackCanvas(doc_, dataDir_);
    // The canvas gets a function, not a pose: each call works the pose out from the track and the
    // selected line as they are at that moment.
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
    // sample_ is created in buildPanel with the panel as its parent, so its parent is the whole
    // panel. buildPanel has to run first, and the sample editor must stay a direct child of the
    // panel.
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

    // The menus come first: buildTools puts draftAction on a toolbar and gives maskAction its
    // narrower shortcut, and both are created in buildMenus.
    buildMenus();
    buildTools();

    connect(&doc_, &TrackDocument::changed, this, &TrackEditorWindow::showTrack);
    connect(&doc_, &TrackDocument::proofChanged, this, &TrackEditorWindow::showProof);
    connect(&doc_.history(), &QUndoStack::cleanChanged, this, &TrackEditorWindow::showTitle);
    // Picking a colour only stores it and shows it in the swatch; the mask stays as it is until a
    // draft is made. setPicked runs first because the message reads picked_.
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
                // The menu has a single item, so 0 is the only answer that adds the measured
                // lines; any other leaves the sample as it was.
                if (prompter_.popupMenu(this, QRect(globalPos, size), items) == 0)
                    sample_->addLines(lines);
            });
    connect(sample_, &SampleEditor::edited, this,
            [this](const QString &step, const QStringList &lines) {
                doc_.edit(step, &TrackData::sample, lines);
            });
    // Phase changes from a drag share one merge id. Breaking the merge as a drag starts keeps two
    // drags after each other from becoming one step to undo.
    connect(phaseDrag_, &PhaseDrag::dragStarted, &doc_, &TrackDocument::breakMerge);
    connect(phaseDrag_, &PhaseDrag::phaseDragged, this,
            [this](int which, int phase) { setPhase(which, phase, MergeId::PhaseDrag); });
    connect(&doc_, &TrackDocument::historyTrimmed, this, [this] {
        statusBar()->showMessage(QStringLiteral("De äldsta stegen har tagits bort ur "
                                                "ångra-historiken för att spara minne."),
                                 10000);
    });

    // The status bar is there from the start: its coming would move the picture.
    statusBar();
    resize(1000, 720);
    // No signal has brought anything to the widgets yet, so the first showing is done by hand: the
    // swatch from the colour picked_ starts with, then the track, the proof and the title.
    setPicked(picked_);
    showTrack();
    showProof();
    showTitle();
    editoraccess::apply(*this);
    wheelguard::guard(this);
    canvas_->setFocus();
}

// The scale is fitted at the first showing, when the layout has given the scroll area its size.
// Later showings, after the window has been hidden for instance, keep the zoom the user has
// chosen.
void TrackEditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        showWhole();
    }
}

// Fits the picture into the scroll area but does not enlarge it. A picture of 1600 × 1200 in a
// room of 801 × 601 gives min(800/1600, 600/1200) = 0.5; one of 400 × 300 in the same room gives
// 2.0, which is cut to 1.0. An empty picture or room returns early, before the divisions.
void TrackEditorWindow::showWhole()
{
    const QSize picture = doc_.track().picture.size();
    // The size the viewport has with no scroll bars showing, so bars that happen to be there now
    // do not make the picture smaller than it need be.
    const QSize room = scroll_->maximumViewportSize();
    if (picture.isEmpty() || room.isEmpty())
        return;
    // A pixel to spare, so that rounding never brings the scroll bars.
    const double fit = std::min((room.width() - 1) / double(picture.width()),
                                (room.height() - 1) / double(picture.height()));
    canvas_->setScale(std::min(1.0, fit));
    // The scale asked for is at most `fit`, so a larger one here means that the canvas did not go
    // down that far.
    if (canvas_->scale() > fit) {
        // Too large to be seen whole: the truck at its start in the middle.
        const QRect truck = canvas_->toWidget(QRect(truckpose::centre(doc_.track()), QSize(1, 1)));
        // Margins of half the room on each side leave the truck only one place to be, the middle,
        // as far as the picture's edges allow.
        scroll_->ensureVisible(truck.center().x(), truck.center().y(), room.width() / 2,
                               room.height() / 2);
    }
}

// The members, doc_ and its proof among them, are destroyed before the base class deletes the
// child widgets. The timeline outlives the record it points at, so it has to let go of it here.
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
    // The actions come from the undo stack itself, which enables them only while there is a step
    // to undo or redo and puts the step's text after the word given here.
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
    // Checked before the connection is made, so the canvas is not told: its own starting state has
    // to be a shown mask too.
    maskAction->setChecked(true);
    maskAction->setShortcut(QKeySequence(Qt::Key_M));
    connect(maskAction, &QAction::toggled, canvas_, &TrackCanvas::setMaskShown);
    // The two factors cancel out, 1.25 × 0.8 = 1, so zooming in once and out once comes back to
    // the same scale.
    view->addAction(QStringLiteral("Zooma &in"), QKeySequence::ZoomIn, this,
                    [this] { canvas_->setScale(canvas_->scale() * 1.25); });
    view->addAction(QStringLiteral("Zooma &ut"), QKeySequence::ZoomOut, this,
                    [this] { canvas_->setScale(canvas_->scale() * 0.8); });
    // Unlike showWhole this may enlarge: a picture of 400 × 300 in a viewport of 800 × 600 asks
    // for scale 2.0. It measures the viewport as it is now, less any scroll bars showing.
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

// Builds the toolbar of tools and the one for drafts and barriers. The tools belong to the canvas;
// the buttons only choose among them.
void TrackEditorWindow::buildTools()
{
    QToolBar *tools = addToolBar(QStringLiteral("Verktyg"));
    tools->setMovable(false);
    // An action group lets one action at a time be checked. Choosing a tool therefore unchecks the
    // one before, whose toggled(false) the handler below passes over.
    auto *group = new QActionGroup(this);
    for (const std::unique_ptr<EditorTool> &tool : canvas_->tools().all()) {
        QAction *a = tools->addAction(tool->name());
        a->setCheckable(true);
        a->setShortcut(tool->shortcut());
        // A letter key is a tool only on the picture, never while a field takes the letter.
        a->setShortcutContext(Qt::WidgetShortcut);
        canvas_->addAction(a);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(
            a->text(), a->shortcut().toString(QKeySequence::NativeText)));
        group->addAction(a);
        toolActions << a;
        // Toggled, not triggered: a screen reader's "press" only checks the button.
        connect(a, &QAction::toggled, this, [this, chosen = tool.get()](bool on) {
            if (on)
                canvas_->setTool(*chosen);
        });
        // The button checked at the start is the one for the tool the canvas already has. The
        // connection is in place by now, so the handler hands that same tool to the canvas once
        // more.
        a->setChecked(tool.get() == &canvas_->tool());
    }

    tools->addSeparator();
    groundBox = new QComboBox;
    for (const GroundChoice &g : grounds)
        groundBox->addItem(QString::fromUtf8(g.name));
    groundBox->setToolTip(QStringLiteral("Vad penseln, linjen, rektangeln och hinken målar"));
    // Connected after the rows are added, since the first row added makes itself current and would
    // otherwise reach the canvas as a choice. The clamp also keeps an index of -1, which a box
    // without a choice gives, inside the table.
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
    // Q, W and M are also letters to type. With a widget shortcut on the canvas they work while
    // the picture has the focus and leave the text fields alone. Adding the action to the canvas
    // is needed as well, as the shortcut belongs to the widgets that hold the action.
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
    // Set before the connection, so that filling in the starting value does not count as a change
    // of tolerance.
    toleranceSlider->setValue(tolerance_);
    toleranceSlider->setFixedWidth(160);
    connect(toleranceSlider, &QSlider::valueChanged, this, &TrackEditorWindow::setTolerance);
    draft->addWidget(toleranceSlider);
    draft->addAction(draftAction);
    draft->addSeparator();
    draft->addAction(QStringLiteral("Ta bort bom 1"), this, [this] { removeBarrierClick(1); });
    draft->addAction(QStringLiteral("Ta bort bom 2"), this, [this] { removeBarrierClick(2); });
    // With two barriers the chosen tool tells which one is meant; with no clear answer the user is
    // told how to choose and nothing changes.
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

// Builds the panel and connects each field to the document. Two habits matter to showTrack: the
// name and author fields listen to textEdited, which only typing sends, while the others listen to
// signals that setting a value from code sends too and must therefore be blocked there.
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
    // Six lines of text and a little air: with a line spacing of 16 the room is 6 × 16 + 8 = 104
    // pixels high.
    reportRoom->setFixedHeight(reportLabel->fontMetrics().lineSpacing() * 6 + 8);
    column->addWidget(reportRoom);
    auto *form = new QFormLayout;
    nameField = new QLineEdit;
    authorField = new QLineEdit;
    taskField = new QPlainTextEdit;
    hintField = new QPlainTextEdit;
    hint2Field = new QPlainTextEdit;
    hint3Field = new QPlainTextEdit;
    taskField->setFixedHeight(48);
    for (QPlainTextEdit *field : {hintField, hint2Field, hint3Field})
        field->setFixedHeight(40);
    hintAfterField = new QSpinBox;
    hintAfterField->setRange(trackfile::minHintAfter, trackfile::maxHintAfter);
    hintAfterField->setToolTip(QStringLiteral("Så många misslyckade körningar innan eleven "
                                              "erbjuds den första ledtråden."));
    goldField = new QSpinBox;
    goldField->setRange(1, trackfile::maxGold);
    logBox = new QCheckBox(QStringLiteral("Timmer krävs"));
    form->addRow(QStringLiteral("Namn"), nameField);
    form->addRow(QStringLiteral("Författare"), authorField);
    form->addRow(QStringLiteral("Uppgift"), taskField);
    form->addRow(QStringLiteral("Ledtråd 1"), hintField);
    form->addRow(QStringLiteral("Ledtråd 2"), hint2Field);
    form->addRow(QStringLiteral("Ledtråd 3"), hint3Field);
    form->addRow(QStringLiteral("Ledtråd efter"), hintAfterField);
    form->addRow(QStringLiteral("Guld"), goldField);
    form->addRow(QString(), logBox);
    // Barriers are numbered from 1 in texts and in setPhase, but from 0 in the arrays and in the
    // track's list, hence the `which - 1`.
    for (int which = 1; which <= 2; ++which) {
        auto *field = new PhaseField;
        connect(field, &PhaseField::refused, this,
                [this](const QString &text) { statusBar()->showMessage(text, 8000); });
        field->setToolTip(QStringLiteral("Hur långt in i sin runda på 13 sekunder bommen är när "
                                         "en körning börjar. Samma sak som att dra bommens band "
                                         "på tidslinjen."));
        form->addRow(QStringLiteral("Bom %1 börjar vid").arg(which), field);
        phaseFields[size_t(which - 1)] = field;
        // The track keeps the phase in quarters of a second, so 2.5 seconds in the field becomes
        // phase 10. Each barrier has a merge id of its own, which keeps changes to one apart from
        // changes to the other.
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, which](double seconds) {
            setPhase(which, qRound(seconds * 4), which == 1 ? MergeId::Phase1 : MergeId::Phase2);
        });
    }
    column->addLayout(form);

    // Makes the handler for a text member of the track. The inner function copies the step's name,
    // the id and the member pointer, since it goes on being called long after buildPanel has
    // returned.
    const auto textEdit = [this](const QString &step, MergeId id, QString TrackData::*member) {
        return [this, step, id, member](const QString &text) { doc_.edit(step, member, text, id); };
    };
    connect(nameField, &QLineEdit::textEdited, this,
            textEdit(QStringLiteral("Namn"), MergeId::Name, &TrackData::name));
    connect(authorField, &QLineEdit::textEdited, this,
            textEdit(QStringLiteral("Författare"), MergeId::Author, &TrackData::author));
    // A plain text edit has no signal for typing alone, and textChanged carries no text, so the
    // handler fetches it from the field.
    connect(taskField, &QPlainTextEdit::textChanged, this,
            [this, f = textEdit(QStringLiteral("Uppgift"), MergeId::Task, &TrackData::task)] {
                f(taskField->toPlainText());
            });
    // A rung keeps its place while the one before it is empty, so typing never moves a text
    // to another field; the file keeps the rungs that are not blank.
    const std::array<std::pair<QPlainTextEdit *, MergeId>, 3> rungs{
        {{hintField, MergeId::Hint}, {hint2Field, MergeId::Hint2}, {hint3Field, MergeId::Hint3}}};
    for (int i = 0; i < int(rungs.size()); ++i) {
        QPlainTextEdit *field = rungs[size_t(i)].first;
        const MergeId id = rungs[size_t(i)].second;
        connect(field, &QPlainTextEdit::textChanged, this, [this, field, id, i] {
            // A hint is a place in a list and not a member of its own, so the edit is given a way
            // to read it and a way to write it. Reading past the end gives an empty string, the
            // same as an empty rung.
            doc_.edit<QString>(
                QStringLiteral("Ledtråd %1").arg(i + 1),
                [i](const TrackData &t) { return t.hints.value(i); },
                [i](TrackData &t, const QString &text) {
                    // The list grows up to the rung written and then loses its empty tail. Typing
                    // "a" in the third field of a track with no hints gives "", "", "a"; clearing
                    // it again leaves an empty list, as before the typing.
                    while (t.hints.size() <= i)
                        t.hints.append(QString());
                    t.hints[i] = text;
                    while (!t.hints.isEmpty() && t.hints.last().isEmpty())
                        t.hints.removeLast();
                },
                field->toPlainText(), id);
        });
    }
    connect(hintAfterField, &QSpinBox::valueChanged, this, [this](int runs) {
        doc_.edit(QStringLiteral("Ledtråd efter"), &TrackData::hintAfter, runs, MergeId::HintAfter);
    });
    connect(goldField, &QSpinBox::valueChanged, this, [this](int gold) {
        doc_.edit(QStringLiteral("Guld"), &TrackData::gold, gold, MergeId::Gold);
    });
    connect(logBox, &QCheckBox::toggled, this,
            [this](bool on) { doc_.edit(QStringLiteral("Timmer krävs"), &TrackData::getLog, on); });

    column->addWidget(new QLabel(QStringLiteral("<b>Provlösning</b>")));
    // The panel must be the parent here: the constructor finds the panel again through sample_.
    sample_ = new SampleEditor(prompter_, panel);
    column->addWidget(sample_, 1);
}

// Brings the fields, the timeline and the title in line with the track after each change, an undo
// included. It only reads the document; an edit begun from here would come back as another
// `changed`.
void TrackEditorWindow::showTrack()
{
    const TrackData &t = doc_.track();
    // Only what differs, so that a field being typed in keeps its cursor.
    if (nameField->text() != t.name)
        nameField->setText(t.name);
    if (authorField->text() != t.author)
        authorField->setText(t.author);
    // These fields report values set from code as well as by the user. Unblocked, showing a track
    // would be taken for an edit of it. The blocks last to the end of the method.
    const QSignalBlocker blockTask(taskField), blockHint(hintField), blockHint2(hint2Field),
        blockHint3(hint3Field), blockHintAfter(hintAfterField), blockGold(goldField),
        blockLog(logBox);
    if (taskField->toPlainText() != t.task)
        taskField->setPlainText(t.task);
    for (int i = 0; QPlainTextEdit * field : {hintField, hint2Field, hint3Field}) {
        if (field->toPlainText() != t.hints.value(i))
            field->setPlainText(t.hints.value(i));
        ++i;
    }
    hintAfterField->setValue(t.hintAfter);
    goldField->setValue(t.gold);
    logBox->setChecked(t.getLog);
    sample_->setLines(t.sample);
    const int n = int(t.barriers.size());
    for (int which = 1; which <= 2; ++which) {
        QDoubleSpinBox *field = phaseFields[size_t(which - 1)];
        // A barrier the track does not have shows 0 in a disabled field. Without the block that 0,
        // or a phase just dragged on the timeline, would go back to setPhase as a new edit.
        const QSignalBlocker block(field);
        field->setEnabled(n >= which);
        field->setValue(n >= which ? t.barriers[which - 1].phase / 4.0 : 0);
    }
    // -1 stands for a barrier that is not there. Each test on n also guards the list, as entry 1
    // exists only when n is at least 2.
    phaseDrag_->setPhases(n > 0 ? t.barriers[0].phase : -1, n > 1 ? t.barriers[1].phase : -1);
    timeline_->setBarriers(n > 0, n > 1,
                           {n > 0 ? t.barriers[0].phase : 10, n > 1 ? t.barriers[1].phase : 25});
    // Room for both bands always: a barrier put out or taken away moves nothing above.
    timeline_->setFixedHeight(Timeline::preferredHeight(true, true));
    showTitle();
}

// Shows the latest test drive, or clears everything about it when there is no proof.
void TrackEditorWindow::showProof()
{
    const auto &proof = doc_.proof();
    proofLabel->setText(proofText());
    proofLabel->setStyleSheet(doc_.proved() ? QStringLiteral("color: #106010; font-weight: bold")
                                            : QStringLiteral("color: #a05000; font-weight: bold"));
    // The canvas is given a copy of the record, the timeline a pointer into the document's proof.
    // The pointer is good only as long as that proof, so a changed or dropped proof has to come
    // through here.
    canvas_->setRecord(proof ? std::optional<RunRecord>(proof->record) : std::nullopt);
    timeline_->setRecord(proof ? &proof->record : nullptr);
    if (!proof) {
        reportLabel->clear();
        warningLabel->clear();
        return;
    }
    // A drive that reached its goal gets a summary and any warnings, one to a line; one that did
    // not gets the sentence that tells why, and no warnings.
    reportLabel->setText(proof->passed ? trackproof::summary(*proof) : proof->sentence);
    warningLabel->setText(proof->passed ? trackproof::warnings(*proof).join(u'\n') : QString());
}

void TrackEditorWindow::showTitle()
{
    const QString name = doc_.track().name;
    const QString draft = doc_.savedAsDraft() ? QStringLiteral(" (utkast)") : QString();
    // Qt shows its mark for unsaved changes where "[*]" stands, and only while the window is set
    // as modified. A draft named Skogen gives "Banredigeraren - Skogen (utkast)[*]". Name and
    // draft go in with one call of arg, so a "%2" in the name itself is left as typed.
    setWindowTitle(name.isEmpty() ? QStringLiteral("Banredigeraren%1[*]").arg(draft)
                                  : QStringLiteral("Banredigeraren - %1%2[*]").arg(name, draft));
    setWindowModified(doc_.modified());
}

QString TrackEditorWindow::proofText() const
{
    return doc_.proved() ? provedText() : notProvedText();
}

void TrackEditorWindow::setPicked(QRgb colour)
{
    // The alpha is forced to full: 0x00808080 is kept as 0xFF808080. The draft is thus made with
    // an opaque colour, whatever the canvas hands over.
    picked_ = colour | 0xFF000000u;
    pickedSwatch_->setStyleSheet(QStringLiteral("background: %1").arg(QColor(picked_).name()));
}

// Called by the slider, and also fit to be called from code, in which case the slider is brought
// along. The new value is stored first because makeDraft reads tolerance_.
void TrackEditorWindow::setTolerance(int tolerance)
{
    tolerance_ = tolerance;
    if (toleranceSlider->value() != tolerance)
        toleranceSlider->setValue(tolerance);
    // Right after a draft the slider redoes it: one step, with the tolerance now chosen.
    if (draftIndex_ >= 0 && doc_.stepsDropped() + doc_.history().index() == draftIndex_) {
        // makeDraft and not draftClick: the user has already agreed to the draft, and a question
        // at each move of the slider would make it useless.
        doc_.history().undo();
        makeDraft();
    }
}

// Tells whether a draft would cost any work. A blank mask and one equal to the latest draft can be
// made again for nothing; any other mask counts, wherever it came from. One stroke of the brush on
// a fresh draft is enough to make this true.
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

// Makes the mask from the picked colour and the tolerance, starting at the truck, and puts it in
// as one step. It does not ask first; that is for draftClick.
void TrackEditorWindow::makeDraft()
{
    const TrackData &t = doc_.track();
    QImage mask = maskpaint::draft(t.picture, truckpose::draftStart(t), picked_, tolerance_);
    // No mask means that there is no starting point in the picture. The return comes before
    // beginStroke, so neither the track nor the history is touched.
    if (mask.isNull()) {
        statusBar()->showMessage(QStringLiteral("Lastbilen står utanför bilden."), 5000);
        return;
    }
    doc_.beginStroke();
    // The whole mask is replaced as a single stroke, so that one undo takes the draft back. The
    // lambda moves `mask` away, so it must not be read after this; draftMask_ is taken from the
    // document instead.
    doc_.strokePaint(mask.rect(), [&](QImage &live) { live = std::move(mask); });
    doc_.endStroke(QStringLiteral("Utkast"));
    // Read after endStroke, when the draft itself is counted. Steps trimmed from the old end lower
    // the index but raise stepsDropped, so the sum still names the same step: 2 dropped and index
    // 5 gives 7, as does 3 dropped and index 4.
    draftIndex_ = doc_.stepsDropped() + doc_.history().index();
    draftMask_ = doc_.track().mask;
}

void TrackEditorWindow::turnClick(bool left)
{
    // The start and the heading together: the truck turns about its middle.
    using Start = std::pair<QPoint, int>;
    const TrackData &now = doc_.track();
    // In C++ the remainder of a negative number is negative, so 360 is added and the remainder
    // taken again, which keeps the heading in 0–359. From 5 a turn to the right gives -10 and then
    // 350; from 350 a turn to the left gives 365 and then 5.
    const int heading = ((now.startDir + (left ? 15 : -15)) % 360 + 360) % 360;
    doc_.edit<Start>(
        left ? QStringLiteral("Vrid vänster") : QStringLiteral("Vrid höger"),
        [](const TrackData &t) { return Start(t.start, t.startDir); },
        [](TrackData &t, const Start &s) { std::tie(t.start, t.startDir) = s; },
        Start(truckpose::startFor(truckpose::centre(now), heading), heading));
}

// Works on a copy of the list and hands the whole list to the document, as the other barrier edits
// do. When barrier 1 of two is removed, the one left becomes barrier 1 and is shown in the first
// field. A number past the end leaves the list as it is.
void TrackEditorWindow::removeBarrierClick(int which)
{
    QList<TrackBarrier> barriers = doc_.track().barriers;
    if (which <= barriers.size())
        barriers.removeAt(which - 1);
    doc_.edit(QStringLiteral("Ta bort bom %1").arg(which), &TrackData::barriers, barriers);
}

// The common way in for the phase fields and the drag on the timeline; `id` tells them apart, so
// that changes from one are not merged with those from the other. The document's `changed` then
// lets showTrack update both, so a drag to phase 10 shows as 2.5 in the field.
void TrackEditorWindow::setPhase(int which, int phase, MergeId id)
{
    QList<TrackBarrier> barriers = doc_.track().barriers;
    if (which > barriers.size())
        return;
    barriers[which - 1].phase = phase;
    doc_.edit(QStringLiteral("Bom %1:s rytm").arg(which), &TrackData::barriers, barriers, id);
}

// Barrier tools give their barrier counted from 0, other tools a negative number; the answer
// counts from 1. With two barriers, tool 1 gives barrier 2, and the brush gives nothing. With a
// single barrier the answer is 1 whatever the tool, even the tool for the second one.
std::optional<int> TrackEditorWindow::chosenBarrier() const
{
    const qsizetype n = doc_.track().barriers.size();
    const int tool = canvas_->tool().barrier();
    if (tool >= 0 && n > tool)
        return tool + 1;
    if (n == 1)
        return 1;
    return std::nullopt;
}

void TrackEditorWindow::turnBarrierClick(int which)
{
    QList<TrackBarrier> barriers = doc_.track().barriers;
    if (which >= 1 && which <= barriers.size())
        barriers[which - 1].turned = !barriers[which - 1].turned;
    doc_.edit(QStringLiteral("Vrid bom %1").arg(which), &TrackData::barriers, barriers);
}

// Finds where the ruler measures from: the pose after a line of the sample, or the track's start
// as the base for it.
Pose TrackEditorWindow::rulerPose() const
{
    const TrackData &t = doc_.track();
    const QPoint centre = truckpose::centre(t);
    const Pose start{centre.x(), centre.y(), t.startDir, false};
    // The truck never runs here: with no line selected, from the end of the sample, where a
    // line is added.
    const int line = sample_->selected() >= 0 ? sample_->selected() : int(t.sample.size()) - 1;
    HeadlessStage::Options options;
    options.dataDir = dataDir_;
    // The function is handed over so that the ruler itself decides which line's pose it needs. It
    // holds references to locals of this method and must not be kept after the call.
    return ruler::origin(start, line, {},
                         [&](int last) { return lineend::poseAfter(t, t.sample, last, options); });
}

// There are two ways to a false: the drive could not be made, which is told in a message box, or
// it was made without proving the track, which gets no box because the report in the panel tells
// it.
bool TrackEditorWindow::testDriveClick()
{
    QString error;
    if (!doc_.prove(error)) {
        prompter_.message(this, error, Prompter::Icon::Warning);
        return false;
    }
    return doc_.proved();
}

// A track without a file yet goes by way of "Spara som", so a true here means that the document
// was written and has a path.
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
    // A copy of a saved track elsewhere: the pupils' work follows the track's id, so the
    // teacher says whether the copy is that track or another.
    bool asNewTrack = false;
    // QFileInfo compares the files and not the spelling of the paths, so choosing the track's own
    // file again, written another way, is a plain save and asks nothing.
    if (!doc_.path().isEmpty() && QFileInfo(path) != QFileInfo(doc_.path())) {
        const std::optional<int> choice = prompter_.choose(
            this, QStringLiteral("Spara som"),
            QStringLiteral("Är kopian samma bana på ett nytt ställe, eller en ny bana?\nElevernas "
                           "arbete följer banan: på samma bana hittas det i båda filerna, på en "
                           "ny bana börjar eleverna om."),
            {QStringLiteral("Samma bana på ett nytt ställe"), QStringLiteral("En ny bana")});
        // Closing the question is not the same as choosing the first answer: nothing is saved.
        if (!choice)
            return false;
        asNewTrack = *choice == 1;
    }
    return saveTo(path, asNewTrack);
}

// Answers whether the track may be written at `path` with regard to the pupils' work in that
// folder. It only looks and asks; the saving is left to saveTo. True when there is nothing to ask
// about or the teacher chooses to save, false when the teacher says no or breaks off the check.
bool TrackEditorWindow::classWorkAllows(const QString &path)
{
    // The pupils' program files beside the track file, read in the background: work kept on an
    // earlier version is driven on this one, and the teacher decides with the numbers.
    QProgressDialog progress(QStringLiteral("Kontrollerar elevernas arbete på banan …"),
                             QStringLiteral("Avbryt"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const versionimpact::Impact impact = versionimpact::check(
        QFileInfo(path).absolutePath(), doc_.track(), dataDir_, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // Lets the dialog repaint and take a click on its button while the check is under way;
            // without it wasCanceled would have little chance to turn true. The modal dialog keeps
            // the user from changing the track in this window meanwhile.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    // Takes the progress dialog away before the question may come up.
    progress.reset();
    if (impact.cancelled)
        return false;
    const std::optional<QString> question = versionimpact::question(impact);
    return !question ||
           prompter_.askYesNo(this, *question, Prompter::Icon::Question, QStringLiteral("Spara"),
                              QStringLiteral("Avbryt"));
}

// The one way to the disk, for "Spara" and "Spara som" alike. False means that nothing more should
// be built on the save, whether the teacher said no or the document could not be saved.
bool TrackEditorWindow::saveTo(const QString &path, bool asNewTrack)
{
    // A new track has no pupils' work yet; this one's may be cut off by the change.
    if (!asNewTrack && doc_.saveRefusal().isEmpty() && !classWorkAllows(path))
        return false;
    QString error;
    if (!doc_.save(path, error, asNewTrack)) {
        prompter_.message(this, error, Prompter::Icon::Warning);
        // A blank name is something the teacher can put right directly, so the cursor is put where
        // it is typed.
        if (doc_.track().name.trimmed().isEmpty())
            nameField->setFocus();
        return false;
    }
    // Called here too, because saving a track without changes leaves the undo stack clean and
    // sends no cleanChanged, though the draft mark may be another.
    showTitle();
    const QString name = QFileInfo(path).fileName();
    statusBar()->showMessage(
        doc_.savedAsDraft()
            ? QStringLiteral("Sparad som utkast i %1: provlösningen når inte målet än, så "
                             "eleverna kan inte öppna banan.")
                  .arg(name)
            : QStringLiteral("Sparad i %1.").arg(name),
        8000);
    return true;
}

// The signal carries only a path, so what the pupil's view gets is the file. Unsaved changes and a
// track with no file are therefore saved first, and a save that is declined or fails ends it here.
void TrackEditorWindow::tryAsPupilClick()
{
    if ((doc_.modified() || doc_.path().isEmpty()) && !saveClick())
        return;
    emit tryAsPupil(doc_.path());
}

// Answering yes is not enough to close: the save must also go through, so a cancelled file dialog
// keeps the window and the work. Cancel leaves the switch and ends in the same false.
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

// Ignoring the event keeps the window open and makes close() return false. Accepting it also
// deletes the window, by the attribute set in the constructor.
void TrackEditorWindow::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}
