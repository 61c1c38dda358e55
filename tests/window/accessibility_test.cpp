// What a screen reader says for every control a pupil can reach.
#include "gamefixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackview.h"
#include "core/program/solutions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// The name a screen reader announces: the accessible name, or what Qt derives (a caption).
QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

bool isControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
           qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSlider *>(w) ||
           qobject_cast<QTextEdit *>(w);
}

TEST(Accessibility, EveryControlOfTheWindowAndTheDialogsHasASwedishName)
{
    Window w;
    QStringList unnamed;
    for (QWidget *top : std::initializer_list<QWidget *>{&w.form, w.form2, w.form3, w.form4}) {
        for (QWidget *c : top->findChildren<QWidget *>()) {
            // Inner parts of composite controls (a combo's line edit, a spin box's editor) and
            // the hidden lists that only hold data are not announced on their own.
            if (!isControl(c) || !c->isVisibleTo(top) || isControl(c->parentWidget()))
                continue;
            if (spokenName(c).isEmpty())
                unnamed << QLatin1String(c->metaObject()->className()) + u' ' + c->objectName();
        }
    }
    EXPECT_EQ(unnamed, QStringList{});

    const std::pair<QWidget *, QString> named[] = {
        {w.form.ComboBox1, u"Kommando"_s},
        {w.form.ComboBox2, u"Vinkel i grader"_s},
        {w.form.SpinEdit1, u"Värde"_s},
        {w.form.ListBox1, u"Instruktionslista"_s},
        {w.form.trackView, u"Banan"_s},
        {w.form.Add1, u"Lägg till"_s},
        {w.form.Panel5, u"Grattis, du klarade det"_s},
        {w.form.starpanel, u"Mina stjärnor"_s},
        {w.form2->Edit1, u"Namn"_s},
        {w.form2->Edit2, u"Lösenord"_s},
        {w.form4->TrackBar1, u"Bilens fart"_s},
    };
    // A combo box on Linux is announced with its current entry; its own name is still set.
    for (const auto &[widget, name] : named)
        EXPECT_EQ(widget->accessibleName(), name);
}

/// The text of the label that names `w` (its Label relation), as a screen reader on Linux
/// finds the name of a combo box.
QString labelledBy(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {};
    const auto labels = a->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

TEST(Accessibility, TheEditorsBoxesAreNamedByLabels)
{
    Window w;
    const std::pair<QWidget *, QString> named[] = {
        {w.form.ComboBox1, u"Kommando"_s},
        {w.form.ComboBox2, u"Vinkel i grader"_s},
        {w.form.SpinEdit1, u"Värde"_s},
    };
    for (const auto &[widget, name] : named)
        EXPECT_EQ(labelledBy(widget), name);
    // The labels are for the ear only: the panel looks as it did.
    for (const QLabel *label : w.form.Panel2->findChildren<QLabel *>()) {
        if (label->buddy()) {
            EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
        }
    }
}

TEST(Accessibility, TheOutcomeOfARunIsToldWhereTheFocusIs)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "Qt 6.8 and later announce the outcome instead";
#endif
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));

    g.run({u"Kör framåt(3000)"_s});
    ASSERT_EQ(g.outcome(), u"crash"_s);
    EXPECT_EQ(f.BitBtn1->accessibleDescription(), f.storyLabel->text())
        << "the sentence under the track";
    EXPECT_TRUE(f.BitBtn1->accessibleDescription().contains(u"lastbilen"_s))
        << f.BitBtn1->accessibleDescription().toStdString();
    EXPECT_EQ(f.focusWidget(), f.BitBtn1);

    // The next run takes it back; the sample ends in the goal, told from the panel's button.
    g.run(solutions::forTrack(1));
    ASSERT_TRUE(f.Panel5->isVisible());
    EXPECT_TRUE(f.BitBtn1->accessibleDescription().isEmpty());
    const QString told = f.Button6->accessibleDescription();
    EXPECT_TRUE(told.contains(f.Label5->text()) && told.contains(f.Label6->text()))
        << told.toStdString();
    EXPECT_EQ(f.focusWidget(), f.Button6);
}

TEST(Accessibility, TheAboutBoxIsReadableAndReachable)
{
    Window w;
    TForm3 &about = *w.form3;
    // The program's normal size, not smaller.
    EXPECT_GE(QFontInfo(about.Memo1->font()).pixelSize(),
              QFontInfo(QApplication::font()).pixelSize());
    EXPECT_TRUE(about.Memo1->isEnabled());
    EXPECT_TRUE(about.Memo1->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(about.accessibleDescription().contains(u"Kurvlek är ett program för att träna"_s));
}

} // namespace
