/*
 * Shows one course in a window and turns what the user does into edits of the document. A handler
 * copies the course, changes the copy through courseedit and passes it to doc_.edit(); the
 * document answers with changed(), and showCourse() fills the widgets from the stored course. Undo
 * and redo arrive by the same signal and need no code of their own here. Filling the widgets must
 * not pass for user input, which is why signals are blocked or chosen with care. Closing with
 * unsaved changes asks first and saves through the same methods as the menu.
 */
#include "app/courseeditor/courseeditorwindow.h"

#include "app/dialogs/prompter.h"
#include "app/widgets/wheelguard.h"
#include "core/course/courseedit.h"
#include "core/course/coursefile.h"
#include "core/course/coursetrackfile.h"
#include "core/course/courseunlock.h"
#include "core/track/trackfile.h"
#include "core/track/trackfilename.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace Qt::StringLiterals;

const QString courseFilter = u"Kurvlekkurser (*.%1)"_s.arg(coursefile::suffix);

/// A button that does what `action` does, enabled with it.
QPushButton *buttonFor(QAction *action)
{
    // Text and tooltip are copied once, so the action must have both by now. Of the enabled state
    // only later changes are passed on; button and action both start enabled.
    auto *button = new QPushButton(action->text());
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    return button;
}

} // namespace

CourseEditorWindow::CourseEditorWindow(Course course, QString path, Prompter &prompter,
                                       QWidget *parent)
    : QMainWindow(parent, Qt::Window), prompter_(prompter), doc_(std::move(course), std::move(path))
{
    // Qt deletes the window once a close is accepted, so whoever keeps a pointer to it needs a
    // guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    nameField = new QLineEdit;
    authorField = new QLineEdit;
    // The field holds no more than the file: a name past its bound could not be read back.
    nameField->setMaxLength(coursefile::maxTextLength);
    authorField->setMaxLength(coursefile::maxTextLength);

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    auto *texts = new QFormLayout;
    texts->addRow(u"&Namn:"_s, nameField);
    texts->addRow(u"&Författare:"_s, authorField);
    column->addLayout(texts);
    // The menus come before the track panel, which makes its buttons and the list's shortcuts from
    // the actions created here.
    buildMenus();
    column->addWidget(buildTrackPanel(), 1);
    setCentralWidget(central);

    // textEdited() stays silent when showCourse() sets the text, so an undo does not record a new
    // edit.
    connect(nameField, &QLineEdit::textEdited, this, [this](const QString &text) {
        Course next = doc_.course();
        courseedit::setName(next, text);
        // The same row before and after lets one keystroke merge with the next, since a step joins
        // another only where their rows meet.
        doc_.edit(u"Ändra kursens namn"_s, next, chosen(), chosen(), CourseDocument::Merge::Name);
    });
    connect(authorField, &QLineEdit::textEdited, this, [this](const QString &text) {
        Course next = doc_.course();
        courseedit::setAuthor(next, text);
        doc_.edit(u"Ändra författare"_s, next, chosen(), chosen(), CourseDocument::Merge::Author);
    });
    connect(&doc_, &CourseDocument::changed, this, &CourseEditorWindow::showCourse);
    connect(&doc_.history(), &QUndoStack::cleanChanged, this, &CourseEditorWindow::showTitle);

    statusBar();
    resize(720, 560);
    // The first filling is done by hand, because changed() comes only with an edit. An empty
    // course has no row to choose, hence -1.
    showCourse(doc_.course().tracks.isEmpty() ? -1 : 0);
    wheelguard::guard(this);
    // A new course is named first; a course opened is worked on in its list.
    if (doc_.course().name.isEmpty())
        nameField->setFocus();
    else
        trackTable->setFocus();
}

void CourseEditorWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(u"&Arkiv"_s);
    saveAction =
        file->addAction(u"&Spara"_s, QKeySequence::Save, this, &CourseEditorWindow::saveClick);
    saveAsAction = file->addAction(u"Spara &som…"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                   this, &CourseEditorWindow::saveAsClick);
    file->addSeparator();
    file->addAction(u"S&täng"_s, QKeySequence::Close, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(u"&Redigera"_s);
    // The stack itself enables and disables these two actions and adds the name of the step to
    // their text.
    undoAction = doc_.history().createUndoAction(this, u"Ångra"_s);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = doc_.history().createRedoAction(this, u"Gör om"_s);
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);

    edit->addSeparator();
    addBuiltinAction_ =
        edit->addAction(u"Lägg till &inbyggd bana…"_s, this, &CourseEditorWindow::addBuiltinClick);
    addFileAction_ =
        edit->addAction(u"Lägg till &banfil…"_s, this, &CourseEditorWindow::addFileClick);
    removeAction_ = edit->addAction(u"&Ta bort"_s, this, &CourseEditorWindow::removeClick);
    upAction_ = edit->addAction(u"Flytta &upp"_s, this, [this] { moveClick(-1); });
    downAction_ = edit->addAction(u"Flytta ne&d"_s, this, [this] { moveClick(1); });
    addBuiltinAction_->setToolTip(u"Lägg till en av de tio inbyggda banorna sist i kursen"_s);
    addFileAction_->setToolTip(
        u"Lägg till en färdig banfil sist i kursen; den följer med i kursfilen"_s);
    removeAction_->setShortcut(QKeySequence::Delete);
    removeAction_->setToolTip(u"Ta bort den valda banan ur kursen (Delete)"_s);
    upAction_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    upAction_->setToolTip(u"Flytta den valda banan ett steg tidigare i kursen (Alt+Upp)"_s);
    downAction_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    downAction_->setToolTip(u"Flytta den valda banan ett steg senare i kursen (Alt+Ned)"_s);
}

QWidget *CourseEditorWindow::buildTrackPanel()
{
    trackTable = new QTableWidget(0, 3);
    trackTable->setHorizontalHeaderLabels({u"Bana"_s, u"Öppnas"_s, u"Tidigast"_s});
    trackTable->setAccessibleName(u"Kursens banor"_s);
    trackTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    trackTable->setSelectionMode(QAbstractItemView::SingleSelection);
    trackTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this off, Tab goes on to the next widget instead of walking through the cells.
    trackTable->setTabKeyNavigation(false);
    trackTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    trackTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    trackTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    connect(trackTable, &QTableWidget::currentCellChanged, this, &CourseEditorWindow::showChosen);
    // The list's own keys: Delete and Alt+arrows in a field edit the field.
    for (QAction *a : {removeAction_, upAction_, downAction_}) {
        // A widget shortcut works only while a widget that holds the action has the focus, so the
        // actions are added to the table as well as to the menu.
        a->setShortcutContext(Qt::WidgetShortcut);
        trackTable->addAction(a);
    }

    addBuiltinButton = buttonFor(addBuiltinAction_);
    addFileButton = buttonFor(addFileAction_);
    removeButton = buttonFor(removeAction_);
    upButton = buttonFor(upAction_);
    downButton = buttonFor(downAction_);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {addBuiltinButton, addFileButton, removeButton, upButton, downButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *list = new QHBoxLayout;
    list->addWidget(trackTable, 1);
    list->addLayout(buttons);

    // The chosen track: what opens it, and the day before which it stays locked.
    openButton = new QRadioButton(u"&Öppen från början"_s);
    previousButton = new QRadioButton(u"När banan före är &klar"_s);
    starsButton = new QRadioButton(u"När kursens banor före har &minst"_s);
    starsField = new QSpinBox;
    // Only a starting range; showChosen() sets the real one for the row it shows.
    starsField->setRange(1, 1);
    starsField->setAccessibleName(u"Stjärnor som behövs"_s);
    opensBox = new QCheckBox(u"Öppnas tidi&gast"_s);
    opensField = new QDateEdit;
    opensField->setAccessibleName(u"Dagen banan öppnas"_s);
    opensField->setLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    opensField->setDisplayFormat(u"d MMMM yyyy"_s);
    opensField->setCalendarPopup(true);
    // The field keeps its last date when a track without a day is shown, so ticking the box takes
    // whatever date stands there, today at first.
    opensField->setDate(QDate::currentDate());
    // A change of rule toggles two buttons, one off and one on. Acting only on the one that goes
    // on makes it a single edit.
    for (QRadioButton *b : {openButton, previousButton, starsButton})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                unlockChosen();
        });
    connect(starsField, &QSpinBox::valueChanged, this, &CourseEditorWindow::unlockChosen);
    connect(opensBox, &QCheckBox::toggled, this, &CourseEditorWindow::opensChosen);
    connect(opensField, &QDateEdit::dateChanged, this, &CourseEditorWindow::opensChosen);

    // All three radio buttons end up as children of this box, the one in starsRow included, and
    // sharing a parent is what makes them exclude each other.
    auto *rule = new QGroupBox(u"Den valda banan öppnas"_s);
    auto *ruleColumn = new QVBoxLayout(rule);
    ruleColumn->addWidget(openButton);
    ruleColumn->addWidget(previousButton);
    auto *starsRow = new QHBoxLayout;
    starsRow->addWidget(starsButton);
    starsRow->addWidget(starsField);
    starsRow->addWidget(new QLabel(u"stjärnor"_s));
    starsRow->addStretch(1);
    ruleColumn->addLayout(starsRow);
    auto *opensRow = new QHBoxLayout;
    opensRow->addWidget(opensBox);
    opensRow->addWidget(opensField);
    opensRow->addStretch(1);
    ruleColumn->addLayout(opensRow);

    auto *panel = new QGroupBox(u"Banor i den ordning klassen spelar dem"_s);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->addLayout(list, 1);
    panelColumn->addWidget(rule);
    return panel;
}

int CourseEditorWindow::chosen() const
{
    // With nothing chosen currentRow() is -1, which passes the test below and is returned as it
    // is. A row past the end of the course, possible while the table still has its old length,
    // becomes -1 too.
    const int row = trackTable->currentRow();
    return row < doc_.course().tracks.size() ? row : -1;
}

void CourseEditorWindow::choose(int row)
{
    trackTable->setCurrentCell(row, 0);
}

void CourseEditorWindow::showCourse(int chosenRow)
{
    const Course &c = doc_.course();
    {
        // Unblocked, currentCellChanged() could run showChosen() on a half-filled table. It is
        // called once after this block instead.
        const QSignalBlocker blocker(trackTable);
        trackTable->setRowCount(int(c.tracks.size()));
        for (int i = 0; i < c.tracks.size(); ++i) {
            const CourseTrack &t = c.tracks[i];
            auto *name = new QTableWidgetItem(t.name);
            name->setToolTip(t.isBuiltin() ? u"Inbyggd bana"_s
                                           : u"Egen bana, i kursfilen som %1"_s.arg(t.member));
            // The table owns its items, and setItem() deletes the one that stood in the cell
            // before.
            trackTable->setItem(i, 0, name);
            trackTable->setItem(i, 1, new QTableWidgetItem(courseedit::unlockText(c, i)));
            trackTable->setItem(
                i, 2,
                new QTableWidgetItem(t.opens ? courseunlock::dayText(*t.opens, {}) : QString()));
        }
        // The row is capped at the last one: removing the last of three tracks asks for row 2 and
        // gets row 1. With no tracks left the result is -1, and the choice is cleared.
        const int row = std::min(chosenRow, int(c.tracks.size()) - 1);
        if (row >= 0)
            trackTable->setCurrentCell(row, 0);
        else
            trackTable->setCurrentCell(-1, -1);
    }
    // The fields keep their cursor while they are typed in.
    if (nameField->text() != c.name)
        nameField->setText(c.name);
    if (authorField->text() != c.author)
        authorField->setText(c.author);
    // Called directly, because the table's signal was blocked and because the rule of a track can
    // change while its row stays the same.
    showChosen();
    showTitle();
}

void CourseEditorWindow::showChosen()
{
    const int row = chosen();
    const qsizetype count = doc_.course().tracks.size();
    // With three tracks, row 0 can only go down, row 2 only up and row 1 both ways; with no row
    // chosen all three actions are off.
    removeAction_->setEnabled(row >= 0);
    upAction_->setEnabled(row > 0);
    downAction_->setEnabled(row >= 0 && row + 1 < count);

    const QList<QWidget *> ruleFields{openButton, previousButton, starsButton,
                                      starsField, opensBox,       opensField};
    // The blockers last until the method returns, by the early return too. Without them, setting
    // the fields would call unlockChosen() and opensChosen(), and merely showing a track could
    // edit it.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget *w : ruleFields)
        blockers.push_back(std::make_unique<QSignalBlocker>(w));
    if (row < 0) {
        for (QWidget *w : ruleFields)
            w->setEnabled(false);
        return;
    }
    const CourseTrack &t = doc_.course().tracks[row];
    openButton->setEnabled(true);
    previousButton->setEnabled(true);
    // The first track has none before it to collect stars on.
    starsButton->setEnabled(row > 0);
    // Qt ignores setChecked(false) on the button that is on in an exclusive set; it goes off when
    // the matching one is turned on.
    openButton->setChecked(t.unlock.kind == CourseUnlock::Kind::Open);
    previousButton->setChecked(t.unlock.kind == CourseUnlock::Kind::Previous);
    starsButton->setChecked(t.unlock.kind == CourseUnlock::Kind::Stars);
    // The range has to come before the value: with the limit still at 1 from another row, a stored
    // 5 would be cut to 1. std::max keeps the upper bound from falling below the lower one.
    starsField->setRange(1, std::max(1, courseedit::mostStars(row)));
    if (t.unlock.kind == CourseUnlock::Kind::Stars)
        starsField->setValue(t.unlock.stars);
    starsField->setEnabled(t.unlock.kind == CourseUnlock::Kind::Stars);
    opensBox->setEnabled(true);
    opensBox->setChecked(t.opens.has_value());
    if (t.opens)
        opensField->setDate(*t.opens);
    opensField->setEnabled(t.opens.has_value());
}

void CourseEditorWindow::showTitle()
{
    const QString name = doc_.course().name;
    // Qt puts its mark for unsaved changes where [*] stands, or removes the placeholder, as
    // setWindowModified() says.
    setWindowTitle(name.isEmpty() ? u"Kursredigeraren[*]"_s
                                  : u"Kursredigeraren - %1[*]"_s.arg(name));
    setWindowModified(doc_.modified());
}

void CourseEditorWindow::unlockChosen()
{
    const int row = chosen();
    if (row < 0)
        return;
    // Previous holds unless one of the other two buttons is on. The star count is read from the
    // field only for the Stars rule and is 0 otherwise.
    CourseUnlock unlock{CourseUnlock::Kind::Previous, 0};
    if (openButton->isChecked())
        unlock = {CourseUnlock::Kind::Open, 0};
    else if (starsButton->isChecked())
        unlock = {CourseUnlock::Kind::Stars, starsField->value()};
    Course next = doc_.course();
    // On false the changed copy is thrown away and nothing reaches the history. Choosing the stars
    // rule and then turning the number up share one merge kind, so they can be undone together.
    if (!courseedit::setUnlock(next, row, unlock))
        return;
    // Turning the stars up one at a time is one step.
    doc_.edit(u"Ändra vad som öppnar banan"_s, next, row, row,
              unlock.kind == CourseUnlock::Kind::Stars ? CourseDocument::Merge::Stars
                                                       : CourseDocument::Merge::None);
}

void CourseEditorWindow::opensChosen()
{
    const int row = chosen();
    if (row < 0)
        return;
    Course next = doc_.course();
    // An unticked box means no day, whatever date the field still shows.
    const std::optional<QDate> opens =
        opensBox->isChecked() ? std::optional(opensField->date()) : std::nullopt;
    if (!courseedit::setOpens(next, row, opens))
        return;
    // Only a change from one day to another may merge. Ticking or clearing the box is a step of
    // its own, so undoing later date changes does not also take away the tick.
    doc_.edit(u"Ändra dagen banan öppnas"_s, next, row, row,
              opens && doc_.course().tracks[row].opens ? CourseDocument::Merge::Opens
                                                       : CourseDocument::Merge::None);
}

void CourseEditorWindow::addBuiltinClick()
{
    QStringList items;
    for (int n = 1; n <= 10; ++n)
        items << u"Bana %1"_s.arg(n);
    const std::optional<int> choice =
        prompter_.choose(this, u"Lägg till inbyggd bana"_s,
                         u"Vilken av de inbyggda banorna ska läggas till sist i kursen?"_s, items);
    if (!choice)
        return;
    Course next = doc_.course();
    // The choice counts from 0 and the tracks from 1, so the third entry, 2, gives track 3. add()
    // works on the copy, and a refusal therefore leaves the document as it was.
    const QString refused = courseedit::add(next, course::builtinTrack(*choice + 1));
    if (!refused.isEmpty()) {
        prompter_.message(this, refused, Prompter::Icon::Information);
        return;
    }
    // The added track is chosen as the last row, 3 in a course that now has four; undo goes back
    // to the row chosen before.
    doc_.edit(u"Lägg till bana %1"_s.arg(*choice + 1), next, chosen(), int(next.tracks.size()) - 1);
}

void CourseEditorWindow::addFileClick()
{
    const QString path = prompter_.openFileName(this, u"Lägg till banfil"_s, folder(),
                                                u"Kurvlekbanor (*.%1)"_s.arg(trackfile::suffix));
    if (path.isEmpty())
        return;
    auto read = coursetrackfile::read(path);
    if (const QString *problem = std::get_if<QString>(&read)) {
        prompter_.message(this, *problem, Prompter::Icon::Warning);
        return;
    }
    Course next = doc_.course();
    // Copied out first, because the next statement moves the track out of read.
    const QString name = std::get<CourseTrack>(read).name;
    const QString refused = courseedit::add(next, std::get<CourseTrack>(std::move(read)));
    if (!refused.isEmpty()) {
        prompter_.message(this, refused, Prompter::Icon::Information);
        return;
    }
    doc_.edit(u"Lägg till %1"_s.arg(name), next, chosen(), int(next.tracks.size()) - 1);
}

void CourseEditorWindow::removeClick()
{
    const int row = chosen();
    Course next = doc_.course();
    if (!courseedit::remove(next, row))
        return;
    // The name is taken from the document, since next no longer has the track. Keeping the same
    // row chooses the track that slid into its place, or the last one through the cap in
    // showCourse().
    doc_.edit(u"Ta bort %1"_s.arg(doc_.course().tracks[row].name), next, row, row);
}

void CourseEditorWindow::moveClick(int by)
{
    const int row = chosen();
    Course next = doc_.course();
    if (!courseedit::move(next, row, row + by))
        return;
    // The choice follows the track: moving row 2 up chooses row 1, and an undo chooses row 2
    // again.
    doc_.edit(by < 0 ? u"Flytta upp"_s : u"Flytta ned"_s, next, row, row + by);
}

QString CourseEditorWindow::folder() const
{
    // Once the course has a file, dialogs open beside it; the proposed folder serves only until
    // then.
    return doc_.path().isEmpty() ? proposedFolder_ : QFileInfo(doc_.path()).absolutePath();
}

bool CourseEditorWindow::saveClick()
{
    // The result of the save dialog is passed on, because mayClose() must know whether the course
    // really was saved.
    if (doc_.path().isEmpty())
        return saveAsClick();
    return saveTo(doc_.path());
}

bool CourseEditorWindow::saveAsClick()
{
    // What keeps the course from a file is said before a file is asked for.
    if (refuseSave())
        return false;
    // A new course is offered under its own name, as a track is.
    QString offered = doc_.path();
    if (offered.isEmpty()) {
        // The proposal is a track's file name. Cutting off as many characters as the track suffix
        // has leaves the dot, and the course suffix is put after it.
        QString name = trackfilename::proposed(doc_.course().name);
        name.chop(trackfile::suffix.size());
        offered = QDir(proposedFolder_).filePath(name + coursefile::suffix);
    }
    const QString path =
        prompter_.saveFileName(this, u"Spara kurs"_s, offered, courseFilter, coursefile::suffix);
    // An empty path means the dialog was cancelled, which counts as not saved.
    return !path.isEmpty() && saveTo(path);
}

bool CourseEditorWindow::refuseSave()
{
    // True tells the caller to stop, and by then the user has seen the reason. When the name is
    // blank the cursor is put where it can be filled in.
    const QString refused = courseedit::saveRefusal(doc_.course());
    if (refused.isEmpty())
        return false;
    prompter_.message(this, refused, Prompter::Icon::Warning);
    if (doc_.course().name.trimmed().isEmpty())
        nameField->setFocus();
    return true;
}

bool CourseEditorWindow::saveTo(const QString &path)
{
    // Tested here too, because saveClick() comes straight to this method when the course already
    // has a file.
    if (refuseSave())
        return false;
    QString error;
    if (!doc_.save(path, error)) {
        prompter_.message(this, error, Prompter::Icon::Warning);
        return false;
    }
    // setClean() on a history that is already clean sends no cleanChanged(), so the title is
    // refreshed directly.
    showTitle();
    statusBar()->showMessage(u"Sparad i %1."_s.arg(QFileInfo(path).fileName()), 8000);
    return true;
}

bool CourseEditorWindow::mayClose()
{
    if (!doc_.modified())
        return true;
    // Yes lets the window close only if the save succeeds: a refusal, a failed write or a
    // cancelled file dialog gives false and keeps it open. Cancel leaves the switch and ends in
    // the same false.
    switch (prompter_.askYesNoCancel(
        this, u"Du har inte sparat kursen.\nVill du göra det innan du stänger?"_s,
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

void CourseEditorWindow::closeEvent(QCloseEvent *event)
{
    // An ignored event makes close() return false, and that is how CourseEditors::closeAll()
    // learns that an editor stays open.
    if (mayClose())
        event->accept();
    else
        event->ignore();
}
