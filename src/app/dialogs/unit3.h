#pragma once

#include <QDialog>
#include <QUrl>

class BevelPanel;
class ClickLabel;
class QPushButton;
class QTextEdit;

/// The about box: the maker's logo (a click opens the maker's web page), a few lines about the
/// program and a close button that has the focus whenever the box is shown.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    /// The maker's web page: the build setting KURVLEK_WEBPAGE. An address without a scheme
    /// names a file, relative to the working folder at the moment of the click.
    static QUrl webPage(const QString &address);

    /// The program's version, as "kurvlek --version" gives it.
    static QString version();

    void FormActivate();
    void Memo1Click();
    void Image1Click();

    BevelPanel *Panel1 = nullptr;
    ClickLabel *Image1 = nullptr;
    QTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
