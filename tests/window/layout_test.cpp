// The client area as the window changes size: the panels, the track area, the list that follows
// the height, the cover of the list and the panels over the track area.

#include "app/aids/runaids.h"
#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackview.h"

#include "app/aids/timeline.h"
#include "app/widgets/announcer.h"
#include "app/window/instructioncolumn.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QRect designedRunButton(275, 424, 125, 121);
constexpr QRect designedStepRow(275, 553, 125, 30);
/// The panel that holds every button at its designed place.
constexpr int designedColumnHeight = 553 + 30 + 8;

/// A widget's rectangle in the client area, where Panel1 and Panel2 lie side by side.
QRect inClientArea(const TForm1 &f, const QWidget *w)
{
    return QRect(w->mapTo(f.clientArea, QPoint()), w->size());
}

} // namespace

TEST(Layout, ResizeKeepsPanelsTrackAreaAndListInPlace)
{
    Window w;
    TForm1 &f = w.form;
    f.showNormal();
    const QRect addButton = f.Add1->geometry();

    for (const QSize size : {QSize(1024, 600), QSize(1280, 800), QSize(801, 611)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        f.resize(size);
        const int cw = f.clientArea->width();
        const int ch = f.clientArea->height();
        ASSERT_EQ(cw, size.width());

        EXPECT_EQ(f.Panel1->geometry(), QRect(0, ch - 3, cw, 3));
        EXPECT_EQ(f.Panel2->geometry(), QRect(cw - 443, 0, 443, ch - 3));
        const QRect trackArea(0, 0, cw - 443, ch - 3);
        EXPECT_EQ(f.trackView->geometry(), trackArea);
        EXPECT_EQ(f.starpanel->geometry(), trackArea);

        // Centred in the whole client area, not in the track area.
        EXPECT_EQ(f.Panel5->pos(), QPoint(cw / 2 - 419 / 2, ch / 2 - 352 / 2));

        // The list keeps its top and its distance to the panel's bottom edge; the buttons stay
        // where they were designed while the panel has room for them.
        EXPECT_EQ(f.ListBox1->geometry(), QRect(32, 81, 225, f.Panel2->height() - 81 - 32));
        if (f.Panel2->height() >= designedColumnHeight) {
            EXPECT_EQ(f.BitBtn1->geometry(), designedRunButton);
        }
        EXPECT_EQ(f.Add1->geometry(), addButton);

        const QRect list = f.ListBox1->geometry();
        EXPECT_EQ(f.Panel3->geometry(),
                  QRect(list.x() - 2, list.y() - 2, list.width() + 4, list.height() + 2));
    }
}

TEST(Layout, ActivationLaysTheCoverOverTheListAndSizesTheStarPanel)
{
    Window w;
    TForm1 &f = w.form;
    f.Panel3->setGeometry(0, 0, 5, 5);
    f.starpanel->resize(5, 5);
    f.FormActivate();
    EXPECT_EQ(f.Panel3->geometry(), f.ListBox1->geometry().adjusted(-2, -2, 2, 0));
    EXPECT_EQ(f.starpanel->size(), f.trackView->size());
}

TEST(Layout, TheInstructionColumnGivesWayInOrderAndKeepsEveryButtonWhole)
{
    using instructioncolumn::place;
    EXPECT_EQ(place(designedColumnHeight).run, designedRunButton);
    EXPECT_EQ(place(designedColumnHeight).step, designedStepRow);
    EXPECT_EQ(place(900).step, designedStepRow) << "a tall panel leaves the room below";
    // The empty space above the run button goes first, then the run button's height.
    EXPECT_EQ(place(designedColumnHeight - 42).run, designedRunButton.translated(0, -42));
    EXPECT_EQ(place(designedColumnHeight - 50).run, QRect(275, 382, 125, 113));

    int previousRunHeight = 0;
    for (int height = instructioncolumn::minimumHeight(); height <= 700; ++height) {
        SCOPED_TRACE(height);
        const instructioncolumn::Placement p = place(height);
        std::vector<QRect> column(p.editButtons.begin(), p.editButtons.end());
        column.push_back(p.run);
        column.push_back(p.step);
        EXPECT_GE(column.front().top(), 128 + 3) << "under \"  Lägg till\"";
        for (size_t k = 1; k < column.size(); ++k)
            EXPECT_GE(column[k].top(), column[k - 1].bottom() + 3) << k;
        EXPECT_LE(p.step.bottom(), height - 8) << "clear of the panel's bottom edge";
        EXPECT_GE(p.run.height(), 40);
        EXPECT_GE(p.run.height(), previousRunHeight) << "shrinks only as the panel does";
        previousRunHeight = p.run.height();
    }
}

TEST(Layout, TheStepControlsStayAboveTheStripAtEverySize)
{
    // Longer than the window's width holds on three lines, as "Var är lastbilen?" may be with a
    // large font.
    const QString sentence =
        u"Lastbilen pekar ungefär snett uppåt till vänster (135°) och står med fronten, bakänden, "
        "vänster sida och höger sida mot en vägg. Fritt framåt 0 px, bakåt 0 px, till vänster 0 "
        "px, till höger 0 px. Målet ligger snett framåt till vänster, 1234 px bort. Stocken ligger "
        "snett bakåt till höger, 1234 px bort. "_s.repeated(2);
    Game g;
    TForm1 &f = g.form;
    f.showNormal();
    for (const int track : {7, 10}) {
        ASSERT_TRUE(g.choose(track));
        ASSERT_TRUE(f.timelineItem->isChecked());
        g.setLines({u"Kör framåt(20)"_s, u"Kör framåt(20)"_s});
        for (const QSize size : {f.minimumSize(), QSize(1024, 768)}) {
            f.resize(size);
            ASSERT_EQ(f.size(), size);
            for (const bool held : {false, true}) {
                SCOPED_TRACE(testing::Message() << "track " << track << ", " << size.width() << "x"
                                                << size.height() << (held ? ", held" : ""));
                int checks = 0;
                const auto check = [&] {
                    ++checks;
                    f.aids().tell(sentence);
                    const QRect panel = f.Panel2->geometry();
                    const QRect strip = f.Panel1->geometry();
                    ASSERT_TRUE(f.timeline->isVisible());
                    EXPECT_EQ(panel.bottom() + 1, strip.top());
                    EXPECT_EQ(f.stepStopButton->isVisible(), held);
                    for (const QPushButton *b : {f.stepButton, f.stepStopButton, f.BitBtn1}) {
                        SCOPED_TRACE(b->text().toStdString());
                        if (!b->isVisible())
                            continue;
                        const QRect r = inClientArea(f, b);
                        EXPECT_TRUE(panel.contains(r)) << "inside Panel2";
                        EXPECT_LT(r.bottom(), strip.top()) << "above Panel1";
                    }
                    EXPECT_TRUE(panel.contains(inClientArea(f, f.Button4)));
                    EXPECT_LT(f.BitBtn1->geometry().bottom(), f.stepButton->y());
                    // What the strip cannot show of the sentence is in its tooltip.
                    const QLabel *story = f.storyLabel;
                    if (story->height() < story->heightForWidth(story->width())) {
                        EXPECT_EQ(story->toolTip(), sentence);
                    }
                    EXPECT_EQ(f.announcer->text(), sentence);
                };
                if (held) {
                    OnHold onHold(f);
                    onHold.run = [&](int) {
                        check();
                        f.stopRun();
                    };
                    f.stepClick();
                } else {
                    check();
                }
                EXPECT_EQ(checks, 1);
            }
        }
    }
}
