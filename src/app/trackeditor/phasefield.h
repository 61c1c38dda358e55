#pragma once

#include <QDoubleSpinBox>

/// "Bom 1/2 börjar vid": seconds into the barrier's round, typed with a comma or a point
/// ("3,5", "11.75") and taken when the teacher presses Enter or leaves the field, never halfway
/// through typing. The time is rounded to the quarter second the round moves in, and the field
/// then shows what it became ("3,50 s"); a text that is no time is refused with its sentence
/// and the field shows the time it had.
class PhaseField : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit PhaseField(QWidget *parent = nullptr);

signals:
    /// A text that is no time was left or entered: the sentence that says why.
    void refused(const QString &text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    /// Says so when the text is no time; the spin box then shows its value again.
    void judge();
};
