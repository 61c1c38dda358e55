/*
 * Paints a track picture with its barriers and the trails of the runs given to it, scaled to the
 * widget and centred. setTrack and setRuns store what is to be shown, work out the barriers again
 * and ask for a repaint; paintEvent then draws from the stored state in the picture's own pixels,
 * under one translation and scale.
 */
#include "app/attempts/runpicture.h"

#include "paper/trailpainter.h"

#include <QPainter>

RunPicture::RunPicture(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(240, 180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QColor RunPicture::firstColour()
{
    return trailpainter::trailColour();
}

QColor RunPicture::secondColour()
{
    return QColor(230, 40, 230);
}

void RunPicture::setTrack(const TrackData &track, const QString &pictures)
{
    track_ = track;
    dataDir_ = pictures;
    // Comes last, as setRuns works out the barriers from the track and the folder just stored; it
    // also drops the old track's runs.
    setRuns({});
}

void RunPicture::setRuns(const QList<Run> &runs)
{
    runs_ = runs;
    barriers_ = runpage::barriersOf(
        track_, runs_.isEmpty() ? std::nullopt : std::optional(runs_.first().record), dataDir_);
    update();
}

QSize RunPicture::sizeHint() const
{
    return track_.picture.isNull() ? QSize(400, 300) : track_.picture.size().scaled(480, 360, Qt::KeepAspectRatio);
}

void RunPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (track_.picture.isNull())
        return;
    const QSizeF size = track_.picture.size();
    // The smaller ratio lets the whole picture fit. A 480 by 360 picture in a 960 by 540 widget
    // has the ratios 2 and 1.5, so it is drawn 720 by 540 with 120 pixels free on the left and on
    // the right.
    const double scale = std::min(width() / size.width(), height() / size.height());
    const QRectF at((width() - size.width() * scale) / 2, (height() - size.height() * scale) / 2,
                    size.width() * scale, size.height() * scale);
    p.translate(at.topLeft());
    p.scale(scale, scale);
    const QRectF picture(QPointF(0, 0), size);
    p.setClipRect(picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(0, 0), track_.picture);
    for (const PageBarrier &b : barriers_)
        p.drawImage(b.rect.topLeft(), b.picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The crash rings of all the runs are gathered before a label is laid out, so that the first
    // run's labels keep clear of the second run's ring too.
    QList<QRectF> obstacles;
    for (const Run &run : runs_) {
        if (const auto ring = trailpainter::crashRect(run.record))
            obstacles << *ring;
    }
    for (const Run &run : runs_) {
        trailpainter::Look look;
        look.colour = run.colour;
        const trailpainter::Layout labels = trailpainter::layout(run.record, obstacles, picture);
        trailpainter::paint(p, run.record, look, labels);
        // The next run's labels go beside these.
        for (const trailpainter::Label &l : labels.labels)
            obstacles << trailpainter::labelCover(l);
    }
    // The rings have a pass of their own at the end, so that a later run's trail does not cover an
    // earlier run's ring.
    for (const Run &run : runs_)
        trailpainter::paintCrash(p, run.record);
}
