// The star gallery in the window: the stars appear one by one around the caption that counts
// them, a click on the background (or Escape, Enter or Space) closes it, and nothing can run under
// it while it is open.

#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/clicklabel.h"
#include "core/progress/stargallery.h"
#include "core/track/picturereader.h"

#include <QAction>
#include <QChildEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/// When the gallery opens in the tests that look at where the stars go: the seed of its places.
constexpr qint64 openingTime = 60'000;
const QString hint = u"Klicka på bakgrunden för att stänga\nvisningen av stjärnorna."_s;

/// The window on the committed pictures, with a track area of 581 × 577.
struct Gallery : Game
{
    Gallery()
    {
        form.showNormal();
        form.resize(QSize(1024, 580) + form.size() - form.clientArea->size());
    }

    /// Stored stars of tracks 1, 2, ... in order.
    void giveStars(std::initializer_list<qint32> perTrack)
    {
        size_t track = 1;
        for (const qint32 stars : perTrack)
            form.state().work.RESARR[track++].STARS = stars;
    }

    bool menusEnabled() const
    {
        return form.MenuItem23->isEnabled() && form.MenuItem1->isEnabled() &&
               form.MenuItem2->isEnabled() && form.MenuItem3->isEnabled() &&
               form.MenuItem19->isEnabled();
    }
    bool anyMenuEnabled() const
    {
        return form.MenuItem23->isEnabled() || form.MenuItem1->isEnabled() ||
               form.MenuItem2->isEnabled() || form.MenuItem3->isEnabled() ||
               form.MenuItem19->isEnabled();
    }
};

/// A click of the left button in the middle of a widget.
void click(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
}

/// When each star view appeared on the panel (logical time), and whether the caption showed.
class Appearances : public QObject
{
public:
    explicit Appearances(TForm1 &form) : form_(form) { form.starpanel->installEventFilter(this); }

    std::vector<qint64> times;
    std::vector<bool> captionShown;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded &&
            static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            times.push_back(form_.clock().now());
            captionShown.push_back(form_.Label8->isVisible());
        }
        return false;
    }

private:
    TForm1 &form_;
};

TEST(StarGallery, NoStarsShowOnlyTheCentredCaptionAndOneClickCloses)
{
    for (const bool onCaption : {false, true}) {
        SCOPED_TRACE(onCaption ? "click on the caption" : "click on the panel");
        Gallery g;
        TForm1 &f = g.form;
        ASSERT_EQ(f.starpanel->size(), QSize(581, 577));
        f.MenuItem23->trigger();

        EXPECT_TRUE(f.starpanel->isVisible());
        EXPECT_TRUE(f.Label8->isVisible());
        EXPECT_EQ(f.Label8->text(), u"DU HAR INGA STJÄRNOR"_s);
        EXPECT_EQ(f.Label8->pos(),
                  QPoint(581 / 2 - f.Label8->width() / 2, 577 / 2 - f.Label8->height() / 2));
        EXPECT_TRUE(f.STARIMG.empty());
        EXPECT_EQ(f.state().ALLSTARS, 0);
        EXPECT_FALSE(g.anyMenuEnabled());
        EXPECT_EQ(f.starpanel->cursor().shape(), Qt::PointingHandCursor);

        click(onCaption ? static_cast<QWidget *>(f.Label8) : f.starpanel);
        EXPECT_FALSE(f.starpanel->isVisible());
        // Enabled whatever they were: "Kör igenom" too, though no track has been chosen.
        EXPECT_TRUE(g.menusEnabled());
        EXPECT_TRUE(g.prompter.asked.isEmpty());
    }
}

TEST(StarGallery, OneStarComesBeforeTheCaptionAndAClickOnItOnlyShowsTheHint)
{
    Gallery g;
    TForm1 &f = g.form;
    g.giveStars({0, 0, 0, 1});
    Appearances appeared(f);
    f.MenuItem23Click();

    ASSERT_EQ(f.STARIMG.size(), 1u);
    EXPECT_EQ(f.state().ALLSTARS, 1);
    EXPECT_EQ(appeared.captionShown, std::vector<bool>{false});
    EXPECT_TRUE(f.Label8->isVisible());
    EXPECT_EQ(f.Label8->text(), u"DU HAR 1 STJÄRNOR"_s);
    EXPECT_EQ(f.Label8->pos(), stargallery::centred(f.starpanel->size(), f.Label8->size()));
    ClickLabel *star = f.STARIMG.front().get();
    EXPECT_EQ(star->cursor().shape(), Qt::PointingHandCursor);

    click(star);
    EXPECT_EQ(g.prompter.messages(), QStringList{hint});
    EXPECT_TRUE(f.starpanel->isVisible());
    EXPECT_EQ(f.STARIMG.size(), 1u);

    click(f.starpanel);
    EXPECT_FALSE(f.starpanel->isVisible());
    EXPECT_TRUE(f.STARIMG.empty());
    EXPECT_EQ(f.starpanel->findChildren<ClickLabel *>(), QList<ClickLabel *>{f.Label8})
        << "the star view is gone";
}

TEST(StarGallery, TwelveStarsAppearApartAndClicksWhileTheyAppearDoNothing)
{
    Gallery g;
    TForm1 &f = g.form;
    g.giveStars({3, 3, 3, 3});
    Appearances appeared(f);
    ASSERT_LT(f.clock().now(), openingTime);
    g.clock.advance(openingTime - f.clock().now());

    int clicks = 0;
    const Clock::TimerId clicker = f.clock().addTimer(70, [&] {
        click(f.starpanel);
        click(f.Label8);
        if (!f.STARIMG.empty())
            click(f.STARIMG.front().get());
        ++clicks;
    });
    f.clock().start(clicker);
    f.MenuItem23Click();
    const qint64 end = f.clock().now();
    f.clock().stop(clicker);

    EXPECT_GT(clicks, 12);
    EXPECT_TRUE(g.prompter.asked.isEmpty());
    ASSERT_TRUE(f.starpanel->isVisible());
    ASSERT_EQ(f.STARIMG.size(), 12u);
    EXPECT_EQ(f.Label8->text(), u"DU HAR 12 STJÄRNOR"_s);

    const QSize area(581, 577);
    const QRect caption = f.Label8->geometry();
    std::vector<QRect> rects;
    for (const auto &star : f.STARIMG)
        rects.push_back(star->geometry());
    for (size_t k = 0; k < rects.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const QRect r = rects[k];
        EXPECT_EQ(r.width(), r.height());
        EXPECT_GE(r.width(), 28);
        EXPECT_LE(r.width(), 85);
        EXPECT_TRUE(QRect(QPoint(), area).contains(r));
        for (size_t j = 0; j < k; ++j)
            EXPECT_TRUE(std::abs(r.left() - rects[j].left()) >= 72 ||
                        std::abs(r.top() - rects[j].top()) >= 72)
                << "too close to star " << j + 1;
        const bool besideCaption = std::abs(r.left() - caption.left()) < 72 &&
                                   caption.top() - 72 < r.top() &&
                                   r.top() < caption.bottom() + 1 + 72;
        EXPECT_FALSE(besideCaption);
    }

    // One by one, with the waits drawn after each star.
    ASSERT_EQ(appeared.times.size(), 12u);
    std::vector<qint64> waits;
    for (size_t k = 1; k < appeared.times.size(); ++k)
        waits.push_back(appeared.times[k] - appeared.times[k - 1]);
    waits.push_back(end - appeared.times.back());
    for (const qint64 wait : waits) {
        EXPECT_GE(wait, 200);
        EXPECT_LE(wait, 499);
    }

    // Opened at the same moment, the gallery places its stars the same way every time: left,
    // top, size, and the wait after the star.
    struct Expected
    {
        int left, top, size, waitMs;
    };
    const std::array<Expected, 12> expected{{{193, 436, 45, 274},
                                             {483, 471, 38, 369},
                                             {59, 351, 83, 395},
                                             {107, 120, 43, 215},
                                             {398, 427, 34, 327},
                                             {387, 176, 75, 225},
                                             {311, 128, 74, 460},
                                             {51, 446, 45, 277},
                                             {200, 48, 69, 219},
                                             {96, 262, 77, 346},
                                             {490, 377, 35, 473},
                                             {323, 431, 31, 279}}};
    for (size_t k = 0; k < expected.size(); ++k) {
        const Expected &e = expected[k];
        EXPECT_EQ(rects[k], QRect(e.left, e.top, e.size, e.size)) << k + 1;
        EXPECT_EQ(waits[k], e.waitMs) << k + 1;
    }

    // A later opening takes its places from its own moment.
    f.starpanelClick();
    f.MenuItem23Click();
    ASSERT_EQ(f.STARIMG.size(), 12u);
    std::vector<QRect> later;
    for (const auto &star : f.STARIMG)
        later.push_back(star->geometry());
    EXPECT_NE(later, rects);
    rects = later;

    // A larger window: the panel follows the track area, the stars stay where they are.
    f.resize(f.size() + QSize(256, 200));
    EXPECT_EQ(f.starpanel->size(), f.trackArea());
    EXPECT_EQ(f.starpanel->size(), QSize(581 + 256, 577 + 200));
    for (size_t k = 0; k < rects.size(); ++k)
        EXPECT_EQ(f.STARIMG[k]->geometry(), rects[k]);
}

TEST(StarGallery, AtMostThirtyStarsAndTheOpeningEnds)
{
    Gallery g;
    TForm1 &f = g.form;
    // A program file may hold any count; each track gives at most three.
    g.giveStars({3, 3, 3, 3, 3, 3, 3, 3, 3, 99});
    const qint64 start = f.clock().now();
    f.MenuItem23Click();

    EXPECT_EQ(f.state().ALLSTARS, 30);
    EXPECT_EQ(f.STARIMG.size(), 30u);
    EXPECT_EQ(f.Label8->text(), u"DU HAR 30 STJÄRNOR"_s);
    EXPECT_LE(f.clock().now() - start, 30 * 499);
    for (const auto &star : f.STARIMG)
        EXPECT_TRUE(f.starpanel->rect().contains(star->geometry()));
}

TEST(StarGallery, AMissingStarPictureEndsTheOpeningAndClosesTheGallery)
{
    Gallery g;
    TForm1 &f = g.form;
    g.giveStars({2});
    f.state().BDIR = u"/no/such/folder/"_s;
    f.MenuItem23Click();

    EXPECT_EQ(g.prompter.messages(),
              QStringList{picturereader::unreadable(u"/no/such/folder/Star.png"_s)});
    EXPECT_FALSE(f.starpanel->isVisible());
    EXPECT_TRUE(f.STARIMG.empty());
    EXPECT_TRUE(g.menusEnabled());
}

TEST(StarGallery, NothingRunsUnderTheOpenGalleryButTheEditorStaysUsable)
{
    Gallery g;
    TForm1 &f = g.form;
    ASSERT_TRUE(f.MenuItem4Click(f.trackItem(1)));
    g.setLines({u"Kör framåt(520)"_s});
    g.giveStars({1});
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    f.MenuItem23Click();

    const auto heldBack = [&f] {
        return !f.BitBtn1->isEnabled() && !f.MenuItem19->isEnabled() &&
               !f.MenuItem4->menuAction()->isEnabled() && !f.MenuItem23->isEnabled();
    };
    EXPECT_TRUE(heldBack());
    // The editor refreshes; what the gallery holds back stays held back.
    g.chooseCommand(6);
    ASSERT_TRUE(f.Add1->isEnabled());
    f.Add1->click();
    EXPECT_EQ(g.listLines().size(), 2);
    EXPECT_TRUE(heldBack());
    // The reset after a demonstration does not bring "Kör igenom" back either.
    f.ShowtimerTimer();
    EXPECT_TRUE(heldBack());

    click(f.starpanel);
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_TRUE(f.MenuItem4->menuAction()->isEnabled());
    EXPECT_TRUE(g.menusEnabled());
}

TEST(StarGallery, OpenedByKeysItClosesByEscapeEnterOrSpaceAsByAClick)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
                          {"Return", Qt::Key_Return, Qt::NoModifier},
                          {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
                          {"Space", Qt::Key_Space, Qt::NoModifier}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Gallery g;
        TForm1 &f = g.form;
        ASSERT_TRUE(g.activate());
        g.giveStars({1, 2});
        // The key goes where the keyboard's keys go: to the focus of the active window. The
        // offscreen platform does not give the window back its activation when the menu
        // closes, as a desktop does.
        const auto press = [&] {
            EXPECT_TRUE(g.activate());
            EXPECT_TRUE(f.starpanel->hasFocus());
            QTest::keyClick(f.windowHandle(), c.key, c.modifiers);
        };
        // While the stars appear the key does nothing, as a click does nothing.
        g.at(100, press);
        // "Visa mina stjärnor" chosen with Return in the open "Arkiv" menu.
        f.MenuItem1->popup(f.mapToGlobal(QPoint(0, 0)));
        f.MenuItem1->setActiveAction(f.MenuItem23);
        QTest::keyClick(f.MenuItem1, Qt::Key_Return);
        ASSERT_TRUE(f.starpanel->isVisible());
        ASSERT_EQ(f.STARIMG.size(), 3u);
        EXPECT_FALSE(g.anyMenuEnabled());

        press();
        EXPECT_FALSE(f.starpanel->isVisible());
        EXPECT_TRUE(f.STARIMG.empty());
        EXPECT_TRUE(g.menusEnabled());
        EXPECT_TRUE(f.MenuItem4->menuAction()->isEnabled());
        EXPECT_TRUE(g.prompter.asked.isEmpty());
    }
}

TEST(StarGallery, ClosingTheWindowWhileStarsAppearEndsTheOpening)
{
    Gallery g;
    TForm1 &f = g.form;
    g.giveStars({3, 3, 3});
    const Clock::TimerId closer = f.clock().addTimer(100, [&f] { f.close(); });
    f.clock().start(closer);
    f.MenuItem23Click();
    f.clock().stop(closer);

    EXPECT_TRUE(f.clock().abandoned());
    EXPECT_EQ(f.STARIMG.size(), 1u);
}

} // namespace
