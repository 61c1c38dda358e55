#pragma once

#include "gamefixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// The window with a folder for its files, and the user's answers to the file commands.

/// The user in the owner dialog: types a name and a password and presses "Ok". The dialog's
/// answer is whether it ended accepted.
inline std::function<bool(QDialog &)> owner(const QString &name, const QString &password)
{
    return [=](QDialog &dialog) {
        auto &d = static_cast<TForm2 &>(dialog);
        d.Edit1->setText(name);
        d.Edit2->setText(password);
        d.Button1Click();
        return d.result() == QDialog::Accepted;
    };
}

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// The window on the committed pictures, with a folder for its files.
struct Files : Game
{
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    /// An edit with the editor's buttons: a "Lasta" line at the end.
    void edit()
    {
        chooseCommand(6);
        form.Add1->click();
    }
    void save(const QString &file, const QString &name = QStringLiteral("Anna"),
              const QString &password = QStringLiteral("hemligt"))
    {
        prompter.fileAnswers << file;
        prompter.dialogAnswers << owner(name, password);
        form.MenuItem20Click();
    }
    /// Unsaved work is dropped: the question before the open is answered "Nej".
    void open(const QString &file, const QString &name = QStringLiteral("Anna"),
              const QString &password = QStringLiteral("hemligt"))
    {
        if (!form.state().CHANGESAVED)
            prompter.yesNoCancelAnswers << Prompter::Answer::No;
        prompter.fileAnswers << file;
        prompter.dialogAnswers << owner(name, password);
        form.MenuItem21Click();
    }
    QStringList asked() const
    {
        QStringList out;
        for (const auto &a : prompter.asked)
            out << a.kind + QStringLiteral(": ") + a.text;
        return out;
    }
};
