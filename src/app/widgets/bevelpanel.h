#pragma once

#include "app/widgets/clicktracker.h"

#include <QColor>
#include <QWidget>

/// A panel in the classic look of the program: an optional single border, then an outer and an
/// inner bevel, each raised, lowered or absent. It reports a click (press and release on it),
/// which the star gallery listens for; a press on it never reaches the widgets below. A panel
/// that closes on a click can take the keyboard focus and be closed by keys as well.
class BevelPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Bevel
    {
        None,
        Raised,
        Lowered
    };

    explicit BevelPanel(QWidget *parent = nullptr);

    void setBevels(Bevel outer, Bevel inner, int width);
    void setSingleBorder(bool on);
    void setColor(const QColor &color);
    QColor color() const;
    /// Escape, Return, Enter and Space count as a click while the panel itself has the focus;
    /// the panel then takes the focus from Tab and from a click. Keys that a child passes on
    /// are never a click.
    void setKeyClicks(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    int bevelWidth_ = 1;
    bool singleBorder_ = false;
    bool keyClicks_ = false;
    ClickTracker click_;
};
