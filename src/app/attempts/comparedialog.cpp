/*
 * Builds, wholly in its constructor, a window that sets two program lists beside each other and
 * drives both on one track. linediff::compare gives a list of marks for each side, which the two
 * MarkedLists show, while attemptrun::drive turns each side's lines into a run that RunPicture
 * paints over the track. A heading's square and its trail take their colour from the same
 * RunPicture function, which ties a list to its trail.
 */
#include "app/attempts/comparedialog.h"

#include "app/attempts/attemptrun.h"
#include "app/attempts/markedlist.h"
#include "app/attempts/runpicture.h"
#include "core/program/linediff.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

/// The heading over a list: a square in its trail's colour, then its name.
QString heading(const QColor &colour, const QString &name)
{
    // The name goes into rich text, so it is escaped; a "<" in it would otherwise be read as the
    // start of a tag.
    return QStringLiteral("<span style=\"color:%1\">■</span> %2")
        .arg(colour.name(), name.toHtmlEscaped());
}

} // namespace

CompareDialog::CompareDialog(const Side &older, const Side &newer, const TrackData &track,
                             int slot, const QString &pictures, QWidget *parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Jämför – %1 och %2").arg(older.name, newer.name));
    const linediff::Diff diff = linediff::compare(older.lines, newer.lines);
    leftHeading = new QLabel(heading(RunPicture::firstColour(), older.name), this);
    rightHeading = new QLabel(heading(RunPicture::secondColour(), newer.name), this);
    left = new MarkedList(this);
    left->setAccessibleName(older.name);
    left->setLines(older.lines, diff.older);
    right = new MarkedList(this);
    right->setAccessibleName(newer.name);
    right->setLines(newer.lines, diff.newer);
    picture = new RunPicture(this);
    picture->setAccessibleName(QStringLiteral("Båda körningarna på banan"));
    picture->setTrack(track, pictures);
    QList<RunPicture::Run> runs;
    // The colour is paired with the side and not with the run's place in the list: when the older
    // list gives no run, the newer trail still has the second colour, as its heading does.
    for (const auto &[side, colour] : {std::pair{&older, RunPicture::firstColour()},
                                       std::pair{&newer, RunPicture::secondColour()}}) {
        if (auto run = attemptrun::drive(track, slot, side->lines, side->speed, pictures))
            runs.append({std::move(*run), colour});
    }
    // This has to come after setTrack, which drops the runs the picture holds.
    picture->setRuns(runs);
    auto *about = new QLabel(diff.changes() == 0
                                 ? QStringLiteral("Listorna är lika.")
                                 : QStringLiteral("Rader som skiljer: %1.").arg(diff.changes()),
                             this);
    auto *close = new QPushButton(QStringLiteral("&Stäng"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QGridLayout(this);
    layout->addWidget(leftHeading, 0, 0);
    layout->addWidget(rightHeading, 0, 1);
    layout->addWidget(left, 1, 0);
    layout->addWidget(right, 1, 1);
    layout->addWidget(picture, 0, 2, 2, 1);
    layout->addWidget(about, 2, 0, 1, 2);
    layout->addWidget(close, 2, 2, Qt::AlignRight);
    layout->setColumnStretch(2, 1);
    resize(1000, 560);
}
