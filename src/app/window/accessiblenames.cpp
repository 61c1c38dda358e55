// Swedish names for a screen reader. Buttons and labels with a caption are read by their caption;
// these are the controls whose caption does not say what they are, or that have none.

#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/clicklabel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackview.h"
#include "app/widgets/valuefield.h"
#include "app/window/unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

void TForm1::nameControls()
{
    const std::pair<QWidget *, const char *> names[] = {
        {trackView, "Banan"},
        {Panel2, "Instruktionspanel"},
        {ComboBox1, "Kommando"},
        {ComboBox2, "Vinkel i grader"},
        {SpinEdit1, "Värde"},
        {Add1, "Lägg till"},
        {ListBox1, "Instruktionslista"},
        {Panel3, "Kör igenom banan åt dig"},
        {starpanel, "Mina stjärnor"},
        {Panel5, "Grattis, du klarade det"},
        {Starpic, "Stjärnor för banan"},
    };
    for (const auto &[widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    // On Linux a combo box is announced by its current entry; its name reaches a screen reader
    // through a label whose buddy it is. The labels are not on view: the boxes' first entries
    // ("Välj vad som ska göras", "Välj värde") say the same to the eye.
    for (const auto &[box, name] : {std::pair<QWidget *, const char *>{ComboBox1, "Kommando"},
                                    {ComboBox2, "Vinkel i grader"},
                                    {SpinEdit1, "Värde"}}) {
        auto *caption = new QLabel(QString::fromUtf8(name), box->parentWidget());
        caption->setBuddy(box);
        caption->hide();
    }
    // The window's name is its title, and a listener hears it change with the track.
    setAccessibleName(windowTitle());
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
    ComboBox1->setAccessibleDescription(QStringLiteral("Välj vad lastbilen ska göra"));
    ListBox1->setAccessibleDescription(
        QStringLiteral("Instruktionerna som körs uppifrån och ned med Kör kurvlek"));
}

void TForm1::nameDialogControls()
{
    if (Form2) {
        Form2->Edit1->setAccessibleName(QStringLiteral("Namn"));
        Form2->Edit2->setAccessibleName(QStringLiteral("Lösenord"));
    }
    if (Form3) {
        Form3->Image1->setAccessibleName(QStringLiteral("Kurvleks logga, länk till webbsidan"));
        Form3->Memo1->setAccessibleName(QStringLiteral("Om Kurvlek"));
    }
    if (Form4)
        Form4->TrackBar1->setAccessibleName(QStringLiteral("Bilens fart"));
}
