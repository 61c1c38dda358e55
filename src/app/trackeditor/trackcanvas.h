#pragma once

#include "app/trackeditor/tools/editortools.h"
#include "app/trackeditor/tools/toolcontext.h"
#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"
#include "drive/picturecache.h"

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
/// the last test drive. The chosen tool paints the mask or places the truck and the barriers;
/// each stroke or drag is one step of the document's history. Only what a stroke changed is
/// drawn again. The right button is the ruler's under every tool.
class TrackCanvas : public QWidget, private ToolContext
{
    Q_OBJECT

public:
    TrackCanvas(TrackDocument &document, QString dataDir, QWidget *parent = nullptr);

    /// Every tool, in the order of their buttons.
    const EditorTools &tools() const { return tools_; }
    /// `tool` is one of tools().
    void setTool(EditorTool &tool);
    EditorTool &tool() const { return *tool_; }
    void setGround(QRgb colour)
    {
        ground_ = colour;
        updateOutline();
    }
    QRgb ground() const override { return ground_; }
    void setBrushSize(int size) { brushSize_ = size; }
    int brushSize() const override { return brushSize_; }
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

    /// While goal is painted, the truck's outline at the pointer, at the start's heading, so the
    /// goal is made large enough for the whole truck: where it is drawn, if it is.
    std::optional<QPolygon> goalOutline() const;
    /// Where the pointer hovers, in picture coordinates (the mouse tells it; tests may too).
    void hover(std::optional<QPoint> p);
    /// The drawn picture of barrier 1 or 2 (index 0 or 1), turned or not; empty when none.
    QRect barrierRect(int index) const override;

    /// Picture coordinates of a point of the widget, and back.
    QPoint toPicture(QPoint widgetPos) const;
    QRect toWidget(const QRect &pictureRect) const;

    /// The user's actions in picture coordinates, as the mouse gives them.
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void drag(QPoint p);
    void release(QPoint p);
    /// Moves what the chosen tool places by `by` (the arrow keys), merged with the moves before
    /// it until the document's merge is broken; false when the tool places nothing.
    bool moveBy(QPoint by) { return tool_->moveBy(*this, by); }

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
    // What the tools are offered.
    TrackDocument &document() override { return doc_; }
    QSize barrierSize() const override;
    void pickColour(QRgb colour) override { emit colourPicked(colour); }
    void refuse(const QString &text) override { emit refused(text); }
    void redraw() override { update(); }

    void maskChanged(const QRect &dirty);
    QImage picture(const QString &fileName);
    void updateOutline();
    void updatePicture(const QRect &pictureRect);
    void updateAll();

    TrackDocument &doc_;
    QString dataDir_;
    EditorTools tools_;
    EditorTool *tool_ = &tools_.initial();
    QRgb ground_;
    int brushSize_ = 20;
    bool maskShown_ = true;
    double scale_ = 1.0;
    std::optional<RunRecord> record_;
    PictureCache pictures_;
    QSize barrierSize_;

    // The gesture in progress.
    bool pressed_ = false;
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint lastAt_;
    std::optional<Pose> rulerFrom_; ///< while the ruler is on
    std::optional<QPoint> rulerTo_;
    std::optional<QPoint> hover_;
    QRect outlineShown_; ///< in picture coordinates, where the goal outline was last drawn
};
