#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

/// The speed dialog: the position of TrackBar1 (1 "Snabb" … 5 "Långsam") multiplies every
/// wait of the program. It starts where the start settings put it (startsettings) and is never
/// saved.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
