#pragma once

#include <QSpinBox>

/// The value field of the editor (SpinEdit1): whole numbers written with digits only, in every
/// locale, and shown without group separators ("20000", not "20 000").
///
/// The field shows exactly what was typed or pasted. A text that is no whole number in the
/// field's range ("5,5", "-3", "99999", an empty field) stays as it is, framed in red, with the
/// notice as tool tip and as accessible description; value() then keeps the last value that
/// was a whole number, so whoever takes the value asks hasValidText() first. Dropping only the
/// refused characters instead would quietly turn "5,5" into 55, and putting the last value back
/// would add a number the pupil never typed.
///
/// Enter reports itself, whatever the text, so that the line can be added (or the text
/// refused) from the keyboard.
///
/// Undo and redo take back the field's own typing while there is any; otherwise the keys are
/// left to the window, whose history holds the lines added.
class ValueField : public QSpinBox
{
    Q_OBJECT

public:
    explicit ValueField(QWidget *parent = nullptr);

    /// "Skriv bara siffror, ett heltal från 0 till 20000." for this field's range.
    QString notice() const;
    /// The text is a whole number from minimum() to maximum(), digits only.
    bool hasValidText() const;
    /// Shows `value` in place of whatever was typed (QSpinBox::setValue, and the notice and the
    /// mark follow the new text).
    void setValue(int value);

signals:
    /// Enter or Return was pressed; a valid text has been taken as the value.
    void entered();
    /// The text became a whole number in range, or stopped being one.
    void validityChanged(bool valid);

protected:
    bool event(QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// After the user's edit: judgeText(), and the notice pops up at the field while the text
    /// is no value.
    void textEdited();
    /// Marks the field and gives it the notice as tool tip and description, or takes them
    /// away, as the text now is; reports a change of validity.
    void judgeText();
    /// Runs a handler of the spin box, which puts the last value back over a text that is no
    /// value, and then shows the typed text again.
    template <typename Handler> void keepingTheText(Handler handler);

    bool valid_ = true;
};
