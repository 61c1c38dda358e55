/*
 * Asks for a name and a password in a dialog of fixed size, and closes as accepted only when both
 * fields hold text.
 */
#include "app/unit2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Namn och lösenord"));
    setFixedSize(377, 189);

    Label1 = new QLabel(QStringLiteral("Namn"), this);
    Label1->move(24, 24);
    Label1->adjustSize();
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(24, 44, 329, 23);

    Label2 = new QLabel(QStringLiteral("Lösenord"), this);
    Label2->move(24, 72);
    Label2->adjustSize();
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(24, 92, 329, 23);
    Edit2->setEchoMode(QLineEdit::Password);

    Button2 = new QPushButton(QStringLiteral("Avbryt"), this);
    Button2->setGeometry(72, 133, 115, 30);
    // A dialog's push buttons are auto-default unless told otherwise, and would then take Enter
    // when focused. Turned off here, Enter in a field goes to Ok.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(197, 133, 115, 30);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click()
{
    // Both fields must be filled. Matching the owner of an opened file (VALIDATE) comes with
    // the file commands.
    Edit1->setFocus();
    // With a field empty the dialog stays open, the cursor back in the name field.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty())
        return;
    accept();
}
