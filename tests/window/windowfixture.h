#pragma once

#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/valuefield.h"
#include "app/document/pupildocument.h"
#include "app/session/runsession.h"
#include "app/window/unit1.h"
#include "core/engine/virtualclock.h"
#include "runoutcomeprint.h"
#include "scriptedprompter.h"

#include <QComboBox>
#include <QTest>
#include <ostream>

// Readable failures for the texts the tests compare.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

/// The real main window with its three dialogs, on the virtual clock and the scripted prompter,
/// created in the program's order and shown (offscreen).
struct Window
{
    VirtualClock clock;
    ScriptedPrompter prompter;
    TForm1 form{clock, prompter};
    TForm2 *form2 = new TForm2(&form);
    TForm3 *form3 = new TForm3(&form);
    TForm4 *form4 = new TForm4(&form);

    Window()
    {
        prompter.suspendWhileOpen(clock);
        form.setDialogs(form2, form3, form4);
        // Wall time for the run button's double-click rule goes with the run's logical time.
        form.startClick().now = [this] { return clock.now(); };
        form.show();
    }

    // The user's actions on the editor, as the controls report them.
    void chooseCommand(int entry)
    {
        form.ComboBox1->setCurrentIndex(entry);
        emit form.ComboBox1->activated(entry);
    }
    void chooseAngle(int entry)
    {
        form.ComboBox2->setCurrentIndex(entry);
        emit form.ComboBox2->activated(entry);
    }
    void typeNumber(int value) { form.SpinEdit1->setValue(value); }
    /// The window as the one the keyboard works in, so that focus moves as it does for a user.
    bool activate()
    {
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    void clickLine(int index)
    {
        form.selectLine(index);
        emit form.ListBox1->userClicked();
    }

    /// Lines put into the list as a file would bring them, then refreshed.
    void setLines(const QStringList &content, int selected = -1)
    {
        lines::replace(form.ListBox1, content);
        form.selectLine(selected);
        form.Checkbutts();
    }
    QStringList listLines() const { return lines::all(form.ListBox1); }
};

/// Runs `run` each time a run of `form` holds before a line (from inside the hold, where a test
/// steps on), as long as this lives.
struct OnHold
{
    explicit OnHold(TForm1 &form)
    {
        QObject::connect(&form.session(), &RunSession::heldBefore, &context, [this](int next) {
            if (run)
                run(next);
        });
    }
    std::function<void(int next)> run;
    QObject context;
};
