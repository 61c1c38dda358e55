// The hint in an empty track area.

#include "app/widgets/trackhint.h"

#include "app/widgets/trackpicture.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int sideMargin = 24;

} // namespace

// text() can be called before the base class is built because it is static.
TrackHint::TrackHint(QWidget *trackArea) : QLabel(text(), trackArea)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    QFont f = font();
    f.setPixelSize(24);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(40, 40, 40));
    setPalette(p);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child gets no event of its own when its parent is resized, so the hint watches the parent
    // for it.
    trackArea->installEventFilter(this);
    centre();
}

bool TrackHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        centre();
    return QLabel::eventFilter(watched, event);
}

void TrackHint::centre()
{
    const QWidget *area = parentWidget();
    const int w = std::max(0, area->width() - 2 * sideMargin);
    // The width comes first, as the wrapped text's height follows from it: an area 648 wide leaves
    // 600 for the text.
    const int h = heightForWidth(w);
    setGeometry(sideMargin, (area->height() - h) / 2, w, h);
}
