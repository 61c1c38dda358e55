/*
 * Answers Qt's requests for translated texts from a fixed table of Swedish ones. The first request
 * turns the table into a hash keyed by context and source text together, and later requests are
 * one lookup in it. A text that is not in the table comes back as a null string, which lets Qt try
 * its other translators and in the end show the source text. No catalogue file is loaded, so
 * isEmpty() is overridden to say that there is something here; the base class would call itself
 * empty.
 */
#include "app/swedishtranslator.h"

#include <QHash>

namespace {

// One row of the table. Context and source must match what Qt passes byte for byte, with every
// "&", line break and trailing space, as in "Show "; a row that differs in one character is simply
// never found. The same source may stand under several contexts, as "Delete" does for the file
// dialog and the text fields, and each context needs its own row.
struct Entry
{
    const char *context;
    const char *source;
    // Held as UTF-8 bytes and decoded when the hash is built, so the source file must be saved and
    // compiled as UTF-8. A "%1" has to be kept, since the caller fills it in afterwards. The "&"
    // may mark another letter than in the source: "Cu&t" becomes "Klipp &ut".
    const char *swedish;
};

// clang-format off
const Entry entries[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Försök igen"},
    {"QPlatformTheme", "Ignore", "Ignorera"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Don't Save", "Spara inte"},
    {"QPlatformTheme", "Close without Saving", "Stäng utan att spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QMessageBox", "Show Details...", "Visa detaljer..."},
    {"QMessageBox", "Hide Details...", "Dölj detaljer..."},

    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "Back", "Bakåt"},
    {"QFileDialog", "Go back", "Gå bakåt"},
    {"QFileDialog", "Forward", "Framåt"},
    {"QFileDialog", "Go forward", "Gå framåt"},
    {"QFileDialog", "Parent Directory", "Överordnad mapp"},
    {"QFileDialog", "Go to the parent directory", "Gå till den överordnade mappen"},
    {"QFileDialog", "Create New Folder", "Skapa ny mapp"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Visa som lista"},
    {"QFileDialog", "Detail View", "Detaljer"},
    {"QFileDialog", "Change to detail view mode", "Visa med detaljer"},
    {"QFileDialog", "Sidebar", "Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", "Platser och bokmärken"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "Files of type:", "Filtyp:"},
    {"QFileDialog", "File &name:", "Fil&namn:"},
    {"QFileDialog", "Directory:", "Mapp:"},
    {"QFileDialog", "Directories", "Mappar"},
    {"QFileDialog", "&Open", "&Öppna"},
    {"QFileDialog", "&Save", "&Spara"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "Open", "Öppna"},
    {"QFileDialog", "Save As", "Spara som"},
    {"QFileDialog", "Find Directory", "Välj mapp"},
    {"QFileDialog", "All Files (*)", "Alla filer (*)"},
    {"QFileDialog", "All files (*)", "Alla filer (*)"},
    {"QFileDialog", "Show ", "Visa "},
    {"QFileDialog", "&Rename", "&Byt namn"},
    {"QFileDialog", "&Delete", "&Ta bort"},
    {"QFileDialog", "Delete", "Ta bort"},
    {"QFileDialog", "Show &hidden files", "Visa &dolda filer"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "New Folder", "Ny mapp"},
    {"QFileDialog", "Recent Places", "Senaste platser"},
    {"QFileDialog", "Remove", "Ta bort"},
    {"QFileDialog", "My Computer", "Datorn"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nMappen finns inte.\nKontrollera att mappens namn är rätt skrivet."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFilen finns inte.\nKontrollera att filens namn är rätt skrivet."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 finns redan.\nVill du ersätta den?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' är skrivskyddad.\nVill du ta bort den ändå?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Vill du verkligen ta bort '%1'?"},
    {"QFileDialog", "Could not delete directory.", "Mappen kunde inte tas bort."},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QFileSystemModel", "My Computer", "Datorn"},
    {"QFileSystemModel", "Name", "Namn"},
    {"QFileSystemModel", "Size", "Storlek"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Kind", "Typ"},
    {"QFileSystemModel", "Date Modified", "Ändrad"},
    {"QFileSystemModel", "Invalid filename", "Ogiltigt filnamn"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
    {"QAbstractFileIconProvider", "Unknown", "Okänd"},

    {"QLineEdit", "&Undo", "&Ångra"},
    {"QLineEdit", "&Redo", "&Gör om"},
    {"QLineEdit", "Cu&t", "Klipp &ut"},
    {"QLineEdit", "&Copy", "&Kopiera"},
    {"QLineEdit", "&Paste", "Klistra &in"},
    {"QLineEdit", "Delete", "Ta bort"},
    {"QLineEdit", "Select All", "Markera allt"},
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkadress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera allt"},
    {"QAbstractSpinBox", "&Select All", "&Markera allt"},
    {"QAbstractSpinBox", "&Step up", "Stega &upp"},
    {"QAbstractSpinBox", "Step &down", "Stega &ned"},
};
// clang-format on

QByteArray key(const char *context, const char *source)
{
    // The separator keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
    // give the same key. The table and the lookup both build their keys here, so a change to the
    // form reaches both at once.
    return QByteArray(context) + '\x1f' + source;
}

const QHash<QByteArray, QString> &dictionary()
{
    // Filled at the first call and kept until the program ends, so the returned reference stays
    // valid meanwhile. The language runs this initialiser once even if several threads come here
    // first together, and afterwards the hash is only read.
    static const QHash<QByteArray, QString> all = [] {
        QHash<QByteArray, QString> h;
        // insert() replaces what a key already holds, so of two rows with the same context and
        // source the later one would win.
        for (const Entry &e : entries)
            h.insert(key(e.context, e.source), QString::fromUtf8(e.swedish));
        return h;
    }();
    return all;
}

} // namespace

// The disambiguation and the count are left unnamed because they play no part: a context and
// source give the same Swedish whatever the number, so a text with plural forms cannot be told
// apart here.
QString SwedishTranslator::translate(const char *context, const char *sourceText, const char *,
                                     int) const
{
    // Tested before key() is called, which expects two real strings.
    if (!context || !sourceText)
        return {};
    // value() gives a null string for an unknown key. Qt tells null from empty here: null means
    // "not translated", so the search goes on.
    return dictionary().value(key(context, sourceText));
}
