#pragma once

#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>

class TrackDocument;

/// The track editor's picture: the track's picture with its mask over it at half opacity, the
/// barriers, the truck at its start (red marks where its probes stand on a wall) and the trail of
/// the last test drive. The tools paint the mask, place the truck and the barriers; each stroke
/// or drag is one step of the document's history. Only what a stroke changed is drawn again.
class TrackCanvas : public QWidget
{
    Q_OBJECT

public:
    enum class Tool
    {
        Picker,    ///< "Pipett": picks the road's colour from the picture
        Brush,     ///< "Pensel": paints the chosen ground
        Eraser,    ///< "Sudd": paints wall
        Line,      ///< "Linje"
        Rectangle, ///< "Rektangel"
        Fill,      ///< "Hink": fills the ground under the click
        Start,     ///< "Start": drags the truck
        Barrier1,  ///< "Bom 1": drags barrier 1
        Barrier2   ///< "Bom 2"
    };

    TrackCanvas(TrackDocument &document, QString dataDir, QWidget *parent = nullptr);

    void setTool(Tool tool)
    {
        tool_ = tool;
        updateOutline();
    }
    Tool tool() const { return tool_; }
    void setGround(QRgb colour)
    {
        ground_ = colour;
        updateOutline();
    }
    QRgb ground() const { return ground_; }
    void setBrushSize(int size) { brushSize_ = size; }
    int brushSize() const { return brushSize_; }
    void setMaskShown(bool shown);
    bool maskShown() const { return maskShown_; }
    /// 1 shows the picture pixel for pixel.
    void setScale(double scale);
    double scale() const { return scale_; }
    /// The trail of the last test drive, or none: every edit clears it, since it no longer shows
    /// what the track does.
    void setRecord(const std::optional<RunRecord> &record);
    /// Where the ruler measures from (the truck where the sample's selected line leaves it),
    /// asked as a right-button drag begins.
    std::function<Pose()> rulerFrom;

    /// The truck's centre at the start and its picture's size, by the track's start point.
    static QPoint truckCentre(const TrackData &track);
    /// The start point that puts the truck's centre at `centre` with `heading`.
    static QPoint startFor(QPoint centre, int heading);
    /// Where a draft of the mask starts: the middle of the truck at the start, clear of its
    /// outline, so that a marking under its centre does not shut the fill in.
    static QRect draftStart(const TrackData &track);
    /// The probes of the truck at the start that stand on a wall or off the picture.
    static QList<QPoint> probesOnWall(const TrackData &track);
    /// The truck's outline through its seven probes, its centre at `centre`, at `heading`: what
    /// must all stand on the goal for a run to end there.
    static QPolygon truckOutline(QPoint centre, int heading);
    /// While goal is painted, the truck's outline at the pointer, at the start's heading, so the
    /// goal is made large enough for the whole truck: where it is drawn, if it is.
    std::optional<QPolygon> goalOutline() const;
    /// Where the pointer hovers, in picture coordinates (the mouse tells it; tests may too).
    void hover(std::optional<QPoint> p);
    /// The drawn picture of barrier 1 or 2 (index 0 or 1), turned or not; empty when none.
    QRect barrierRect(int index) const;

    /// Picture coordinates of a point of the widget, and back.
    QPoint toPicture(QPoint widgetPos) const;
    QRect toWidget(const QRect &pictureRect) const;

    /// The user's actions in picture coordinates, as the mouse gives them.
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void drag(QPoint p);
    void release(QPoint p);

    QSize sizeHint() const override;

signals:
    void colourPicked(QRgb colour);
    /// A tool could not act; the sentence to show in the status bar.
    void refused(const QString &text);
    /// The ruler was let go with `lines` that drive the truck there.
    void rulerReleased(const QStringList &lines, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void maskChanged(const QRect &dirty);
    void paintStroke(QPoint from, QPoint to);
    QString strokeName() const;
    const QImage &picture(const QString &fileName);
    QRect truckRect(const TrackData &track) const;
    void updateOutline();
    void updatePicture(const QRect &pictureRect);
    void updateAll();

    TrackDocument &doc_;
    QString dataDir_;
    Tool tool_ = Tool::Brush;
    QRgb ground_;
    int brushSize_ = 20;
    bool maskShown_ = true;
    double scale_ = 1.0;
    std::optional<RunRecord> record_;
    QHash<QString, QImage> pictures_;
    QSize barrierSize_;

    // The gesture in progress.
    bool pressed_ = false;
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint pressAt_;
    QPoint lastAt_;
    QPoint grab_;                   ///< from the dragged thing's reference point to the pointer
    std::optional<Pose> rulerFrom_; ///< while the ruler is on
    std::optional<QPoint> rulerTo_;
    std::optional<QPoint> hover_;
    QRect outlineShown_; ///< in picture coordinates, where the goal outline was last drawn
};
