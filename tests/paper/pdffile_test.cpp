// Writing a PDF: whole or not at all, and never over a pupil's program file.

#include "paper/pdffile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray program = "kurvlek program file\n";

// Follows the callback convention of writePdf: an empty optional means the page was painted, a
// text says why it was not. QPainter::end() returns false when the painter was not active, so a
// painter that could not begin on the writer ends up as the error text.
std::optional<QString> paintOnePage(QPdfWriter &writer)
{
    QPainter p(&writer);
    p.drawText(100, 100, u"Sida"_s);
    return p.end() ? std::nullopt : std::optional(u"kunde inte måla"_s);
}

// A file that cannot be opened reads as empty, which matches neither `program` nor the "%PDF"
// start, so the checks below fail on it instead of passing.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PdfFile, NeverWritesOverAProgramFile)
{
    QTemporaryDir dir;
    for (const QString &name : {u"elev.kvl"_s, u"ELEV.KVL"_s, u"Elev.Kvl"_s, u"ny.kvl"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        // Only ny.kvl is absent beforehand, which shows that the name alone is enough for the
        // refusal, with no file there to protect.
        const bool existed = name != u"ny.kvl"_s;
        if (existed) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(program);
        }
        bool painted = false;
        const auto error = writePdf(path, u"Titel"_s, QPageSize(QPageSize::A4), [&](QPdfWriter &w) {
            painted = true;
            return paintOnePage(w);
        });
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->refused);
        EXPECT_FALSE(painted) << "refused before anything was opened";
        EXPECT_EQ(error->text(),
                  u"%1 är en kurvleksfil. Den skrivs inte över med en PDF: välj ett namn som "
                  "slutar på .pdf."_s.arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(QFile::exists(path), existed);
        if (existed) {
            EXPECT_EQ(contents(path), program);
        }
        // Hidden files are listed too, so a temporary file with a leading dot would also be
        // counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                  qsizetype(existed ? 1 : 0))
            << "no file beside it either";
        // Each name starts from an empty folder; a file left from the round before would raise the
        // count above to 2.
        QFile::remove(path);
    }
}

TEST(PdfFile, IsWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QString path;
        // False makes the callback return an error without drawing anything.
        bool paints;
        // Stands for two expectations at once: no error came back, and a file exists at the path.
        bool written;
    };
    const Case cases[] = {
        {"a PDF", dir.filePath(u"klass.pdf"_s), true, true},
        {"a name that only contains .kvl", dir.filePath(u"elev.kvl.pdf"_s), true, true},
        {"pages that could not be painted", dir.filePath(u"trasig.pdf"_s), false, false},
        {"a folder that is not there", dir.filePath(u"saknas/klass.pdf"_s), true, false},
    };
    for (const Case &c : cases) {
        const auto error = writePdf(c.path, u"Titel"_s, QPageSize(QPageSize::A4),
                                    [&](QPdfWriter &w) -> std::optional<QString> {
                                        if (!c.paints)
                                            return u"kunde inte måla"_s;
                                        return paintOnePage(w);
                                    });
        EXPECT_EQ(!error, c.written) << c.what;
        EXPECT_EQ(QFile::exists(c.path), c.written) << c.what;
        if (c.written) {
            EXPECT_TRUE(contents(c.path).startsWith("%PDF")) << c.what;
        } else {
            EXPECT_FALSE(error->refused) << c.what;
            EXPECT_TRUE(error->text().startsWith(
                u"Filen %1 kunde inte sparas"_s.arg(QDir::toNativeSeparators(c.path))))
                << c.what;
        }
    }
    // The two are klass.pdf and elev.kvl.pdf; the two failing cases add nothing, not even a hidden
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "nothing half-written is left";
}
