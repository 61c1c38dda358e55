/*
 * Runs the teacher's window over a folder of program files: it checks them, shows the results in a
 * sortable table, and opens lists, attempts, comparisons and reports from there. check finds the
 * folder's courses, chooseCourse hands the chosen one on, and checkFiles empties the table and
 * starts check_, whose signals fill the model and end in finished. The view works with rows of the
 * sorted proxy while the model and the dialogs use source rows, so a view index is mapped first.
 * Dialogs read the program file again, and the check and the report share one progress bar.
 */
#include "app/classview/classview.h"
#include "app/printing/reportprinter.h"

#include "app/attempts/attemptsdialog.h"
#include "app/attempts/comparedialog.h"
#include "core/track/builtintrack.h"

#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/classview/frozentable.h"
#include "app/dialogs/prompter.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linelistbox.h"
#include "core/course/coursefile.h"
#include "core/course/coursefileopen.h"
#include "core/files/nativename.h"
#include "drive/classtable.h"
#include "drive/coursetable.h"
#include "drive/filedrive.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/// Room beside a cell's text.
constexpr int cellPadding = 12;
/// The owner's and the file's columns grow with the names up to this many pixels; a longer
/// name is cut short in the cell and shown whole in its tooltip.
constexpr int nameBound = 200;
/// And the column of why a file cannot be read, up to this many.
constexpr int errorBound = 420;

/// The legend under the table: each sign on its colour, with what it means.
QString legendText()
{
    // The colours and signs come from the same functions as the cells, so the legend follows them.
    // A verdict without a colour of its own is written on white.
    QStringList parts;
    for (const classtable::Verdict v : classtable::verdicts()) {
        const QColor c = ClassModel::colour(v);
        parts << u"<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>&nbsp;%3"_s.arg(
            c.isValid() ? c.name() : u"#ffffff"_s, classtable::sign(v), classtable::meaning(v));
    }
    parts << u"%1&nbsp;%2"_s.arg(classtable::changedSign(), classtable::changedMeaning());
    return u"Tecken: "_s + parts.join(u"&nbsp;&nbsp;&nbsp; "_s) +
           u"<br>En randig rad är en fil som inte kan läsas; kolumnen Fel säger varför."_s;
}

// The legend as plain text for a screen reader, without the markup that legendText carries.
QString legendDescription()
{
    QStringList parts;
    for (const classtable::Verdict v : classtable::verdicts())
        parts << classtable::sign(v) + u' ' + classtable::meaning(v);
    parts << classtable::changedSign() + u' ' + classtable::changedMeaning();
    return parts.join(u", "_s);
}

/// A dialog of the overview that goes when it is closed.
QDialog *newDialog(QWidget *parent, const QString &title)
{
    // The parent matters beyond ownership: checkFiles finds the dialogs to close among the
    // window's direct children.
    auto *dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    return dialog;
}

// The last step in building a dialog: the button goes under what the layout already holds, so the
// content has to be added before. The dialog is shown without waiting for it to close, and the
// caller goes on at once.
void finish(QDialog *dialog, QVBoxLayout *layout, QSize size)
{
    auto *close = new QPushButton(u"Stäng"_s, dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->resize(size);
    dialog->show();
}

QString ownerOf(const FileCheck &f)
{
    return f.owner.isEmpty() ? f.fileName : f.owner;
}

/// The overview is a window of its own to a screen reader, named by its title, as a main
/// window is (a plain widget would be a nameless client area).
QAccessibleInterface *overviewAccessible(const QString &className, QObject *object)
{
    // The factory is asked about other classes too; nullptr leaves those to Qt's own interfaces.
    if (className == QLatin1String("ClassView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

ClassView::ClassView(Prompter &prompter, const HeadlessStage::Options &options, QWidget *parent)
    : QWidget(parent, Qt::Window), prompter_(prompter), dataDir_(options.dataDir), check_(options)
{
    // A static initialiser runs once in the program, so opening the overview again does not
    // install the factory a second time.
    static const bool accessible = [] {
        QAccessible::installFactory(overviewAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setWindowTitle(u"Klassöversikt"_s);

    model = new ClassModel(this);
    sorted = new ClassSortModel(this);
    sorted->setSourceModel(model);

    table = new FrozenTable(this);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(ClassModel::Owner, Qt::AscendingOrder);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->verticalHeader()->hide();
    // Tab goes on to the buttons; the arrows move from cell to cell.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(u"Klassens filer"_s);
    table->frozen()->setAccessibleName(u"Ägare"_s);
    table->setTextElideMode(Qt::ElideRight);
    fitColumns();

    status = new QLabel(this);
    courseBox = new QComboBox(this);
    courseBox->setAccessibleName(u"Kurs"_s);
    courseLabel = new QLabel(u"&Kurs:"_s, this);
    courseLabel->setBuddy(courseBox);
    courseLabel->hide(); // until a folder with course files is opened
    courseBox->hide();
    legend = new QLabel(legendText(), this);
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(true);
    legend->setAccessibleName(u"Teckenförklaring"_s);
    legend->setAccessibleDescription(legendDescription());
    legend->setToolTip(classtable::changedSign() + u": "_s + classtable::changedText() + u'.');
    legend->setToolTip(u"Dubbelklicka på en bana för att läsa elevens program, på en annan ruta "
                       "för elevens alla banor."_s);
    progress = new QProgressBar(this);
    progress->setAccessibleName(u"Kontrollerade filer"_s);
    cancelButton = new QPushButton(u"&Avbryt"_s, this);
    saveButton = new QPushButton(u"Spara som &CSV…"_s, this);
    compareButton = new QPushButton(u"&Jämför"_s, this);
    compareButton->setToolTip(u"Markera två elevers rutor på samma bana och jämför deras program."_s);
    compareButton->setEnabled(false);
    printButton = new QPushButton(u"Skriv &ut…"_s, this);
    pdfButton = new QPushButton(u"Spara som &PDF…"_s, this);
    report_ = new ReportPrinter(prompter_, options, this);
    closeButton = new QPushButton(u"&Stäng"_s, this);
    // Enter presses the button with the focus, as in a dialog.
    for (QPushButton *b :
         {cancelButton, compareButton, saveButton, printButton, pdfButton, closeButton})
        b->setAutoDefault(true);
    auto *closeKeys = new QAction(this);
    closeKeys->setShortcuts(
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    addAction(closeKeys);
    connect(closeKeys, &QAction::triggered, this, &QWidget::close);
    announcer_ = new Announcer(this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(progress, 1);
    bottom->addWidget(cancelButton);
    bottom->addStretch();
    bottom->addWidget(compareButton);
    bottom->addWidget(saveButton);
    bottom->addWidget(printButton);
    bottom->addWidget(pdfButton);
    bottom->addWidget(closeButton);
    auto *top = new QHBoxLayout;
    top->addWidget(status, 1);
    top->addWidget(courseLabel);
    top->addWidget(courseBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table, 1);
    layout->addWidget(legend);
    layout->addLayout(bottom);

    connect(&check_, &ClassCheck::fileChecked, this, &ClassView::fileChecked);
    connect(&check_, &ClassCheck::finished, this, &ClassView::finished);
    connect(courseBox, &QComboBox::activated, this, &ClassView::chooseCourse);
    connect(cancelButton, &QPushButton::clicked, this, &ClassView::cancel);
    connect(saveButton, &QPushButton::clicked, this, &ClassView::saveCsv);
    connect(compareButton, &QPushButton::clicked, this, &ClassView::compareSelected);
    // The selection model comes into being with setModel, so this connection has to be made after
    // it, and another setModel would need it made again. The button follows the same test that
    // compareSelected makes.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { compareButton->setEnabled(comparedCells().has_value()); });
    connect(printButton, &QPushButton::clicked, this, &ClassView::printReport);
    connect(pdfButton, &QPushButton::clicked, this, &ClassView::savePdf);
    connect(report_, &ReportPrinter::progressed, this, &ClassView::reportProgressed);
    connect(report_, &ReportPrinter::finished, this, &ClassView::reportFinished);
    connect(report_, &ReportPrinter::pdfSaved, this, [this](const QString &path) {
        announcer_->say(u"PDF sparad: %1"_s.arg(QFileInfo(path).fileName()));
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A double click activates a cell, and so does Enter.
    connect(table, &QTableView::activated, this, &ClassView::open);
    // Connected after the table got its model, so the table's header has taken in the new column
    // before placeOwnColumns moves it.
    connect(sorted, &QAbstractItemModel::columnsInserted, this, &ClassView::placeOwnColumns);

    // A window may have no screen to ask, and then it keeps the size its layout gives it.
    if (const QScreen *s = screen())
        fitTo(s->availableGeometry());
}

ClassView::~ClassView() = default;

QString ClassView::lastSaid() const
{
    return announcer_->text();
}

// Sets widths from the texts the columns can be expected to hold, with the heading's width as the
// least. Track columns are measured by three stars with the widest of the verdicts' signs, so they
// need no rows; the name columns are measured by the rows now in the model, and fileChecked widens
// them as more arrive.
void ClassView::fitColumns()
{
    const QFontMetrics cells(table->font());
    const QHeaderView *header = table->horizontalHeader();
    int track = 0;
    for (const classtable::Verdict v : classtable::verdicts())
        track = std::max(
            track, cells.horizontalAdvance(ClassModel::starsText(3) + u' ' + classtable::sign(v)));
    for (int n = 0; n < Workspace::trackCount; ++n) {
        const int column = ClassModel::FirstTrack + n;
        table->setColumnWidth(column,
                              std::max(track + cellPadding, header->sectionSizeHint(column)));
    }
    // Three digits are the sample for the total, so the column keeps its width while rows come in.
    table->setColumnWidth(ClassModel::Stars,
                          std::max(cells.horizontalAdvance(u"300"_s) + cellPadding,
                                   header->sectionSizeHint(ClassModel::Stars)));
    for (int column = ClassModel::FirstOwn; column < model->columnCount(); ++column)
        table->setColumnWidth(column,
                              std::max(track + cellPadding, header->sectionSizeHint(column)));
    for (const int column : {int(ClassModel::Owner), int(ClassModel::File)}) {
        int width = header->sectionSizeHint(column);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, column).data().toString();
            // The bound holds for the names and not for the heading: a name of 350 pixels gives
            // 200, but a heading that needs more than that still gets its room.
            width =
                std::max(width, std::min(nameBound, cells.horizontalAdvance(text) + cellPadding));
        }
        table->setColumnWidth(column, width);
    }
}

// Arranges the header without touching the model's column numbers. The wanted order is listed
// first; columns that are not in it are hidden, and the others are moved into place. It runs after
// each inserted column and at each new check, so it must give the same result when the order is
// already right.
void ClassView::placeOwnColumns()
{
    // The order the columns are shown in, by the model's columns.
    QList<int> order{ClassModel::Owner};
    const Course *course = model->course();
    if (course) {
        // With a course the built-in tracks are listed where the course has them, and those it
        // leaves out are not in the list and so get hidden.
        for (qsizetype i = 0; i < course->tracks.size(); ++i)
            order << model->courseColumn(i);
        order << model->reachedColumn() << model->furthestColumn();
    } else {
        for (int n = 0; n < Workspace::trackCount; ++n)
            order << ClassModel::FirstTrack + n;
        for (int column = ClassModel::FirstOwn; model->isOwnColumn(column); ++column)
            order << column;
    }
    order << ClassModel::Stars << ClassModel::File << ClassModel::Error;
    QHeaderView *header = table->horizontalHeader();
    // Sets the state of each column both ways, so that a column hidden by one course is shown
    // again when the next one has it.
    for (int column = 0; column < model->columnCount(); ++column)
        header->setSectionHidden(column, !order.contains(column));
    // Goes from left to right. What stands before this position is settled, so the wanted column
    // is found here or further right, and moving it shifts just the sections in between. With A,
    // B, C on screen and C, A, B wanted, the first step moves C to the front and the other two
    // then need no move.
    for (qsizetype visual = 0; visual < order.size(); ++visual) {
        const int column = order[visual];
        if (header->visualIndex(column) != visual)
            header->moveSection(header->visualIndex(column), int(visual));
    }
    // An inserted column may be narrower than its heading, so it is widened here; a width that is
    // already greater is kept.
    for (int column = ClassModel::FirstOwn; column < model->columnCount(); ++column) {
        if (table->columnWidth(column) < header->sectionSizeHint(column))
            table->setColumnWidth(column, header->sectionSizeHint(column));
    }
}

// Sizes the window by its columns and centres it in the given area. The Error column is left out
// of the sum, so a long reason does not set the width.
void ClassView::fitTo(const QRect &available)
{
    int wanted = 2 * table->frameWidth() + 2 * layout()->contentsMargins().left() + 160;
    for (int c = ClassModel::Owner; c <= ClassModel::File; ++c)
        wanted += table->columnWidth(c);
    for (int c = ClassModel::FirstOwn; c < model->columnCount(); ++c)
        wanted += table->columnWidth(c);
    // The frame is known once the window is shown; it goes within the screen too.
    const QSize frame = frameGeometry().size() - size();
    // The wish is raised to 800 and then cut to the screen. With 1000 pixels available and a frame
    // of 10, a wish of 700 gives 800 and a wish of 1400 gives 990. The screen's limit is applied
    // last and therefore wins over the 800.
    const QSize size(std::min(std::max(wanted, 800), available.width() - frame.width()),
                     std::min(640, available.height() - frame.height()));
    resize(size);
    // The frame is counted in, so what is centred is the whole window and not its inside: with
    // 1000 available, a width of 800 and a frame of 10, the left gap is 95.
    move(available.left() + (available.width() - size.width() - frame.width()) / 2,
         available.top() + (available.height() - size.height() - frame.height()) / 2);
}

void ClassView::check(const QString &folder)
{
    // A check still under way belongs to the old folder, so it is ended before the folder changes.
    check_.cancel();
    folder_ = folder;
    // The folder's course files: with exactly one, the class is seen through it.
    const QStringList courses =
        nativename::filesIn(folder, u'.' + coursefile::suffix).value_or(QStringList());
    courseBox->clear();
    // The first entry carries no path and stands for no course, so the folder's courses start at
    // index 1 and chooseCourse can take an index above 0 as a course to read.
    courseBox->addItem(u"Ingen kurs"_s);
    for (const QString &path : courses)
        courseBox->addItem(nativename::shown(QFileInfo(path).fileName()), path);
    courseLabel->setVisible(!courses.isEmpty());
    courseBox->setVisible(!courses.isEmpty());
    // Starts the check as well. With two or more courses none is chosen by itself; the teacher
    // picks one in the box.
    chooseCourse(courses.size() == 1 ? 1 : 0);
}

// Takes the course at this place in the box and checks the folder anew through it. It is called by
// check and when the teacher picks an entry, possibly in the middle of a check, hence the cancel.
void ClassView::chooseCourse(int index)
{
    check_.cancel();
    std::shared_ptr<const Course> course;
    if (index > 0) {
        auto read = coursefileopen::read(courseBox->itemData(index).toString());
        // A course that cannot be read is told of and the overview goes on without one; the index
        // goes back to 0 so that the box shows what is really used.
        if (const QString *refused = std::get_if<QString>(&read)) {
            prompter_.message(this, *refused, Prompter::Icon::Warning);
            index = 0;
        } else {
            course = std::make_shared<const Course>(std::get<Course>(std::move(read)));
        }
    }
    // This does not come back here, as the box emits activated for the user's choice and not for
    // an index set by the program.
    courseBox->setCurrentIndex(index);
    // The check, the report and the model are given the same course, or null for none, before
    // checkFiles starts; otherwise the rows would be judged by one course and shown by another.
    check_.setCourse(course);
    report_->setCourse(course);
    model->setCourse(course, QDate::currentDate());
    checkFiles();
}

// Starts the table over for folder_. The dialogs go first, since they hold row numbers of the
// model that is about to be emptied; then the columns are fitted and placed for the empty table,
// and the check is started last, when the progress bar is ready for its signals.
void ClassView::checkFiles()
{
    // What they show is of the rows that go now.
    for (QDialog *dialog : findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        dialog->close();
    model->clear();
    fitColumns();
    placeOwnColumns();
    const QString &folder = folder_;
    setWindowTitle(u"Klassöversikt – %1"_s.arg(QDir::toNativeSeparators(folder)));
    const auto paths = ClassCheck::filesIn(folder);
    // An unreadable folder is told in the status line and nothing is started, so the bar and the
    // button are hidden instead of waiting for an end.
    if (!paths) {
        status->setText(u"Mappen %1 kan inte läsas."_s.arg(QDir::toNativeSeparators(folder)));
        progress->hide();
        cancelButton->hide();
        return;
    }
    // Kept for finished, which needs it to say how many of the files were reached when the check
    // is cancelled.
    total_ = static_cast<int>(paths->size());
    progress->setRange(0, total_);
    progress->setValue(0);
    progress->show();
    cancelButton->show();
    status->setText(u"Kontrollerar %1 filer …"_s.arg(total_));
    check_.start(*paths);
}

void ClassView::cancel()
{
    // The one button serves both jobs, so both are told to stop.
    check_.cancel();
    report_->cancel();
}

bool ClassView::reporting() const
{
    return report_->running();
}

// Lists the folder as it is now, so a report can hold files that came after the check. When the
// folder cannot be read the message is shown here, and callers have nothing to do but leave.
std::optional<QStringList> ClassView::reportFiles()
{
    auto paths = ClassCheck::filesIn(folder_);
    if (!paths)
        prompter_.message(this,
                          u"Mappen %1 kan inte läsas."_s.arg(QDir::toNativeSeparators(folder_)),
                          Prompter::Icon::Warning);
    return paths;
}

void ClassView::printReport()
{
    if (const auto paths = reportFiles())
        report_->print(folder_, *paths);
}

void ClassView::savePdf()
{
    if (const auto paths = reportFiles())
        report_->savePdf(folder_, *paths);
}

// The report borrows the check's progress bar and button. Its buttons are disabled from the first
// progress signal on, and reportFinished enables them again.
void ClassView::reportProgressed(int done, int total)
{
    printButton->setEnabled(false);
    pdfButton->setEnabled(false);
    progress->setAccessibleName(u"Rapportens sidor"_s);
    progress->setRange(0, total);
    progress->setValue(done);
    progress->show();
    cancelButton->show();
    status->setText(u"Gör rapporten …"_s);
}

void ClassView::reportFinished(bool cancelled)
{
    printButton->setEnabled(true);
    pdfButton->setEnabled(true);
    // The buttons and the bar's name are given back before the test below, as they must be
    // restored whether or not a check is running.
    progress->setAccessibleName(u"Kontrollerade filer"_s);
    if (checking())
        return; // the check's own progress goes on
    progress->hide();
    cancelButton->hide();
    status->setText(cancelled ? u"Rapporten avbröts."_s : u"Rapporten är klar."_s);
}

// The row is added first, because what follows reads it from the model. The index is the file's
// place in the folder, while the files may come in another order; the progress is therefore the
// number of rows and not the index.
void ClassView::fileChecked(int index, const FileCheck &file)
{
    model->add(index, file);
    progress->setValue(model->rowCount());
    const QFontMetrics cells(table->font());
    // Widens a column for the new text and does not narrow it, so a width set by the teacher stays
    // unless a longer text comes. An owner that needs 260 pixels brings the column to 200, a
    // reason that needs 260 brings the Error column to 260.
    const auto grow = [&](int column, const QString &text) {
        const int bound = column == ClassModel::Error ? errorBound : nameBound;
        const int width = std::min(bound, cells.horizontalAdvance(text) + cellPadding);
        if (width > table->columnWidth(column))
            table->setColumnWidth(column, width);
    };
    grow(ClassModel::Owner, file.owner);
    grow(ClassModel::File, file.fileName);
    grow(ClassModel::Error, file.error.value_or(QString()));
    // A track of a track file is as wide as its widest cell ("★★★ bana saknas").
    const QFontMetrics signs(ClassModel::trackFont().resolve(table->font()));
    // Looks at the new row alone, the last one in the model wherever the sorting shows it. The
    // earlier rows were measured when they came.
    for (int column = ClassModel::FirstOwn; column < model->columnCount(); ++column) {
        const QString text = model->index(model->rowCount() - 1, column).data().toString();
        const int width = signs.horizontalAdvance(text) + cellPadding;
        if (width > table->columnWidth(column))
            table->setColumnWidth(column, width);
    }
}

// Ends a check, whether it ran through or was cancelled; the rows that came stay in the table. The
// status line is completed before it is spoken, so the announcement holds the remark on track
// files left out as well.
void ClassView::finished(bool cancelled)
{
    progress->hide();
    cancelButton->hide();
    const int done = model->rowCount();
    if (cancelled)
        status->setText(u"Avbrutet: %1 av %2 filer kontrollerade."_s.arg(done).arg(total_));
    else
        status->setText(done == 1 ? u"1 fil kontrollerad."_s
                                  : u"%1 filer kontrollerade."_s.arg(done));
    // Two track files of one track: the teacher is told which one the table does not use.
    std::vector<FileCheck> files;
    for (int row = 0; row < done; ++row)
        files.push_back(model->file(row));
    const QStringList leftOut = filecheck::leftOutTexts(files);
    if (!leftOut.isEmpty())
        status->setText(status->text() + u' ' + leftOut.join(u' '));
    announcer_->say(status->text());
    emit checkFinished(cancelled);
}

// Writes the rows in the model to a file the teacher names, in the folder's order and not in that
// of the sorting. With a course the table is the course's, with the standing worked out for the
// current day.
void ClassView::saveCsv()
{
    const QString chosen =
        prompter_.saveFileName(this, u"Spara som CSV"_s, folder_, u"CSV-filer (*.csv)"_s, u"csv"_s);
    if (chosen.isEmpty())
        return;
    // The pupils' files are only ever read here.
    if (chosen.endsWith(u".kvl"_s, Qt::CaseInsensitive)) {
        prompter_.message(this, u"En kurvleksfil kan inte skrivas över med tabellen."_s,
                          Prompter::Icon::Warning);
        return;
    }
    // Asked here by the view itself, after the program files have been ruled out, so a name that
    // is refused does not first bring up the question.
    if (QFileInfo::exists(chosen) &&
        !prompter_.askYesNo(
            this, u"%1 finns redan. Vill du ersätta den?"_s.arg(QFileInfo(chosen).fileName()),
            Prompter::Icon::Question))
        return;
    QSaveFile out(chosen);
    const QByteArray bytes =
        model->course()
            ? coursetable::csv(model->filesInOrder(), *model->course(), QDate::currentDate())
            : classtable::csv(model->filesInOrder());
    // QSaveFile writes to a temporary file and puts it in place at commit, so after a failure an
    // earlier file of that name is still whole. An incomplete write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        prompter_.message(this, u"Kunde inte spara filen %1."_s.arg(chosen),
                          Prompter::Icon::Warning);
}

// Chooses the window for an activated cell and returns it, or nullptr when none was opened. A row
// with an error goes straight to showPupil, which can tell why the file cannot be read.
QDialog *ClassView::open(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    // The sorting moves rows but not columns, so the row is mapped to the model and the column is
    // used as it is.
    const int row = sorted->mapToSource(index).row();
    const int column = index.column();
    if (!model->file(row).error) {
        if (column >= ClassModel::FirstTrack && column < ClassModel::Stars) {
            // The pupil's way to the list when she kept her attempts, else the list alone.
            if (QDialog *attempts = showAttempts(row, column - ClassModel::FirstTrack + 1))
                return attempts;
            return showList(row, column - ClassModel::FirstTrack + 1);
        }
        if (model->isOwnColumn(column))
            return showOwnList(row, model->ownColumn(column).identity);
    }
    return showPupil(row);
}

// Takes the model's row and the track's number from 1; a value outside the table gives nullptr.
QDialog *ClassView::showList(int row, int track)
{
    if (row < 0 || row >= model->rowCount() || track < 1 || track > Workspace::trackCount)
        return nullptr;
    const FileCheck::Track &t = model->file(row).tracks.at(static_cast<size_t>(track - 1));
    // The check's results start at index 0, while the lists in the file are indexed by the track's
    // number itself. For track 3 that is tracks[2] and lists[3].
    return listWindow(row, u"bana %1"_s.arg(track), t, [track](const programfile::Content &c) {
        return c.work.lists.at(static_cast<size_t>(track));
    });
}

// Opens the attempts if there are some to show. nullptr is no error to the teacher: it covers a
// bad row or track, an unreadable file and a track without attempts, and open then goes on to
// showList.
QDialog *ClassView::showAttempts(int row, int track)
{
    if (row < 0 || row >= model->rowCount() || track < 1 || track > Workspace::trackCount)
        return nullptr;
    const FileCheck &f = model->file(row);
    if (f.error)
        return nullptr;
    // What cannot be read now is told by the list's window that opens instead.
    const auto read = filedrive::read(f.path);
    const auto *content = std::get_if<programfile::Content>(&read);
    if (!content || content->work.attempts.at(size_t(track)).attempts.isEmpty())
        return nullptr;
    return openAttempts(ownerOf(f), track, content->work.attempts.at(size_t(track)));
}

AttemptsDialog *ClassView::openAttempts(const QString &owner, int track,
                                        const TrackAttempts &attempts)
{
    auto *dialog = new AttemptsDialog(AttemptsDialog::Mode::Teacher, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"%1 – försök på bana %2"_s.arg(owner).arg(track));
    auto read = builtintrack::read(track, dataDir_);
    // When the track cannot be read the dialog still opens, with track data that has nothing but
    // the name filled in.
    TrackData none;
    none.name = u"Bana %1"_s.arg(track);
    const TrackData *shown = std::get_if<TrackData>(&read);
    dialog->setAttempts(attempts, shown ? *shown : none, track, dataDir_);
    dialog->show();
    return dialog;
}

// Gives the two model rows and the track's number if the selection can be compared, else nothing.
// It takes exactly two cells in one built-in track's column, on different rows, with both files
// readable; own tracks do not count. Cells in view rows 5 and 2 of track 4 give the model row
// behind 2, then the one behind 5, and 4.
std::optional<std::pair<std::pair<int, int>, int>> ClassView::comparedCells() const
{
    const QModelIndexList cells = table->selectionModel()->selectedIndexes();
    if (cells.size() != 2 || cells[0].column() != cells[1].column() ||
        cells[0].row() == cells[1].row())
        return std::nullopt;
    const int column = cells[0].column();
    if (column < ClassModel::FirstTrack || column >= ClassModel::Stars)
        return std::nullopt;
    const int a = sorted->mapToSource(cells[0]).row();
    const int b = sorted->mapToSource(cells[1]).row();
    if (model->file(a).error || model->file(b).error)
        return std::nullopt;
    // In the order the table shows them.
    return std::pair{cells[0].row() < cells[1].row() ? std::pair{a, b} : std::pair{b, a},
                     column - ClassModel::FirstTrack + 1};
}

// Asks for the cells again instead of relying on the button's state, so it can be called at other
// times too and then returns nullptr.
CompareDialog *ClassView::compareSelected()
{
    const auto cells = comparedCells();
    if (!cells)
        return nullptr;
    const int track = cells->second;
    QList<CompareDialog::Side> sides;
    // Both files are read before a window is made; if one cannot be read, its reason is shown and
    // the comparison is given up as a whole.
    for (const int row : {cells->first.first, cells->first.second}) {
        const FileCheck &f = model->file(row);
        const auto read = filedrive::read(f.path);
        if (const QString *error = std::get_if<QString>(&read)) {
            prompter_.message(this, u"Programmet kan inte visas. %1"_s.arg(*error),
                              Prompter::Icon::Warning);
            return nullptr;
        }
        sides << CompareDialog::Side{ownerOf(f),
                                     std::get<programfile::Content>(read).work.lists.at(size_t(track)),
                                     1};
    }
    auto read = builtintrack::read(track, dataDir_);
    TrackData none;
    none.name = u"Bana %1"_s.arg(track);
    const TrackData *shown = std::get_if<TrackData>(&read);
    auto *dialog = new CompareDialog(sides[0], sides[1], shown ? *shown : none, track, dataDir_, this);
    // Replaces the title that the dialog's constructor set, so that the track is named as well.
    dialog->setWindowTitle(u"Jämför bana %1 – %2 och %3"_s.arg(track).arg(sides[0].name, sides[1].name));
    dialog->show();
    return dialog;
}

// Shows a pupil's list on a track from a track file, found by its identity. The name is the
// column's until the pupil's own file turns out to have one, which then goes first. Without work
// on the track an empty Track is passed on, and the window says that no program is saved.
QDialog *ClassView::showOwnList(int row, const QString &identity)
{
    if (row < 0 || row >= model->rowCount())
        return nullptr;
    const FileCheck &f = model->file(row);
    const FileCheck::OwnTrack *own = classtable::ownTrack(f, identity);
    QString name;
    for (const classtable::OwnColumn &c : model->ownColumns()) {
        if (c.identity == identity)
            name = c.name;
    }
    if (own)
        name = own->name;
    return listWindow(row, name, own ? own->track : FileCheck::Track{},
                      [identity](const programfile::Content &c) {
                          for (const OwnTrackWork &w : c.work.own) {
                              if (w.id == identity)
                                  return w.list;
                          }
                          return QStringList();
                      });
}

// The common part of showList and showOwnList: t is the result from the check, and of picks the
// right list out of the file's content as read now. Returns nullptr, after a message if the
// reading failed, when there is nothing to show.
QDialog *ClassView::listWindow(int row, const QString &what, const FileCheck::Track &t,
                               const std::function<QStringList(const programfile::Content &)> &of)
{
    const FileCheck &f = model->file(row);
    if (f.error)
        return nullptr;
    // The check keeps no lists: the list is read again, as the file is now.
    const auto read = filedrive::read(f.path);
    if (const QString *error = std::get_if<QString>(&read)) {
        prompter_.message(this, u"Programmet kan inte visas. %1"_s.arg(*error),
                          Prompter::Icon::Warning);
        return nullptr;
    }
    const QStringList list = of(std::get<programfile::Content>(read));
    // The result in t belongs to the list as it was checked. When the number of lines differs, the
    // window says so and the line where the run ended is not pointed out, as the number may now
    // mean another line.
    const bool changed = list.size() != t.lines;

    QDialog *dialog = newDialog(this, u"%1 – %2"_s.arg(ownerOf(f), what));
    auto *about = new QLabel(dialog);
    const QString failure = classtable::failureText(t);
    // The order matters: an empty list has no outcome to tell, so it is asked for before the
    // failure text, whose absence otherwise means that the goal was reached.
    QString text = list.isEmpty()      ? u"Inget program är sparat."_s
                   : failure.isEmpty() ? u"Programmet når målet."_s
                                       : failure;
    if (changed)
        text += u" Filen har ändrats sedan kontrollen."_s;
    about->setText(text);
    about->setWordWrap(true);

    auto *lines = new LineListBox(dialog);
    lines->setAccessibleName(u"Sparat program"_s);
    const int ended = changed ? -1 : t.line - 1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString line = u"%1  %2"_s.arg(i + 1, 3).arg(list[i]);
        if (i == ended)
            line += u"   ◀ här slutade körningen"_s;
        auto *item = new QListWidgetItem(line, lines);
        if (i == ended) {
            item->setToolTip(failure);
            item->setData(
                Qt::AccessibleTextRole,
                u"Rad %1, här slutade körningen: %2. %3"_s.arg(i + 1).arg(list[i], failure));
        }
    }
    lines->setFailedLine(ended);
    // For -1 there is no item and item returns nullptr, so the list stays at its top.
    if (QListWidgetItem *line = lines->item(ended))
        lines->scrollToItem(line, QAbstractItemView::PositionAtCenter);

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(about);
    layout->addWidget(lines, 1);
    finish(dialog, layout, QSize(440, 480));
    return dialog;
}

// Shows one pupil's result on every track, the built-in ones first and those of track files after
// them. It works from what the check stored and does not read the file; an unreadable file gets a
// small window with the reason and no table.
QDialog *ClassView::showPupil(int row)
{
    if (row < 0 || row >= model->rowCount())
        return nullptr;
    const FileCheck &f = model->file(row);
    QDialog *dialog = newDialog(this, u"%1 – alla banor"_s.arg(ownerOf(f)));
    auto *layout = new QVBoxLayout(dialog);
    auto *about = new QLabel(dialog);
    about->setWordWrap(true);
    about->setTextFormat(Qt::PlainText);
    layout->addWidget(about);
    if (f.error) {
        about->setText(u"Filen %1 kan inte läsas: %2"_s.arg(f.fileName, *f.error));
        finish(dialog, layout, QSize(440, 160));
        return dialog;
    }
    about->setText(u"Fil: %1. Stjärnor: %2."_s.arg(f.fileName).arg(f.totalStars()));

    const int rows = Workspace::trackCount + int(f.own.size());
    auto *tracks = new QTableWidget(rows, 4, dialog);
    tracks->setAccessibleName(u"Elevens banor"_s);
    tracks->setHorizontalHeaderLabels({u"Bana"_s, u"Stjärnor"_s, u"Utfall"_s, u"Rad"_s});
    tracks->verticalHeader()->hide();
    tracks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    tracks->setSelectionMode(QAbstractItemView::SingleSelection);
    // n counts the table's rows from 1. Up to trackCount it is the track's number; the first row
    // after that, n = trackCount + 1, gives index 0 in f.own.
    for (int n = 1; n <= rows; ++n) {
        const bool own = n > Workspace::trackCount;
        const FileCheck::Track &t = own ? f.own.at(size_t(n - Workspace::trackCount - 1)).track
                                        : f.tracks.at(static_cast<size_t>(n - 1));
        const classtable::Verdict v = classtable::verdict(t);
        // A missing track has just its sign and a missing list the verdict's meaning; the other
        // verdicts have a run to tell of, so outcomeText goes with the sign.
        const QString outcome =
            v == classtable::Verdict::NoTrack
                ? classtable::sign(v)
                : classtable::sign(v) + u' ' +
                      (v == classtable::Verdict::NoList ? classtable::meaning(v)
                                                        : classtable::outcomeText(t));
        const QStringList cells{own ? f.own.at(size_t(n - Workspace::trackCount - 1)).name
                                    : QString::number(n),
                                ClassModel::starsText(std::max(t.storedStars, 0)), outcome,
                                t.line > 0 ? QString::number(t.line) : QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (const QColor colour = ClassModel::colour(v); colour.isValid())
                item->setBackground(colour);
            const QString why = classtable::failureText(t);
            // A track without a failure has no such text, so its tooltip gives the meaning of the
            // sign.
            item->setToolTip(why.isEmpty() ? classtable::meaning(v) : why);
            tracks->setItem(n - 1, c, item);
        }
    }
    tracks->resizeColumnsToContents();
    tracks->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The captured row is the model's, which sorting does not change and which rows added later do
    // not shift; checkFiles closes this dialog before the rows go. Here r counts from 0, so a
    // built-in track is r + 1 and the row at trackCount is the first in own.
    connect(tracks, &QTableWidget::cellDoubleClicked, this, [this, row](int r, int) {
        if (r < Workspace::trackCount)
            showList(row, r + 1);
        else
            showOwnList(row, model->file(row).own.at(size_t(r - Workspace::trackCount)).identity);
    });
    layout->addWidget(tracks, 1);
    finish(dialog, layout, QSize(420, 420));
    return dialog;
}
