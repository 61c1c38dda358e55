// Qt's own texts in Swedish, with the catalogues loaded as at start-up: the standard buttons, the
// context menus of the text fields, the file dialog and the print dialog.

#include "app/window/swedish.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// GoogleTest finds this by the namespace of the argument's type. QString is in the global
// namespace, so the function must be there too and not in the unnamed one below. Failure messages
// then show readable text, also for the strings within a QStringList.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

/// A text as the user reads it: without the mnemonic marks and the shortcut after a tab.
QString shown(QString text)
{
    // The tab goes first, then the marks: "&Kopiera\tCtrl+C" becomes "&Kopiera" and then
    // "Kopiera". A text without a tab is kept whole.
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

// Reads the entries in menu order, disabled ones included, and leaves out the separators, which
// have no text to compare.
QStringList shownActions(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << shown(action->text());
    return texts;
}

// Installs the catalogues before each test and takes them out after it. Widgets must be made
// inside the test body, since Qt looks up their texts as they are built.
class Swedish : public ::testing::Test
{
protected:
    void SetUp() override { installSwedish(*qApp); }
    void TearDown() override
    {
        // The other window tests run without the catalogues, as before.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            // Taken out of the application before it is deleted, so no lookup can reach a dead
            // translator. The loop runs over a list of its own, which the deletions do not change.
            // Only translators that are children of the application are found.
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(locale);
    }

private:
    // A default-made QLocale is a copy of the default at that moment. GoogleTest builds a new
    // fixture object for each test before SetUp() runs, so this holds the locale from before the
    // catalogues were installed.
    QLocale locale;
};

TEST_F(Swedish, StandardButtons)
{
    // Every button Qt labels itself, as message boxes and button rows show it.
    const struct
    {
        QDialogButtonBox::StandardButton button;
        const char *text;
    } cases[] = {
        {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Save, "Spara"},
        {QDialogButtonBox::SaveAll, "Spara alla"},
        {QDialogButtonBox::Open, "Öppna"},
        {QDialogButtonBox::Yes, "Ja"},
        {QDialogButtonBox::YesToAll, "Ja till alla"},
        {QDialogButtonBox::No, "Nej"},
        {QDialogButtonBox::NoToAll, "Nej till alla"},
        {QDialogButtonBox::Abort, "Avbryt"},
        {QDialogButtonBox::Retry, "Försök igen"},
        {QDialogButtonBox::Ignore, "Ignorera"},
        {QDialogButtonBox::Close, "Stäng"},
        {QDialogButtonBox::Cancel, "Avbryt"},
        {QDialogButtonBox::Discard, "Förkasta"},
        {QDialogButtonBox::Help, "Hjälp"},
        {QDialogButtonBox::Apply, "Verkställ"},
        {QDialogButtonBox::Reset, "Återställ"},
        {QDialogButtonBox::RestoreDefaults, "Återställ standardvärden"},
    };
    // Each button gets a row of its own, so a failure points at one label. Abort and Cancel share
    // the text "Avbryt", which is why the button is fetched by its role and not by its text.
    for (const auto &c : cases) {
        QDialogButtonBox row(c.button);
        ASSERT_NE(row.button(c.button), nullptr);
        EXPECT_EQ(shown(row.button(c.button)->text()), QString::fromUtf8(c.text)) << c.text;
    }

    // The same labels once more by way of a message box, which is how the user mostly meets them.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kurvlek"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(shown(box.button(QMessageBox::Yes)->text()), QStringLiteral("Ja"));
    EXPECT_EQ(shown(box.button(QMessageBox::No)->text()), QStringLiteral("Nej"));
    EXPECT_EQ(shown(box.button(QMessageBox::Ok)->text()), QStringLiteral("OK"));
    EXPECT_EQ(shown(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Avbryt"));
    // The detailed text is what makes the box add its button for details. That button has no
    // standard value to ask for, so it is looked for among the texts of all buttons.
    box.setDetailedText(QStringLiteral("mer"));
    QStringList buttons;
    for (const QAbstractButton *button : box.buttons())
        buttons << shown(button->text());
    EXPECT_TRUE(buttons.contains(QStringLiteral("Visa detaljer...")))
        << buttons.join(u", ").toStdString();
}

TEST_F(Swedish, ContextMenusOfTextFields)
{
    // The one-line fields of the owner dialog, and the multi-line kind.
    QLineEdit line;
    QTextEdit text;
    // The caller owns these menus, but each is also a child of its field. Declared after the
    // fields, they are deleted before them; the other way round a field would delete its menu and
    // the pointer would delete it again.
    const std::unique_ptr<QMenu> menus[] = {
        std::unique_ptr<QMenu>(line.createStandardContextMenu()),
        std::unique_ptr<QMenu>(text.createStandardContextMenu())};
    // Both kinds of field must give these seven entries in this order. The fields are empty, so
    // some entries are disabled, but their texts are read all the same.
    const QStringList expected = {QStringLiteral("Ångra"),       QStringLiteral("Gör om"),
                                  QStringLiteral("Klipp ut"),    QStringLiteral("Kopiera"),
                                  QStringLiteral("Klistra in"),  QStringLiteral("Ta bort"),
                                  QStringLiteral("Markera allt")};
    for (const auto &menu : menus)
        EXPECT_EQ(shownActions(*menu), expected);
}

TEST_F(Swedish, FileDialog)
{
    QFileDialog dialog(nullptr, QStringLiteral("Öppna kurvleksfiler"), QDir::tempPath(),
                       QStringLiteral("Kurvleksfiler (*.kvl)"));
    // Needed for the rest of the test: a native dialog is drawn by the platform, and its buttons
    // and file model could not be found as children of this object.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // Compared without shown(), as the file type label is, so a mnemonic mark in either would
    // fail. The file name and accept labels may carry one.
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("Leta i:"));
    EXPECT_EQ(shown(dialog.labelText(QFileDialog::FileName)), QStringLiteral("Filnamn:"));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileType), QStringLiteral("Filtyp:"));
    EXPECT_EQ(shown(dialog.labelText(QFileDialog::Accept)), QStringLiteral("Öppna"));

    // These buttons show icons, so their words are in the tool tips.
    QStringList tips;
    for (const QToolButton *button : dialog.findChildren<QToolButton *>())
        tips << button->toolTip();
    for (const char *tip :
         {"Bakåt", "Framåt", "Överordnad mapp", "Skapa ny mapp", "Lista", "Detaljer"})
        EXPECT_TRUE(tips.contains(QString::fromUtf8(tip))) << tip;

    // The columns of the detail view; "Typ" is looked up with a disambiguation of its own.
    const auto *model = dialog.findChild<QFileSystemModel *>();
    // The model is a child of Qt's own dialog. Without it there are no column names to read, so
    // the test ends here instead of following a null pointer.
    ASSERT_NE(model, nullptr);
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(columns, (QStringList{QStringLiteral("Namn"), QStringLiteral("Storlek"),
                                    QStringLiteral("Typ"), QStringLiteral("Ändrad")}));
    // The word in the type column comes from the icon provider, not from the headers, so it is
    // checked apart. The temporary folder serves as a folder that exists.
    EXPECT_EQ(model->iconProvider()->type(QFileInfo(QDir::tempPath())), QStringLiteral("Mapp"));
}

TEST_F(Swedish, PrintDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is never run: building it is enough to create the widgets whose texts are
    // gathered below, at whatever depth they lie.
    QPrintDialog dialog(&printer);
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << shown(label->text());
    // The common base class takes in push buttons, radio buttons, check boxes and tool buttons in
    // one pass.
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << shown(button->text());
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        texts << shown(box->title());
    // Tab captions belong to the tab widget and are not labels of their own, so they are read by
    // index.
    for (const QTabWidget *tabs : dialog.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << shown(tabs->tabText(i));
    // contains() on a string list compares whole entries: "till" must be a text by itself, and
    // "Skriv ut alla" does not count as "Skriv ut". The same holds for the English words below.
    for (const char *swedish : {"Skrivare", "Namn:", "Egenskaper", "Kopior:", "Sortera",
                                "Omvänd ordning", "Skriv ut alla", "Sidor från", "till",
                                "Alternativ >>", "Skriv ut", "Avbryt"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(swedish)))
            << swedish << ": " << texts.join(u", ").toStdString();
    // None of what the dialog shows is left in English.
    for (const char *english :
         {"Printer", "Name:", "Properties", "Location:", "Type:", "Output file:", "Copies:",
          "Collate", "Reverse", "Print all", "Pages from", "Selection", "Current Page", "Options",
          "Color Mode", "Color", "Grayscale", "Double Sided Printing", "Off", "Options >>",
          "Print", "Cancel", "Print range", "Output Settings", "Copies", "Page Set:"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(english))) << english;
}

TEST_F(Swedish, DebianCatalogueOfQt)
{
    // Texts the program's catalogue leaves to Debian's, such as those of the colour dialog.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The catalogue comes from a system package, so a machine without it skips the test instead of
    // failing it.
    if (!QFileInfo::exists(folder + QStringLiteral("/qt_sv.qm")))
        GTEST_SKIP() << "Debian's qt_sv.qm is not installed (qt6-translations-l10n)";
    // The lookup key is the context together with the exact source text, mark included. With no
    // match translate() hands back the source, "Hu&e:", so the Swedish text proves that the
    // catalogue was loaded.
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Hu&e:"), QStringLiteral("Nya&ns:"));
}

} // namespace
