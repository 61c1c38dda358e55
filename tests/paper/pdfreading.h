#pragma once

// Reading a PDF back as a person and a program would: its text (pdftotext), its fonts
// (pdffonts), its pages (pdfinfo) and its look (pdftoppm), from poppler-utils.

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>

namespace pdfreading {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// The text of pages `first` to `last` (0: to the end), as pdftotext reads it.
inline QString text(const QString &pdf, int first = 1, int last = 0)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                     QString::number(first)};
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    return run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

inline int pages(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

/// Each font's row of pdffonts: its name, and whether it is embedded and maps to Unicode.
struct Font
{
    QString name;
    bool embedded = false;
    bool unicode = false;
};
inline QList<Font> fonts(const QString &pdf)
{
    QList<Font> out;
    const QStringList rows = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() < 6)
            continue;
        // … emb sub uni object ID
        out.append({cells.first(), cells[cells.size() - 5] == QLatin1String("yes"),
                    cells[cells.size() - 3] == QLatin1String("yes")});
    }
    return out;
}

/// Page `page` as an image at `dpi`.
inline QImage picture(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

/// Whether a pixel within `reach` of `at` is within `tolerance` of `colour` in each channel.
inline bool colourNear(const QImage &image, QPoint at, const QColor &colour, int reach = 2,
                       int tolerance = 40)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace pdfreading
