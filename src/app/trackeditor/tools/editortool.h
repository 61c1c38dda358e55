#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <Qt>

class QPainter;
class ToolContext;

/// One tool of the track editor: what a left-button press, drag and release on the picture do,
/// what the arrow keys do while it is chosen, and what it draws while it works. The right
/// button is the ruler's under every tool, so a tool never hears of it.
class EditorTool
{
public:
    /// How the tool is offered: its button's text, its key on the picture and its pointer.
    struct Look
    {
        QString name;
        QKeySequence shortcut;
        Qt::CursorShape cursor = Qt::CrossCursor;
    };

    explicit EditorTool(Look look) : look_(std::move(look)) {}
    virtual ~EditorTool() = default;
    EditorTool(const EditorTool &) = delete;
    EditorTool &operator=(const EditorTool &) = delete;

    const QString &name() const { return look_.name; }
    const QKeySequence &shortcut() const { return look_.shortcut; }
    Qt::CursorShape cursor() const { return look_.cursor; }
    /// The name of the history's step a gesture of the tool becomes.
    virtual QString stepName() const { return name(); }

    /// A press at `p` (picture coordinates); false when the gesture ends with it (a click
    /// tool, or one that could not act), so that no drag or release follows.
    virtual bool press(ToolContext &context, QPoint p) = 0;
    /// The pointer moved from `from` to `to` with the button held.
    virtual void move(ToolContext &, QPoint /*from*/, QPoint /*to*/) {}
    /// The button was let go at `p`, after a move there.
    virtual void release(ToolContext &, QPoint /*p*/) {}
    /// What the gesture in progress will do, drawn over the picture (picture coordinates).
    virtual void paintPreview(QPainter &, const ToolContext &) const {}

    /// It paints the mask: while it works, only what it changed is drawn again.
    virtual bool paintsMask() const { return false; }
    /// It puts down the chosen ground, so the truck's outline shows while that is goal.
    virtual bool paintsGround() const { return false; }
    /// The arrow keys: moves what the tool places by `by`, merged with the moves before it until
    /// the document's merge is broken; false when the tool places nothing.
    virtual bool moveBy(ToolContext &, QPoint /*by*/) { return false; }
    /// The barrier the tool places (0 or 1), -1 for none.
    virtual int barrier() const { return -1; }

private:
    Look look_;
};
