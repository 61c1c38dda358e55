// What a screen reader says for every control a pupil can reach.
#include "windowfixture.h"

#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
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

} // namespace
