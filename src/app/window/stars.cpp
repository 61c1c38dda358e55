// The star gallery: every star earned so far appears on the blue panel over the track area,
// one after the other, around the caption that counts them. A click on the background closes it,
// and so do Escape, Enter and Space: the panel takes the focus when it opens.

#include "app/dialogs/prompter.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/clicklabel.h"
#include "app/window/unit1.h"
#include "core/progress/stargallery.h"
#include "core/track/picturereader.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <array>

namespace {

void setCaption(ClickLabel *label, const QSize &area, int total)
{
    label->setText(stargallery::caption(total));
    label->adjustSize();
    label->move(stargallery::centred(area, label->size()));
}

} // namespace

void TForm1::MenuItem23Click()
{
    // The whole menu bar is out of use while the gallery is open.
    MenuItem23->setEnabled(false);
    for (QMenu *menu : {MenuItem1, MenuItem2, MenuItem3})
        menu->setEnabled(false);
    MenuItem19->setEnabled(false);
    // The ten tracks' stars and those won on track files.
    QList<qint32> stored;
    for (size_t t = 1; t < state_.work.RESARR.size(); ++t)
        stored << state_.work.RESARR[t].STARS;
    for (const OwnTrackWork &own : state_.work.own)
        stored << own.result.STARS;
    state_.ALLSTARS = stargallery::starTotal(stored);
    // A screen reader says the count as the panel takes the focus.
    starpanel->setAccessibleName(stargallery::spokenName(state_.ALLSTARS));
    starpanel->setAccessibleDescription(stargallery::closeHint());
    // What the gallery covers is out of reach: Tab must not land on a button behind it.
    Panel5->setEnabled(false);
    starpanel->show();
    // Opened from the menu by keys, the gallery must be closable by keys: every menu is held
    // back until it closes.
    starpanel->setFocus();
    holdBackDuringGallery();
    setCaption(Label8, starpanel->size(), 0);

    // Each opening places the stars afresh, from the moment it opens.
    stargallery::SeededStarRandom random(quint64(clock_.now()));

    // Clicks on the background (and the keys that count as one) do nothing until every star is
    // in place.
    disconnect(starpanel, &BevelPanel::clicked, this, &TForm1::starpanelClick);
    disconnect(Label8, &ClickLabel::clicked, this, &TForm1::starpanelClick);
    starpanel->setCursor(Qt::ArrowCursor);
    Label8->setCursor(Qt::ArrowCursor);

    if (state_.ALLSTARS > 0) {
        Label8->hide();
        setCaption(Label8, starpanel->size(), state_.ALLSTARS);
        starpanel->raise();
        // One picture for every star of this opening.
        const auto read = picturereader::read(state_.BDIR + QStringLiteral("Star.png"));
        if (const QString *error = std::get_if<QString>(&read)) {
            // The opening ends here; the gallery closes as after a click.
            Label8->show();
            starpanelClick();
            prompter_.message(this, *error, Prompter::Icon::Warning);
            return;
        }
        const QPixmap picture = QPixmap::fromImage(std::get<QImage>(read));
        for (int SX = 1; SX <= state_.ALLSTARS; ++SX) {
            auto view = std::make_unique<ClickLabel>(starpanel);
            view->setScaledContents(true);
            view->setPixmap(picture);

            std::vector<QPoint> earlier;
            earlier.reserve(STARIMG.size());
            for (const auto &star : STARIMG)
                earlier.push_back(star->pos());
            const stargallery::PlacedStar star =
                stargallery::placeNext(starpanel->size(), Label8->geometry(), earlier, random);
            view->setGeometry(star.rect);
            view->show();
            STARIMG.push_back(std::move(view));

            DELAY(star.pauseMs);
            // The program is ending: the window goes, nothing more to show.
            if (clock_.abandoned())
                return;
        }
        // Over the stars, so that the count stays readable where a star lies behind it.
        Label8->show();
        Label8->raise();
        for (const auto &star : STARIMG) {
            connect(star.get(), &ClickLabel::clicked, this, &TForm1::Label9Click);
            star->setCursor(Qt::PointingHandCursor);
        }
    } else {
        setCaption(Label8, starpanel->size(), 0);
        starpanel->show();
        starpanel->raise();
    }

    connect(starpanel, &BevelPanel::clicked, this, &TForm1::starpanelClick);
    connect(Label8, &ClickLabel::clicked, this, &TForm1::starpanelClick);
    starpanel->setCursor(Qt::PointingHandCursor);
    Label8->setCursor(Qt::PointingHandCursor);
    galleryClosable_ = true;
    enableEscape();
}

void TForm1::Label9Click()
{
    prompter_.message(
        this, QStringLiteral("Klicka på bakgrunden för att stänga\nvisningen av stjärnorna."),
        Prompter::Icon::None);
}

void TForm1::starpanelClick()
{
    STARIMG.clear();
    galleryClosable_ = false;
    enableEscape();
    const bool hadFocus = starpanel->hasFocus();
    starpanel->hide();
    Panel5->setEnabled(true);
    // The focus goes where the gallery was opened from the keys: back to the window.
    if (hadFocus && Panel5->isVisible())
        Button6->setFocus(Qt::OtherFocusReason);
    // What the gallery held back follows the state_ again; the menus are enabled in any case.
    Checkbutts();
    MenuItem23->setEnabled(true);
    for (QMenu *menu : {MenuItem1, MenuItem2, MenuItem3})
        menu->setEnabled(true);
    MenuItem19->setEnabled(true);
}

bool TForm1::galleryOpen() const
{
    return !starpanel->isHidden();
}

void TForm1::holdBackDuringGallery()
{
    if (!galleryOpen())
        return;
    BitBtn1->setEnabled(false);
    MenuItem19->setEnabled(false);
    MenuItem23->setEnabled(false);
    MenuItem4->menuAction()->setEnabled(false);
}
