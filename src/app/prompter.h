#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

/// Every modal question the program asks goes through here: the real one shows Qt dialogs,
/// the scripted one (tests) answers from a script and records what was asked.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Question };

    virtual ~Prompter() = default;

    /// A message box with one "OK" button.
    virtual void message(QWidget *parent, const QString &text, Icon icon = Icon::None) = 0;
    /// A box with "Ja" and "Nej"; true for "Ja". Closing the box answers "Nej".
    virtual bool askYesNo(QWidget *parent, const QString &text, Icon icon) = 0;
    /// A file dialog; an empty text when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    /// Shows a dialog modally; true when it ended accepted.
    virtual bool exec(QDialog &dialog) = 0;

    /// Called after every modal box has closed (the real clock catches up with the wall).
    std::function<void()> afterModal;
};

/// Qt's own dialogs, with Swedish buttons.
class QtPrompter : public Prompter
{
public:
    void message(QWidget *parent, const QString &text, Icon icon) override;
    bool askYesNo(QWidget *parent, const QString &text, Icon icon) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter, const QString &defaultSuffix) override;
    bool exec(QDialog &dialog) override;
};

/// Answers from a script and records every question, for tests.
class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString kind; ///< "message", "yesno", "open", "save", "dialog"
        QString text;
    };

    void message(QWidget *parent, const QString &text, Icon icon) override;
    bool askYesNo(QWidget *parent, const QString &text, Icon icon) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter, const QString &defaultSuffix) override;
    bool exec(QDialog &dialog) override;

    /// Answers, taken in order; a question with no answer left gets "Nej" / cancel.
    QList<bool> yesNoAnswers;
    QStringList fileAnswers;
    /// Runs on the shown dialog (fill its fields, click its buttons); its result is returned.
    QList<std::function<bool(QDialog &)>> dialogAnswers;

    QList<Asked> asked;
    QStringList messages() const;
};
