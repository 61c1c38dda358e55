#include "app/window/uifont.h"

#include "app/widgets/linelistbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Ordinary captions (buttons, labels, menus): about the size of a desktop's own text, and
// small enough that "Radera instruktion" fits its 128-pixel button in every family we ask for.
constexpr int basePixels = 12;

} // namespace

namespace uifont {

QStringList families()
{
    return {QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")};
}

QFont base()
{
    QFont f = QApplication::font();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families()) {
        if (installed.contains(family)) {
            f.setFamilies({family});
            break;
        }
    }
    f.setPixelSize(basePixels);
    return f;
}

void apply()
{
    QApplication::setFont(base());
}

QFont ofHeight(const QFont &from, int height, bool bold)
{
    QFont f = from;
    f.setBold(bold);
    for (int pixels = std::max(height, 1); pixels > 1; --pixels) {
        f.setPixelSize(pixels);
        if (QFontMetrics(f).height() <= height)
            return f;
    }
    f.setPixelSize(1);
    return f;
}

int textWidth(const QComboBox *combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return field.width() - 2; // the style keeps a pixel free on either side of the text
}

void fitItems(QComboBox *combo)
{
    const int room = textWidth(combo);
    QFont f = combo->font();
    const auto widest = [&] {
        const QFontMetrics m(f);
        int w = 0;
        for (int i = 0; i < combo->count(); ++i)
            w = std::max(w, m.horizontalAdvance(combo->itemText(i)));
        return w;
    };
    while (f.pixelSize() > 6 && widest() > room)
        f.setPixelSize(f.pixelSize() - 1);
    combo->setFont(f);
}

void setListRows(LineListBox *list, int textPixels, int rowPixels)
{
    QFont f = list->font();
    f.setPixelSize(textPixels);
    list->setFont(f);
    list->setRowHeight(rowPixels);
}

} // namespace uifont
