/*
 * Builds a fixed-size box from a logo drawn in code, a read-only text and a close button. The
 * constructor measures the text and derives the geometry of the panel, the text box, the button
 * and the window from it. Showing the box centres it and then calls FormActivate to place the
 * focus. A mouse button released over the text reaches Memo1Click through the event filter, and a
 * click on the logo hands the address made by webPage to the desktop.
 */
#include "app/dialogs/unit3.h"

#include "app/dialogs/screencentre.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/clicklabel.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

namespace {

/// The maker's logo: a little road curve with the program's name.
QPixmap logo()
{
    QPixmap pix(180, 50);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath road;
    road.moveTo(6, 44);
    road.cubicTo(22, 44, 18, 8, 44, 8);
    p.setPen(QPen(QColor(70, 70, 70), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(road);
    // The same path again with a thin dashed white pen, which leaves a centre line on the 9-pixel
    // grey stroke.
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine, Qt::RoundCap));
    p.drawPath(road);

    // The gradient spans the same heights as the curve, 8 to 44. It becomes the brush of the text
    // pen, so the letters go from light green at the top to dark green below.
    QLinearGradient shade(0, 8, 0, 44);
    shade.setColorAt(0, QColor(30, 120, 60));
    shade.setColorAt(1, QColor(10, 70, 30));
    QFont f = p.font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QPen(QBrush(shade), 1));
    p.drawText(QRect(52, 0, 128, 50), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kurvlek"));
    return pix;
}

} // namespace

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Om Kurvlek"));

    Panel1 = new BevelPanel(this);
    Panel1->setColor(Qt::white);
    Panel1->setSingleBorder(true);

    Image1 = new ClickLabel(Panel1);
    Image1->setPixmap(logo());
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &ClickLabel::clicked, this, &TForm3::Image1Click);

    Memo1 = new QTextEdit(Panel1);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Reachable with Tab, so that a screen reader can read it line by line; a click still
    // gives the focus back to the close button.
    Memo1->setFocusPolicy(Qt::TabFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Memo1->document()->setDocumentMargin(1);
    const QStringList text{
        QStringLiteral("Version %1").arg(version()),
        QStringLiteral("Formgivning och programmering: Kurvleksgruppen"),
        QString(),
        QStringLiteral("Kurvlek är ett program för att träna"),
        QStringLiteral("hur datorstyrd manövrering kan utföras."),
        QString(),
        QStringLiteral("Programmet får kopieras och delas ut fritt och gratis."),
        QStringLiteral("Upphovsmännen ansvarar inte för följder eller skador"),
        QStringLiteral("som kan uppstå när programmet används."),
        QString(),
        QStringLiteral("Besök gärna vår webbsida för information om andra program."),
        QStringLiteral("(Klicka på logon för att komma till hemsidan)"),
    };
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
    // The whole text with the box, so that a screen reader says it when the box opens.
    setAccessibleDescription(text.join(QLatin1Char(' ')).simplified());
    // A QTextEdit receives its mouse events on the viewport, so a filter on Memo1 itself would
    // miss the clicks.
    Memo1->viewport()->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("Stäng"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // The text in the program's own font size: the box grows from its designed size until
    // every line fits on one line of the text box.
    const QFontMetrics metrics(Memo1->font());
    int widest = 0;
    for (const QString &line : text)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The scroll bars are off, so text that did not fit would be out of sight. 338 by 168 is the
    // smallest text box. With a widest line of 400 pixels, memoWidth is 410, panelWidth 449 and
    // the window 479 wide.
    const int memoWidth = std::max(338, widest + 10);
    const int memoHeight = std::max(168, metrics.lineSpacing() * int(text.size()) + 12);
    const int panelWidth = memoWidth + 39;
    const int panelHeight = 80 + memoHeight + 14;
    Panel1->setGeometry(14, 11, panelWidth, panelHeight);
    Image1->setGeometry((panelWidth - 180) / 2, 16, 180, 50);
    Memo1->setGeometry(16, 80, memoWidth, memoHeight);
    const int width = panelWidth + 30;
    const int buttonTop = 11 + panelHeight + 17;
    Button1->setGeometry((width - 179) / 2, buttonTop, 179, 33);
    setFixedSize(width, buttonTop + 33 + 18);
}

QString TForm3::version()
{
    return QStringLiteral(KURVLEK_VERSION);
}

QUrl TForm3::webPage(const QString &address)
{
    // A bare path has no scheme to tell the desktop what kind of address it is, so it is made a
    // file URL: "info.html" with the working folder /home/a becomes the URL of /home/a/info.html.
    const QUrl url(address);
    if (!url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(address));
}

void TForm3::FormActivate()
{
    Button1->setFocus();
}

void TForm3::Memo1Click()
{
    Button1->setFocus();
}

void TForm3::Image1Click()
{
    QDesktopServices::openUrl(webPage(QStringLiteral(KURVLEK_WEBPAGE)));
}

void TForm3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done on each show, so a box that was dragged away comes back to the middle.
    centreOnScreen(*this);
    FormActivate();
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // The release is only observed: the event still goes on to the base class filter.
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonRelease)
        Memo1Click();
    return QDialog::eventFilter(watched, event);
}
