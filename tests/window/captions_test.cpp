// Every caption fits the control it was designed for, in the font the program uses.
#include "windowfixture.h"

#include "app/dialogs/unit3.h"
#include "app/widgets/bevelpanel.h"
#include "app/window/uifont.h"
#include "core/progress/outcome.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::string name(const QWidget *w, const QString &text)
{
    return (w->objectName() + u' ' + text).toStdString();
}

/// The button's text (with its icon) and the style's margins fit its designed size.
void expectFits(QPushButton *b, const QStringList &captions)
{
    const QString shown = b->text();
    for (const QString &text : captions) {
        b->setText(text);
        const QSize needed = b->sizeHint();
        EXPECT_LE(needed.width(), b->width()) << name(b, text);
        EXPECT_LE(needed.height(), b->height()) << name(b, text);
    }
    b->setText(shown);
}

/// Every item fits the text area of the closed combo box (left of its arrow).
void expectFits(QComboBox *c)
{
    const QFontMetrics m = c->fontMetrics();
    for (int i = 0; i < c->count(); ++i)
        EXPECT_LE(m.horizontalAdvance(c->itemText(i)), uifont::textWidth(c))
            << name(c, c->itemText(i));
    EXPECT_LE(m.height(), c->height() - 4) << name(c, QString());
}

/// The label's text lies inside its window or panel, from where it stands.
void expectFits(QLabel *l, const QString &text, int margin = 0)
{
    const QString shown = l->text();
    l->setText(text);
    EXPECT_LE(l->x() + l->sizeHint().width(), l->parentWidget()->width() - margin) << name(l, text);
    l->setText(shown);
}

TEST(Captions, EveryTextFitsItsDesignedControl)
{
    Window w;
    TForm1 &f = w.form;
    if (QFontDatabase::families().contains(u"Open Sans"_s)) {
        EXPECT_EQ(QFontInfo(f.font()).family(), u"Open Sans"_s);
        // The chosen family needs no shrinking: the command box shows its designed height.
        EXPECT_EQ(f.ComboBox1->font(), uifont::ofHeight(f.font(), 19));
    }
    f.ComboBox1->setObjectName(u"ComboBox1"_s);
    f.ComboBox2->setObjectName(u"ComboBox2"_s);
    expectFits(f.ComboBox1);
    expectFits(f.ComboBox2);

    const std::pair<QPushButton *, QStringList> buttons[] = {
        {f.Add1, {u"  Lägg till"_s}},
        {f.Button1, {u"Radera instruktion"_s}},
        {f.Button2, {u"Flytta uppåt"_s}},
        {f.Button3, {u"Flytta nedåt"_s}},
        {f.Add2, {u"Uppdatera"_s}},
        {f.Button8, {u"Infoga"_s}},
        {f.Button4, {u"Töm listan"_s}},
        {f.BitBtn1, {TForm1::runCaption(), u"Stoppa"_s}},
        {f.Button6,
         {outcome::closeCaption(), outcome::retryCaption(), outcome::nextTrackCaption()}},
        {f.Button9, {u"Försök igen med denna bana"_s}},
        {w.form2->Button1, {u"Ok"_s}},
        {w.form2->Button2, {u"Avbryt"_s}},
        {w.form3->Button1, {u"Stäng"_s}},
        {w.form4->Button1, {u"Stäng"_s}},
    };
    for (const auto &[button, captions] : buttons)
        expectFits(button, captions);

    // Panel5's lines are centred in it, inside its bevels; the others start where designed.
    const int bevels = 8;
    for (const auto &[label, text] : {
             std::pair{f.Label3, u"GRATTIS, DU KLARADE DET!"_s},
             std::pair{f.Label5, outcome::triesText(9999)},
             std::pair{f.Label6, outcome::crashesText(9999)},
             std::pair{f.Label7, outcome::nextLevelUnlocked()},
             std::pair{f.Label7, outcome::allLevels()},
         }) {
        label->move(bevels, label->y());
        expectFits(label, text, bevels);
    }
    f.FormActivate(); // lays Panel3 over the list
    expectFits(f.Label1, u"Kör igenom banan åt dig"_s);
    for (const QString &unit : {u"(millisekunder)"_s, u"(bildpunkter)"_s, u"(grader)"_s})
        expectFits(f.Label2, unit);
    for (QLabel *l : {w.form4->Label1, w.form4->Label2, w.form4->Label3, w.form4->Label4,
                      w.form2->Label1, w.form2->Label2})
        expectFits(l, l->text());
    // The about box: each line of its text on one line, all of them inside the box.
    w.form3->show();
    QCoreApplication::processEvents();
    const QTextEdit *memo = w.form3->Memo1;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    EXPECT_LE(memo->document()->size().height(), memo->viewport()->height());
    w.form3->hide();
    // The lines of the speed dialog stand one above the other without touching.
    EXPECT_LE(w.form4->Label3->y() + w.form4->Label3->sizeHint().height(),
              w.form4->Label4->y() + 2);
}

TEST(Captions, TheListIsLargeEnoughForChildrenToRead)
{
    Window w;
    TForm1 &f = w.form;
    w.setLines({u"Kör framåt(20000)"_s, u"Sväng vänster(180)"_s, u"Lasta"_s});
    EXPECT_GE(QFontInfo(f.ListBox1->font()).pixelSize(), 15);
    for (int i = 0; i < f.ListBox1->count(); ++i) {
        const QRect row = f.ListBox1->visualItemRect(f.ListBox1->item(i));
        EXPECT_GE(row.height(), 22) << i;
        EXPECT_LE(f.ListBox1->fontMetrics().horizontalAdvance(f.ListBox1->item(i)->text()),
                  f.ListBox1->viewport()->width() - 8)
            << i;
    }
}

} // namespace
