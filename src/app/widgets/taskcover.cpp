// The card with a track's task or hint over the track area.

#include "app/widgets/taskcover.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves both as the padding inside the card and as the gap kept to the edges of the track area.
constexpr int margin = 24;
constexpr int widest = 560;

QString closingText()
{
    // Used for the label on the card and for its accessible description, so that both give the
    // same instruction.
    return QStringLiteral("Klicka eller tryck på en tangent för att börja.");
}

/// A screen reader meets the card as a dialog, the way it takes the window's keys.
QAccessibleInterface *coverAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TaskCover") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    // A null result lets Qt try its other factories for the object.
    return nullptr;
}

} // namespace

TaskCover::TaskCover(QWidget *trackArea)
    : QFrame(trackArea), heading_(new QLabel(this)), text_(new QLabel(this))
{
    // The initialiser of a static local runs once, so further cards do not install the factory
    // again.
    static const bool accessible = [] {
        QAccessible::installFactory(coverAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("taskCover"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 253, 240));
    p.setColor(QPalette::WindowText, QColor(30, 30, 30));
    setPalette(p);
    QFont big = heading_->font();
    big.setPixelSize(22);
    big.setBold(true);
    heading_->setFont(big);
    QFont body = text_->font();
    body.setPixelSize(17);
    text_->setFont(body);
    text_->setWordWrap(true);
    // Plain text shows characters such as < and & as they are written, instead of reading them as
    // markup.
    text_->setTextFormat(Qt::PlainText);
    heading_->setTextFormat(Qt::PlainText);
    auto *close = new QLabel(closingText(), this);
    close->setStyleSheet(QStringLiteral("color: #555;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(12);
    layout->addWidget(heading_);
    layout->addWidget(text_);
    layout->addWidget(close);
    setFocusPolicy(Qt::StrongFocus);
    // This filter stays for as long as the card exists and reports resizes of the track area; the
    // one on the application is in place only while the card is shown.
    trackArea->installEventFilter(this);
    hide();
}

void TaskCover::present(const QString &heading, const QString &text)
{
    heading_->setText(heading);
    text_->setText(text);
    setAccessibleName(heading);
    setAccessibleDescription(text + u' ' + closingText());
    // Placed after the texts are set, because the height of the card depends on how they wrap.
    centre();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    // On the application the filter sees events before the widget they are meant for. Presenting
    // again while the card is open adds no second filter, as Qt only moves the existing one.
    qApp->installEventFilter(this);
}

QString TaskCover::heading() const
{
    return heading_->text();
}

QString TaskCover::text() const
{
    return text_->text();
}

bool TaskCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        centre();
    // Only what the pupil does in this window: a message box of its own is left alone.
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget != parent() && widget->window() == window() && isVisible()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // The first click or key only closes the card, wherever it lands.
            hide();
            // By now hide() has run hideEvent(), which removed the application filter, so the next
            // click or key reaches its widget.
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TaskCover::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

void TaskCover::centre()
{
    const QWidget *area = parentWidget();
    // An area 500 wide gives 452, one 800 wide gives 560 rather than 752, and one below 48 gives 0
    // instead of a negative width.
    const int w = std::clamp(area->width() - 2 * margin, 0, widest);
    QLayout *l = layout();
    // Wrapped text grows taller as the card narrows, so the height is asked for the width just
    // chosen, then limited to what the area can hold.
    const int h = std::min(l->hasHeightForWidth() ? l->heightForWidth(w) : sizeHint().height(),
                           std::max(0, area->height() - 2 * margin));
    // A third of the spare height goes above the card: an area 600 high with a card of 240 puts
    // its top at 120.
    setGeometry((area->width() - w) / 2, std::max(margin, (area->height() - h) / 3), w, h);
}
