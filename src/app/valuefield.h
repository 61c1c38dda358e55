#pragma once

#include <QSpinBox>

/// The value field of the editor (SpinEdit1): whole numbers written with digits only, in every
/// locale, and shown without group separators ("20000", not "20 000"). Input that is refused
/// (a comma, a point, a blank, a number above the maximum) is refused with a notice at the
/// field: swallowed without a word, "5,5" would quietly turn into 55. Enter reports itself, so
/// that the line can be added from the keyboard.
class ValueField : public QSpinBox
{
    Q_OBJECT

public:
    explicit ValueField(QWidget *parent = nullptr);

    /// "Skriv bara siffror, ett heltal från 0 till 20000." for this field's range.
    QString notice() const;

signals:
    /// Enter or Return was pressed; the typed text has been taken as the value.
    void entered();
    /// A key or a paste was refused; the notice is on view.
    void refused();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent *event) override;
};
