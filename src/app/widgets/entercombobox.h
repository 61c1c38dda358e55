#pragma once

#include <QComboBox>

/// A combo box that tells when Enter or Return is pressed on it while its list is closed, as the
/// value field does: the editor adds its line then. Without it, a combo box that cannot be
/// edited passes the key on unused.
class EnterComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit EnterComboBox(QWidget *parent = nullptr);

signals:
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
