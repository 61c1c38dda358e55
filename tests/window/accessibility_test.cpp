// What a screen reader says for every control a pupil can reach, what it is told as things
// happen, and the keys that do what a click does.
#include "gamefixture.h"

#include "app/dialogs/helpwindow.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/taskcover.h"
#include "app/widgets/trackview.h"
#include "core/program/instruction.h"
#include "core/program/solutions.h"
#include "core/progress/outcome.h"
#include "core/progress/stargallery.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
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

/// What the announcer said each time it appeared: a screen reader on Linux reads a notification
/// as it starts showing, by the name it has then.
class Notifications : public QObject
{
public:
    explicit Notifications(QWidget *announcer) { announcer->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(watched);
            if (a && a->role() == QAccessible::Notification)
                shown << a->text(QAccessible::Name);
        }
        return false;
    }
};

TEST(Accessibility, TheOutcomeOfARunAppearsAsANotificationUntilTheListChanges)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.choose(1));
    Notifications heard(f.announcer);

    g.run({u"Kör framåt(3000)"_s});
    ASSERT_EQ(g.outcome(), RunOutcome::Crash);
    const QString sentence = f.storyLabel->text();
    EXPECT_TRUE(sentence.contains(u"lastbilen"_s)) << sentence.toStdString();
    EXPECT_EQ(heard.shown, QStringList{sentence}) << "said once, as the strip shows it";
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(f.announcer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), sentence);
    EXPECT_FALSE(a->state().invisible);
    EXPECT_TRUE(f.BitBtn1->accessibleDescription().isEmpty()) << "nothing left on the button";

    // A changed list: what was said of the last run no longer holds.
    g.chooseCommand(1);
    g.typeNumber(100);
    f.Add1->click();
    EXPECT_TRUE(a->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(a->state().invisible);

    // The goal: the panel's texts with its stars, the panel's button taking the focus first.
    heard.shown.clear();
    g.run(solutions::forTrack(1));
    ASSERT_TRUE(f.Panel5->isVisible());
    EXPECT_EQ(f.Starpic->accessibleName(), outcome::starsSpoken(f.state().STARS));
    ASSERT_EQ(heard.shown.size(), 1);
    const QString told = heard.shown.first();
    for (const QString &part : {u"Grattis, du klarade det!"_s, f.Starpic->accessibleName(),
                                f.Label5->text(), f.Label6->text()})
        EXPECT_TRUE(told.contains(part)) << told.toStdString() << " / " << part.toStdString();
    EXPECT_EQ(f.focusWidget(), f.Button6);

    // "Var är lastbilen?" is said the same way.
    heard.shown.clear();
    f.whereItem->trigger();
    EXPECT_EQ(heard.shown, QStringList{f.storyLabel->text()});
}

TEST(Accessibility, TheGalleryIsNamedByItsCountAndClosesByEscapeAnywhere)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.activate());
    ASSERT_TRUE(g.choose(1));
    f.state().work.RESARR[2].STARS = 2;
    // The gallery over the congratulations panel, whose button lies behind it.
    g.run(solutions::forTrack(1));
    ASSERT_TRUE(f.Panel5->isVisible());
    ASSERT_TRUE(f.MenuItem23->isEnabled());
    f.MenuItem23->trigger();
    ASSERT_TRUE(f.starpanel->isVisible());
    const int total = f.state().ALLSTARS;
    EXPECT_EQ(f.starpanel->accessibleName(), u"Mina stjärnor: %1 stjärnor"_s.arg(total));
    EXPECT_EQ(f.starpanel->accessibleDescription(), u"Tryck Escape eller klicka för att stänga"_s);
    EXPECT_TRUE(f.starpanel->hasFocus());

    // Tab goes round the window's controls, never to the buttons under the gallery.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(g.form.windowHandle(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f.Button6);
        EXPECT_NE(QApplication::focusWidget(), f.Button9);
    }
    EXPECT_TRUE(f.starpanel->isVisible());

    // Escape closes it from wherever the focus is.
    f.ListBox1->setFocus();
    ASSERT_TRUE(f.ListBox1->hasFocus());
    QTest::keyClick(g.form.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(f.starpanel->isVisible());
    EXPECT_TRUE(f.Panel5->isEnabled()) << "the panel's buttons are back";
    EXPECT_EQ(stargallery::spokenName(1), u"Mina stjärnor: 1 stjärna"_s);
    EXPECT_EQ(stargallery::spokenName(0), u"Mina stjärnor: inga stjärnor"_s);
}

TEST(Accessibility, TheKeysDoWhatAClickDoes)
{
    Game g;
    TForm1 &f = g.form;
    ASSERT_TRUE(g.activate());
    ASSERT_TRUE(g.choose(1));

    // Enter in the angle box adds the line, as Enter in the value field does.
    g.chooseCommand(static_cast<int>(Command::TurnLeft));
    g.chooseAngle(6);
    f.ComboBox2->setFocus();
    ASSERT_TRUE(f.ComboBox2->hasFocus());
    ASSERT_TRUE(f.Add1->isEnabled());
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
    ASSERT_EQ(f.ListBox1->count(), 1);
    EXPECT_EQ(f.ListBox1->item(0)->text(), u"Sväng vänster(90)"_s);
    // On "Välj värde" it says what is missing, and adds nothing.
    g.chooseAngle(0);
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f.ListBox1->count(), 1);
    EXPECT_EQ(g.prompter.asked.size(), 1);

    // A list of one line: Space or Enter on it loads it into the editor, so that "Uppdatera"
    // can change it.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        g.chooseCommand(static_cast<int>(Command::Forward));
        f.selectLine(-1);
        f.Checkbutts();
        f.ListBox1->setFocus();
        f.ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        ASSERT_FALSE(f.Add2->isEnabled());
        QTest::keyClick(f.windowHandle(), key);
        EXPECT_EQ(f.ComboBox1->currentIndex(), static_cast<int>(Command::TurnLeft));
        EXPECT_EQ(f.ComboBox2->currentIndex(), 6);
        EXPECT_TRUE(f.Add2->isEnabled()) << "Uppdatera";
    }
}

/// The mnemonic of a menu text: the character after the single '&'.
QChar mnemonic(const QString &text)
{
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

TEST(Accessibility, EveryMenuHasItsOwnMnemonics)
{
    Window w;
    TForm1 &f = w.form;
    const auto check = [](const QList<QAction *> &actions, const QString &where) {
        QSet<QChar> seen;
        for (const QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const QChar m = mnemonic(a->text());
            EXPECT_FALSE(m.isNull()) << where.toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(seen.contains(m))
                << where.toStdString() << ": " << a->text().toStdString();
            seen.insert(m);
        }
    };
    check(f.MainMenu1->actions(), u"menyraden"_s);
    for (QMenu *menu : f.MainMenu1->findChildren<QMenu *>())
        check(menu->actions(), menu->title());

    // Alt+A opens "Arkiv".
    ASSERT_TRUE(w.activate());
    QTest::keyClick(f.windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(f.MenuItem1->isVisible());
    f.MenuItem1->close();
}

TEST(Accessibility, TheHelpIsReadByHeadingsAndLinks)
{
    // The page first, then the window, as F1 does it: the pictures fit the window as it shows.
    HelpWindow window;
    window.showPage(QStringLiteral(KURVLEK_SOURCE_DIR "/docs/Kurvlek.html"));
    window.show();
    QCoreApplication::processEvents();
    HelpText &text = *window.browser;
    double firstPicture = 0;
    for (QTextBlock b = text.document()->begin(); b.isValid() && !firstPicture; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                firstPicture = it.fragment().charFormat().toImageFormat().width();
                break;
            }
        }
    }
    EXPECT_GT(firstPicture, text.viewport()->width() / 2);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget(),
              &text);

    // Read-only text with a caret and a name, not one long unnamed label.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&text);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->role(), QAccessible::StaticText);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_EQ(a->text(QAccessible::Name), u"Hjälptext"_s);
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_TRUE(text.textInteractionFlags() & Qt::TextSelectableByKeyboard);

    // H goes from heading to heading, Tab from link to link, Enter follows a link.
    QTest::keyClick(&text, Qt::Key_H);
    EXPECT_EQ(text.textCursor().selectedText(), u"Kurvlek"_s);
    EXPECT_EQ(text.lastSaid(), u"Rubrik: Kurvlek"_s);
    EXPECT_EQ(text.textCursor().block().blockFormat().headingLevel(), 1);
    QTest::keyClick(&text, Qt::Key_H);
    const QString second = text.textCursor().selectedText();
    QTest::keyClick(&text, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(text.textCursor().selectedText(), u"Kurvlek"_s) << second.toStdString();

    text.moveCursor(QTextCursor::Start);
    QTest::keyClick(&text, Qt::Key_Tab);
    const QString link = text.textCursor().selectedText();
    EXPECT_FALSE(link.isEmpty());
    EXPECT_EQ(text.lastSaid(), u"Länk: "_s + link);
    EXPECT_TRUE(text.textCursor().charFormat().isAnchor());
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_EQ(text.lastSaid(), u"Rubrik: 1. Välj en bana"_s) << "the first link leads there";
    EXPECT_EQ(text.textCursor().block().blockFormat().headingLevel(), 2);
    EXPECT_EQ(&text, window.focusWidget()) << "Tab stays among the links";
}

TEST(Accessibility, TheWindowIsNamedByItsTitleAndTheTaskCardIsADialog)
{
    Game g;
    TForm1 &f = g.form;
    // Set, not derived: a name set anew is sent to the bus as a change.
    for (const int track : {3, 4}) {
        ASSERT_TRUE(g.choose(track));
        EXPECT_EQ(f.accessibleName(), u"Kurvlek - bana %1"_s.arg(track));
    }
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), f.windowTitle());

    // The card with a track's task: a dialog that says how it goes away.
    TaskCover card(f.trackView);
    card.present(u"Uppgift"_s, u"Kör runt dammen."_s);
    QAccessibleInterface *c = QAccessible::queryAccessibleInterface(&card);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->role(), QAccessible::Dialog);
    EXPECT_EQ(c->text(QAccessible::Name), u"Uppgift"_s);
    EXPECT_EQ(c->text(QAccessible::Description),
              u"Kör runt dammen. Klicka eller tryck på en tangent för att börja."_s);
    card.hide();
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
    // The version, as "kurvlek --version" gives it.
    EXPECT_TRUE(
        about.Memo1->toPlainText().contains(u"Version "_s + QStringLiteral(KURVLEK_VERSION_TEXT)))
        << about.Memo1->toPlainText().toStdString();
}

} // namespace
