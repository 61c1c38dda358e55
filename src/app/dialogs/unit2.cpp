/*
 * Asks for a name and a password in one fixed-size dialog that serves two purposes, chosen by
 * VALIDATE. The mode, and for a check also COMPNAME and COMPPASS, must be set before the dialog is
 * shown; Button1Click reads them to decide whether it closes as accepted. The typed texts stay in
 * Edit1 and Edit2 afterwards.
 */
#include "app/dialogs/unit2.h"

#include "app/dialogs/prompter.h"
#include "core/files/ownercheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

/// Every character of the password shows as "*", whatever the style would draw.
class StarEchoStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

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
    // setStyle takes no ownership, so the field becomes the style's parent and deletes it along
    // with itself.
    auto *starEcho = new StarEchoStyle;
    starEcho->setParent(Edit2);
    Edit2->setStyle(starEcho);

    Button2 = new QPushButton(QStringLiteral("Avbryt"), this);
    Button2->setGeometry(72, 133, 115, 30);
    // Push buttons in a dialog are auto-default, so Enter with the focus here would cancel;
    // switched off, Enter goes to "Ok".
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(197, 133, 115, 30);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click()
{
    if (VALIDATE) {
        // The texts as typed: no trimming, case counts.
        setResult(QDialog::Accepted);
        if (Edit1->text() != COMPNAME || !ownercheck::matches(Edit2->text(), COMPPASS)) {
            if (prompter)
                prompter->message(this, QStringLiteral("Namn eller lösenord stämmer inte"));
            // setResult only stores a value and closes nothing, so after a mismatch the dialog
            // stays open with both texts in place.
            setResult(0);
            return;
        }
        accept();
        return;
    }
    Edit1->setFocus();
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty())
        return;
    accept();
}
