// The client area as the window changes size: the panels, the track area, the list that follows
// the height, the cover of the list and the panels over the track area.

#include "windowfixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackview.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(Layout, ResizeKeepsPanelsTrackAreaAndListInPlace)
{
    Window w;
    TForm1 &f = w.form;
    f.showNormal();
    const QRect runButton = f.BitBtn1->geometry();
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

        // The list keeps its top and its distance to the panel's bottom edge; the buttons stay.
        EXPECT_EQ(f.ListBox1->geometry(), QRect(32, 81, 225, f.Panel2->height() - 81 - 32));
        EXPECT_EQ(f.BitBtn1->geometry(), runButton);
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
