// The speed setting, the about box, the help command, the owner dialog and the file dialogs.

#include "windowfixture.h"

#include "app/dialogs/helpwindow.h"
#include "app/dialogs/prompter.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// Takes the place of the desktop for file addresses: records what the program asks it to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // The handler holds for the whole process. The slot is looked up by its name, so "open" has to
    // stay a slot taking a QUrl, and the class needs Q_OBJECT.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Gives file addresses back to the desktop, so the handler lasts no longer than the test that
    // made it.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The addresses in the order they were asked for; only those with the "file" scheme arrive
    // here.
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// Makes a folder current for the length of a scope and puts the former one back on the way out,
// also when an ASSERT returns early. The current folder belongs to the whole process, so a change
// left behind would reach later tests. Declare it after the QTemporaryDir it enters: it is then
// destroyed first and leaves the folder before that is removed.
class WorkingFolder
{
public:
    explicit WorkingFolder(const QString &path) : old_(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(old_); }

private:
    QString old_;
};

} // namespace

TEST(Speed, EveryWaitIsMultipliedByTheSlider)
{
    struct Case
    {
        int speed;
        int ms;
        // The speed times the milliseconds: 5 and 3000 give 15000.
        qint64 waited;
    };
    const Case cases[] = {{1, 10, 10}, {3, 10, 30}, {3, 100, 300}, {5, 3000, 15000}, {2, 50, 100}};
    for (const Case &c : cases) {
        // Puts both values in one number for the failure text: speed 3 with 10 ms gives 300010.
        SCOPED_TRACE(c.speed * 100000 + c.ms);
        Window w;
        // The slider is set without the dialog being shown or accepted; the wait follows its value
        // all the same.
        w.form4->TrackBar1->setValue(c.speed);
        // Time is read from the window's own clock, which lets the wait be compared exactly and
        // not within a tolerance.
        const qint64 start = w.clock.now();
        w.form.DELAY(c.ms);
        EXPECT_EQ(w.clock.now() - start, c.waited);
    }
}

TEST(Speed, TheDialogSetsTheFactorOfTheNextWait)
{
    Window w;
    // Plays the user in the next dialog, so it must be queued before the trigger. static_cast
    // checks nothing: the speed dialog has to be the first one that comes up.
    w.prompter.dialogAnswers << [](QDialog &d) {
        auto &speed = static_cast<TForm4 &>(d);
        speed.TrackBar1->setValue(3);
        speed.Button1->click();
        return d.result() == QDialog::Accepted;
    };
    w.form.MenuItem24->trigger();
    ASSERT_EQ(w.prompter.asked.size(), 1);
    EXPECT_EQ(w.prompter.asked[0].kind, u"dialog"_s);
    EXPECT_EQ(w.prompter.asked[0].text, u"Ställ in bilens fart"_s);
    // The 3 set in the dialog is now the factor, and the wait below turns 100 into 300.
    EXPECT_EQ(w.form.speedFactor(), 3);

    const qint64 start = w.clock.now();
    w.form.DELAY(100);
    EXPECT_EQ(w.clock.now() - start, 300);
}

TEST(About, ShowsItsTextAndPutsTheFocusOnClose)
{
    Window w;
    w.form.MenuItem17->trigger();
    ASSERT_EQ(w.prompter.asked.size(), 1);
    EXPECT_EQ(w.prompter.asked[0].text, u"Om Kurvlek"_s);

    // The version first, as "kurvlek --version" gives it; then the text about the program.
    QStringList text = w.form3->Memo1->toPlainText().split(u'\n');
    // takeFirst() below removes the version line, so the indexes after it count from 0 in the
    // remaining eleven lines.
    ASSERT_EQ(text.size(), 12);
    EXPECT_EQ(text.takeFirst(), u"Version "_s + QStringLiteral(KURVLEK_VERSION_TEXT));
    EXPECT_FALSE(text[0].isEmpty());
    EXPECT_EQ(text[2], u"Kurvlek är ett program för att träna"_s);
    EXPECT_EQ(text[3], u"hur datorstyrd manövrering kan utföras."_s);
    EXPECT_EQ(text[9], u"Besök gärna vår webbsida för information om andra program."_s);
    EXPECT_EQ(text[10], u"(Klicka på logon för att komma till hemsidan)"_s);
    for (int empty : {1, 4, 8})
        EXPECT_TRUE(text[empty].isEmpty()) << empty;
    for (int own : {5, 6, 7})
        EXPECT_FALSE(text[own].isEmpty()) << own;

    // focusWidget() gives the child that has the focus within this window, so the check works even
    // if the window is not the active one.
    w.form3->show();
    EXPECT_EQ(w.form3->focusWidget(), w.form3->Button1);
    EXPECT_TRUE(w.form3->Button1->isDefault()); // Enter closes the box
}

TEST(About, WebPageAddressWithoutSchemeIsAFileInTheWorkingFolder)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    WorkingFolder folder(work.path());
    // Read back after the change and not taken from work.path(), since the system may spell the
    // same folder differently, for instance when a symbolic link is on the way.
    const QString here = QDir::currentPath();
    struct Case
    {
        QString address;
        QUrl url;
    };
    // A relative name is joined to the working folder, an absolute path becomes a file address as
    // it stands, and an address with a scheme passes unchanged.
    const Case cases[] = {
        {u"Kurvlek.html"_s, QUrl::fromLocalFile(here + u"/Kurvlek.html"_s)},
        {u"docs/om.html"_s, QUrl::fromLocalFile(here + u"/docs/om.html"_s)},
        {u"/usr/share/doc/kurvlek.html"_s, QUrl::fromLocalFile(u"/usr/share/doc/kurvlek.html"_s)},
        {u"https://example.org/kurvlek"_s, QUrl(u"https://example.org/kurvlek"_s)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TForm3::webPage(c.address), c.url) << c.address.toStdString();
}

TEST(Help, LooksInTheWorkingFolderThenTheInstallationThenTheRepository)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString working = root.filePath(u"klassrum"_s);
    const QString bin = root.filePath(u"usr/bin"_s);
    const QString docs = root.filePath(u"kurvlek/docs"_s);
    const QString installed = root.filePath(u"usr/share/kurvlek/Kurvlek.html"_s);
    const QString installedDoc = root.filePath(u"usr/share/doc/kurvlek/Kurvlek.html"_s);
    // Only the folders are made here; each case below puts its own files in them.
    for (const QString &folder :
         {working, bin, docs, QFileInfo(installed).path(), QFileInfo(installedDoc).path()})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QString inWorking = working + u"/Kurvlek.html"_s;
    const QString inDocs = docs + u"/Kurvlek.html"_s;
    // Four places in order of preference. The two installed ones are found from the program's
    // folder: usr/bin leads to usr/share/kurvlek and usr/share/doc/kurvlek.
    const QStringList withDocs = help::places(working, bin, docs);
    EXPECT_EQ(withDocs, (QStringList{inWorking, installed, installedDoc, inDocs}));
    EXPECT_EQ(help::places(working, bin), withDocs.mid(0, 3)) << "no repository outside a build";

    struct Case
    {
        QStringList present;
        QString found;
    };
    // Each case takes away the first place of the case before, so the answer moves one step down
    // the order; with no file at all it is an empty string.
    const Case cases[] = {
        {{inWorking, installed, installedDoc, inDocs}, inWorking},
        {{installed, installedDoc, inDocs}, installed},
        {{installedDoc, inDocs}, installedDoc},
        {{inDocs}, inDocs},
        {{}, QString()},
    };
    for (const Case &c : cases) {
        // Clears what the case before left, so just the files in c.present exist. Removing a file
        // that is not there only returns false.
        for (const QString &p : withDocs)
            QFile::remove(p);
        for (const QString &p : c.present) {
            // Opening for writing creates the file, and an empty one is enough to be found.
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(help::find(withDocs), c.found) << c.present.size();
    }
}

TEST(Help, F1ShowsThePageInTheProgramsOwnWindowAndSaysWhenItIsMissing)
{
    Window w;
    // In place before the first trigger, so an attempt to open the page through the desktop is
    // recorded and starts no other program.
    OpenedUrls desktop;
    QTemporaryDir withHelp;
    QTemporaryDir withoutHelp;
    ASSERT_TRUE(withHelp.isValid() && withoutHelp.isValid());
    QFile help(withHelp.filePath(u"Kurvlek.html"_s));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write(u"<html><body><h1>Hjälp för Kurvlek</h1><img src=\"bilder/bil.png\">"
               u"<a href=\"mer.html\">Mer</a></body></html>"_s.toUtf8());
    // Closed before the command runs, so the whole page is on disk when the window reads it.
    help.close();
    ASSERT_TRUE(QDir(withHelp.path()).mkdir(u"bilder"_s));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(withHelp.filePath(u"bilder/bil.png"_s)));

    {
        // The working folder is the first place searched, so entering it decides which page the
        // command finds.
        WorkingFolder folder(withHelp.path());
        w.form.MenuItem22->trigger();
    }
    HelpWindow *window = w.form.helpWindow();
    // An ASSERT, because the lines below use the pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Not modal, so the main window can be used while the help is open.
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u"Kurvlek – hjälp"_s);
    EXPECT_EQ(window->browser->source(), QUrl::fromLocalFile(withHelp.filePath(u"Kurvlek.html"_s)));
    EXPECT_TRUE(window->browser->toPlainText().contains(u"Hjälp för Kurvlek"_s));
    // The page's pictures and links are found beside it.
    const QVariant image =
        window->browser->loadResource(QTextDocument::ImageResource, QUrl(u"bilder/bil.png"_s));
    // The bytes decode to the 8 by 8 picture saved above, so the relative address was resolved
    // against the page's folder.
    EXPECT_EQ(QImage::fromData(image.toByteArray()).size(), QSize(8, 8));
    EXPECT_TRUE(desktop.urls.isEmpty()) << "the page is not handed to the desktop";

    {
        // The command now finds no page. The message takes the page's place in the window that is
        // already open and names the path in the working folder.
        WorkingFolder folder(withoutHelp.path());
        w.form.MenuItem22->trigger();
    }
    EXPECT_EQ(w.form.helpWindow(), window) << "one help window";
    const QString text = window->browser->toPlainText();
    EXPECT_TRUE(text.contains(u"Hjälpsidan saknas"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir(withoutHelp.path()).filePath(u"Kurvlek.html"_s)))
        << text.toStdString();
    EXPECT_TRUE(w.prompter.asked.isEmpty()) << "no box";
}

TEST(OwnerDialog, OkNeedsBothFieldsAndCancelAlwaysEnds)
{
    struct Case
    {
        const char *name;
        const char *password;
        bool ok; // press "Ok" (else "Avbryt")
        int result;
        // Needed beside the result: Rejected is 0 as well, so the result alone cannot tell a
        // refused "Ok" from "Avbryt".
        bool open;
    };
    const Case cases[] = {
        {"", "", true, 0, true},
        {"Anna", "", true, 0, true},
        {"", "hemligt", true, 0, true},
        {"Anna", "hemligt", true, QDialog::Accepted, false},
        {"Anna", "hemligt", false, QDialog::Rejected, false},
        {"", "", false, QDialog::Rejected, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + (c.ok ? " Ok" : " Avbryt"));
        Window w;
        TForm2 &d = *w.form2;
        EXPECT_EQ(d.Edit2->echoMode(), QLineEdit::Password);
        // Starts from a known result, so Accepted can come only from the click below.
        d.setResult(0);
        d.show();
        // The focus starts on the password field, so finding it on Edit1 afterwards shows that the
        // refused "Ok" moved it.
        d.Edit2->setFocus();
        d.Edit1->setText(QString::fromUtf8(c.name));
        d.Edit2->setText(QString::fromUtf8(c.password));
        (c.ok ? d.Button1 : d.Button2)->click();
        EXPECT_EQ(d.result(), c.result);
        EXPECT_EQ(d.isVisible(), c.open);
        if (c.open) {
            // The focus goes to the first field even when only the password is missing.
            EXPECT_EQ(d.focusWidget(), d.Edit1);
        }
    }
}

TEST(FileDialogs, ANameTypedWithoutASuffixIsTheKurvleksfil)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The open dialog accepts only a file that exists. The save round meets the same file, so
    // there the name is already taken.
    const QString elev = folder.filePath(u"elev.kvl"_s);
    QFile file(elev);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString filter = u"Kurvleksfiler (*.kvl)"_s;

    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QtPrompter prompter;
        bool answered = false;
        // Runs in the dialog's own event loop: "elev" typed as the name, then its accept button.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // Any other modal widget is closed, since the call that waits for it would not return
            // otherwise.
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                if (modal)
                    modal->close();
                return;
            }
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A
            // native dialog has no such child, so `answered` would stay false.
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (name && buttons) {
                QTest::keyClicks(name, u"elev"_s);
                buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open)->click();
                // An accepted dialog hides itself. One still on view has refused the name, and the
                // reject() below ends its event loop.
                answered = !dialog->isVisible();
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        // Only the save call is given the suffix; the open call has just the filter to go by. Both
        // must turn "elev" into the path of elev.kvl.
        const QString chosen =
            save ? prompter.saveFileName(nullptr, u"Spara kurvleksfil"_s, folder.path(), filter,
                                         u"kvl"_s)
                 : prompter.openFileName(nullptr, u"Öppna kurvleksfiler"_s, folder.path(), filter);
        EXPECT_TRUE(answered);
        EXPECT_EQ(chosen, elev);
    }
}

TEST(FileDialogs, SizesAndDatesInTheProgramsLocaleWhateverTheSystemsIs)
{
    // A QLocale made without arguments copies the current default, which is kept here to be put
    // back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(u"elev.kvl"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bytes give the size column a known text and let the wait below tell a file that has been
    // read from one whose size is still 0.
    file.write("ab");
    file.close();

    QtPrompter prompter;
    QString size;
    QString date;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        // The dialog's lists show this model, so the texts are read through it and not from the
        // file system model underneath.
        QAbstractItemModel *shown = dialog->proxyModel();
        auto *files = dialog->findChild<QFileSystemModel *>();
        if (shown && files) {
            // The folder is read in the background.
            const bool read = QTest::qWaitFor([&] {
                // A valid index is not enough, since the entry may be there before its size is
                // known.
                return files->index(file.fileName()).isValid() &&
                       files->size(files->index(file.fileName())) == 2;
            });
            EXPECT_TRUE(read) << "the folder was not read";
            const auto *proxy = qobject_cast<QAbstractProxyModel *>(shown);
            // Translates the file's place in the file system model to the row on view; there
            // column 1 is the size and column 3 the date of the last change.
            const QModelIndex row = proxy->mapFromSource(files->index(file.fileName()));
            size = row.siblingAtColumn(1).data().toString();
            date = row.siblingAtColumn(3).data().toString();
        }
        dialog->reject();
    });
    prompter.openFileName(nullptr, u"Öppna kurvleksfiler"_s, folder.path(),
                          u"Kurvleksfiler (*.kvl)"_s);
    const QDateTime modified = QFileInfo(file.fileName()).lastModified();
    // The checks below name their locale themselves, so the default can be put back before them.
    QLocale::setDefault(before);
    EXPECT_EQ(size, u"2 byte"_s);
    EXPECT_EQ(date,
              QLocale(QLocale::Swedish, QLocale::Sweden).toString(modified, QLocale::ShortFormat));
    // Checks the form by itself: the comparison above would still hold if Qt's short Swedish
    // format changed, since both sides would change alike.
    EXPECT_TRUE(
        QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"_s).match(date).hasMatch())
        << date.toStdString();
}

TEST(PopupMenu, ShowsItsItemsWhereAskedAndTellsTheChoice)
{
    const QStringList items{u"Lägg till som instruktioner"_s, u"Något annat"_s};
    // The size is worked out before any menu exists, and the menu must then take up exactly this
    // rectangle.
    const QRect where(QPoint(200, 150), Prompter::popupMenuSize(nullptr, items));
    struct Case
    {
        int downs; ///< Down presses before Enter; -1: closed with Escape
        std::optional<int> chosen;
    };
    // The first Down goes from no choice to the first item, so one press gives index 0 and two
    // give index 1.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{-1, std::nullopt}}) {
        SCOPED_TRACE(c.downs);
        QtPrompter prompter;
        int modals = 0;
        prompter.beforeModal = [&] { ++modals; };
        QRect shownAt;
        QStringList shown;
        // Runs in the menu's own event loop.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu";
                return;
            }
            shownAt = menu->geometry();
            for (const QAction *item : menu->actions())
                shown << item->text();
            // With -1 the loop does not run, and Escape is the only key sent.
            for (int k = 0; k < c.downs; ++k)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, c.downs < 0 ? Qt::Key_Escape : Qt::Key_Return);
        });
        EXPECT_EQ(prompter.popupMenu(nullptr, where, items), c.chosen);
        EXPECT_EQ(shownAt, where);
        EXPECT_EQ(shown, items);
        EXPECT_EQ(modals, 1) << "a question like every other";
    }
}

TEST(Help, PicturesAreMadeSmallerToFitTheWindowNeverLarger)
{
    HelpWindow window;
    window.resize(900, 600);
    window.show();
    // The real page from the source tree; the sizes of its pictures are read from the files beside
    // it.
    window.showPage(QStringLiteral(KURVLEK_SOURCE_DIR "/docs/Kurvlek.html"));

    /// Every picture of the page: its shown width and height and its own size.
    const auto pictures = [&] {
        struct Shown
        {
            double width, height;
            QSize own;
        };
        QList<Shown> out;
        QTextDocument *doc = window.browser->document();
        // Goes through each fragment of each text block. A picture is a fragment with an image
        // format, whose width and height are those it is shown with.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QTextImageFormat image = format.toImageFormat();
                const QString file = QStringLiteral(KURVLEK_SOURCE_DIR "/docs/") + image.name();
                out.append({image.width(), image.height(), QImage(file).size()});
            }
        }
        return out;
    };

    // The same window goes from narrow to wide, so pictures shrunk in the first round must grow
    // back in the second.
    for (const int width : {420, 1800}) {
        SCOPED_TRACE(width);
        window.resize(width, 600);
        // Lets the resize be handled before the formats are read.
        QCoreApplication::processEvents();
        // The viewport is the area the page is drawn in, without frame and scroll bar.
        const int room = window.browser->viewport()->width();
        const auto shown = pictures();
        ASSERT_FALSE(shown.isEmpty());
        for (const auto &p : shown) {
            // A file that cannot be read has an empty size; stopping here keeps the ratio below
            // from dividing by zero.
            ASSERT_FALSE(p.own.isEmpty());
            EXPECT_LE(p.width, room);
            EXPECT_LE(p.width, p.own.width()) << "never larger than the picture";
            // The proportions are kept: a picture of 800 by 400 shown 400 wide must be 200 high,
            // 0.5 both times.
            EXPECT_NEAR(p.height / p.width, double(p.own.height()) / p.own.width(), 0.01);
            // The 60 leaves a margin where either result is accepted. With a room of 400 a picture
            // 330 wide must keep its size, while one of 350 may be made smaller.
            if (p.own.width() < room - 60) {
                EXPECT_EQ(p.width, p.own.width()) << "a picture that fits keeps its size";
            }
        }
    }
}

#include "dialogs_test.moc"
