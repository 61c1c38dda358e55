#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Clock;
class QDialog;
class QPrinter;
class QWidget;

/// Every modal question the program asks goes through here: the real one shows Qt dialogs,
/// the scripted one (tests) answers from a script and records what was asked. Each question
/// is bracketed by `beforeModal` and `afterModal`, in this one place.
class Prompter
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Question
    };

    virtual ~Prompter() = default;

    /// A message box with one "OK" button.
    void message(QWidget *parent, const QString &text, Icon icon = Icon::None);
    /// A box with "Ja" and "Nej" (or the captions `yes` and `no`); true for "Ja". Closing the
    /// box answers "Nej".
    bool askYesNo(QWidget *parent, const QString &text, Icon icon, const QString &yes = {},
                  const QString &no = {});
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };
    /// A box with "Ja", "Nej" and "Avbryt". Closing the box answers "Avbryt".
    Answer askYesNoCancel(QWidget *parent, const QString &text, Icon icon);
    /// A file dialog; an empty text when the user cancels.
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter);
    QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter, const QString &defaultSuffix);
    /// A folder dialog; an empty text when the user cancels.
    QString folderName(QWidget *parent, const QString &title, const QString &folder);
    /// Shows a dialog modally; true when it ended accepted.
    bool exec(QDialog &dialog);
    /// A small dialog titled `title` that asks `text` with one choice of `items`, the first
    /// chosen, and "OK" and "Avbryt"; the index chosen, or nothing when cancelled.
    std::optional<int> choose(QWidget *parent, const QString &title, const QString &text,
                              const QStringList &items);
    /// The print dialog for `printer`, which it sets up; true when the user chose to print.
    bool print(QWidget *parent, QPrinter &printer);
    /// A small menu of `items` at `where` on the screen, a place the caller chose for the
    /// menu's popupMenuSize(); the index of the chosen item, or nothing when the menu was closed
    /// without a choice.
    std::optional<int> popupMenu(QWidget *parent, const QRect &where, const QStringList &items);
    /// How large the small menu of `items` is on the screen, for placing it.
    static QSize popupMenuSize(QWidget *parent, const QStringList &items);

    /// Called before every modal box opens and after it has closed (the clock's business).
    std::function<void()> beforeModal;
    std::function<void()> afterModal;
    /// Every box suspends the clock while it is open: during a run the truck and the barriers
    /// wait together until the box is closed.
    void suspendWhileOpen(Clock &clock);

protected:
    virtual void showMessage(QWidget *parent, const QString &text, Icon icon) = 0;
    virtual bool showYesNo(QWidget *parent, const QString &text, Icon icon, const QString &yes,
                           const QString &no) = 0;
    virtual Answer showYesNoCancel(QWidget *parent, const QString &text, Icon icon) = 0;
    virtual QString showOpenDialog(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &filter) = 0;
    virtual QString showSaveDialog(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString showFolderDialog(QWidget *parent, const QString &title,
                                     const QString &folder) = 0;
    virtual bool showDialog(QDialog &dialog) = 0;
    virtual std::optional<int> showChoice(QWidget *parent, const QString &title,
                                          const QString &text, const QStringList &items) = 0;
    virtual bool showPrintDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual std::optional<int> showPopupMenu(QWidget *parent, const QRect &where,
                                             const QStringList &items) = 0;

private:
    template <typename Show> auto modal(Show show)
    {
        if (beforeModal)
            beforeModal();
        struct After
        {
            const std::function<void()> &after;
            ~After()
            {
                if (after)
                    after();
            }
        } after{afterModal};
        return show();
    }
};

/// Qt's own dialogs, with Swedish buttons.
class QtPrompter : public Prompter
{
protected:
    void showMessage(QWidget *parent, const QString &text, Icon icon) override;
    bool showYesNo(QWidget *parent, const QString &text, Icon icon, const QString &yes,
                   const QString &no) override;
    Answer showYesNoCancel(QWidget *parent, const QString &text, Icon icon) override;
    QString showOpenDialog(QWidget *parent, const QString &title, const QString &folder,
                           const QString &filter) override;
    QString showSaveDialog(QWidget *parent, const QString &title, const QString &folder,
                           const QString &filter, const QString &defaultSuffix) override;
    QString showFolderDialog(QWidget *parent, const QString &title, const QString &folder) override;
    bool showDialog(QDialog &dialog) override;
    std::optional<int> showChoice(QWidget *parent, const QString &title, const QString &text,
                                  const QStringList &items) override;
    bool showPrintDialog(QWidget *parent, QPrinter &printer) override;
    std::optional<int> showPopupMenu(QWidget *parent, const QRect &where,
                                     const QStringList &items) override;
};
