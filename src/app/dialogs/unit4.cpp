/*
 * Shows a slider from 1 to 5 in a fixed-size dialog, centred on the screen at each show. No signal
 * of the slider is connected here, so the chosen position is simply the value TrackBar1 holds,
 * however the dialog was closed.
 */
#include "app/dialogs/unit4.h"

#include "app/dialogs/screencentre.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// No layout manages these labels, so each is sized to its text here; the parent owns it.
QLabel *label(const QString &text, QWidget *parent, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

} // namespace

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ställ in bilens fart"));
    setFixedSize(409, 203);

    Label3 = label(QStringLiteral("Ställ in hur snabbt du vill att bilen ska röra sig genom att"),
                   this, 48, 17);
    Label4 = label(QStringLiteral("dra visaren till önskad position."), this, 48, 39);

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setGeometry(40, 64, 334, 38);
    TrackBar1->setRange(1, 5);
    TrackBar1->setValue(1);
    // QSlider's usual page step of 10 would jump from end to end in this range.
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);

    Label1 = label(QStringLiteral("Snabb"), this, 37, 104);
    Label2 = label(QStringLiteral("Långsam"), this, 328, 104);

    Button1 = new QPushButton(QStringLiteral("Stäng"), this);
    Button1->setGeometry(144, 144, 126, 31);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}
