// The hint in an empty track area, and what is held back while game mode hides a locked track.

#include "app/trackhint.h"

#include "app/trackpicture.h"
#include "app/unit1.h"
#include "core/track/catalogue.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int sideMargin = 24;

} // namespace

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
    const int h = heightForWidth(w);
    setGeometry(sideMargin, (area->height() - h) / 2, w, h);
}

bool TForm1::trackHidden() const
{
    return !bana->isVisible();
}

void TForm1::holdBackWhileTrackHidden()
{
    // No truck to watch: a run or a demonstration would drive where nobody can see it.
    if (trackHidden()) {
        BitBtn1->setEnabled(false);
        MenuItem19->setEnabled(false);
    }
    trackHint->setVisible(trackHidden() || !currentTrack());
}
