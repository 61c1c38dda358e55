#include "app/classview/classview.h"

#include "app/classview/classmodel.h"
#include "app/classview/classsortmodel.h"
#include "app/dialogs/prompter.h"
#include "drive/classtable.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ClassView::ClassView(Prompter &prompter, const HeadlessStage::Options &options, QWidget *parent)
    : QWidget(parent, Qt::Window), prompter_(prompter), check_(options)
{
    setWindowTitle(u"Klassöversikt"_s);
    resize(1000, 600);

    model = new ClassModel(this);
    sorted = new ClassSortModel(this);
    sorted->setSourceModel(model);

    table = new QTableView(this);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(ClassModel::Owner, Qt::AscendingOrder);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(u"Klassens filer"_s);

    status = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setAccessibleName(u"Kontrollerade filer"_s);
    cancelButton = new QPushButton(u"Avbryt"_s, this);
    saveButton = new QPushButton(u"Spara som CSV…"_s, this);
    closeButton = new QPushButton(u"Stäng"_s, this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(progress, 1);
    bottom->addWidget(cancelButton);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(table, 1);
    layout->addLayout(bottom);

    connect(&check_, &ClassCheck::fileChecked, this, &ClassView::fileChecked);
    connect(&check_, &ClassCheck::finished, this, &ClassView::finished);
    connect(cancelButton, &QPushButton::clicked, this, &ClassView::cancel);
    connect(saveButton, &QPushButton::clicked, this, &ClassView::saveCsv);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(table, &QTableView::doubleClicked, this, &ClassView::showList);
}

ClassView::~ClassView() = default;

void ClassView::check(const QString &folder)
{
    check_.cancel();
    model->clear();
    folder_ = folder;
    setWindowTitle(u"Klassöversikt – %1"_s.arg(QDir::toNativeSeparators(folder)));
    const auto paths = ClassCheck::filesIn(folder);
    if (!paths) {
        status->setText(u"Mappen %1 kan inte läsas."_s.arg(QDir::toNativeSeparators(folder)));
        progress->hide();
        cancelButton->hide();
        return;
    }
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
    check_.cancel();
}

void ClassView::fileChecked(int index, const FileCheck &file)
{
    model->add(index, file);
    progress->setValue(model->rowCount());
}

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
    emit checkFinished(cancelled);
}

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
    if (QFileInfo::exists(chosen) &&
        !prompter_.askYesNo(
            this, u"%1 finns redan. Vill du ersätta den?"_s.arg(QFileInfo(chosen).fileName()),
            Prompter::Icon::Question))
        return;
    QSaveFile out(chosen);
    const QByteArray bytes = classtable::csv(model->filesInOrder());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        prompter_.message(this, u"Kunde inte spara filen %1."_s.arg(chosen),
                          Prompter::Icon::Warning);
}

QDialog *ClassView::showList(const QModelIndex &index)
{
    const int column = index.column();
    if (!index.isValid() || column < ClassModel::FirstTrack || column >= ClassModel::Stars)
        return nullptr;
    const FileCheck &f = model->file(sorted->mapToSource(index).row());
    if (f.error)
        return nullptr;
    const int track = column - ClassModel::FirstTrack + 1;
    const FileCheck::Track &t = f.tracks.at(static_cast<size_t>(track - 1));

    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"%1 – bana %2"_s.arg(f.owner).arg(track));
    auto *about = new QLabel(dialog);
    const QString failure = classtable::failureText(t);
    about->setText(t.list.isEmpty()    ? u"Inget program är sparat."_s
                   : failure.isEmpty() ? u"Programmet når målet."_s
                                       : failure);
    about->setWordWrap(true);
    auto *lines = new QPlainTextEdit(dialog);
    lines->setReadOnly(true);
    lines->setAccessibleName(u"Sparat program"_s);
    QStringList numbered;
    for (qsizetype i = 0; i < t.list.size(); ++i)
        numbered << u"%1  %2"_s.arg(i + 1, 3).arg(t.list[i]);
    lines->setPlainText(numbered.join(u'\n'));
    auto *close = new QPushButton(u"Stäng"_s, dialog);
    connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(about);
    layout->addWidget(lines, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->resize(420, 480);
    dialog->show();
    return dialog;
}
