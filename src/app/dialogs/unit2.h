#pragma once

#include <QDialog>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

/// The owner dialog: the name and password a program file is saved under, or that must match
/// the owner of a file being opened. Its fields keep what was typed for the next showing.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    /// "Ok": the dialog ends accepted only when its checks pass; otherwise it stays open.
    /// Save mode (VALIDATE false): both fields filled. Check mode: the name equals COMPNAME
    /// and the password matches COMPPASS, else the user is told and may try again.
    void Button1Click();

    // Unit-level state of the dialog's unit: the mode and the owner read from an opened file.
    bool VALIDATE = false;
    QString COMPNAME;
    QString COMPPASS; ///< line 2 as the file reader takes it

    /// Where the dialog's message goes; the main window sets it.
    Prompter *prompter = nullptr;

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
};
