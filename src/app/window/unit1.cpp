/*
 * Builds the main window and its controls in a fixed order, wires their signals to the handlers,
 * and afterwards keeps layout, title and shutdown in step. The constructor makes panels, menus,
 * timers, run session, file flow, course and hints, then connects and lays them out and ends with
 * FormCreate, which loads the start settings; setDialogs hands in the dialogs later. A resize of
 * clientArea arrives through eventFilter, where alignControls places the panels before FormResize
 * puts the truck back. The title is the source of the current track: showTrack writes it and
 * changeEvent reads track_ from it. Both ways out, MenuItem5Click and closeEvent, stop the run and
 * abandon the clock.
 */
#include "app/window/unit1.h"
#include "app/document/fileflow.h"
#include "app/document/pupildocument.h"

#include "app/aids/runaids.h"
#include "app/course/courseplayer.h"
#include "app/dialogs/prompter.h"
#include "app/dialogs/unit2.h"
#include "app/dialogs/unit4.h"
#include "app/editing/listeditor.h"
#include "app/session/runsession.h"
#include "app/session/windowstage.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/clicklabel.h"
#include "app/widgets/entercombobox.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/linecontrols.h"
#include "app/widgets/lines.h"
#include "app/tracks/hintladder.h"
#include "app/widgets/trackhint.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/widgets/valuefield.h"
#include "app/widgets/wheelguard.h"
#include "app/window/instructioncolumn.h"
#include "app/window/printing.h"
#include "app/window/uifont.h"
#include "core/engine/probes.h"
#include "core/program/instruction.h"
#include "core/program/solutions.h"
#include "core/track/catalogue.h"
#include "core/track/datafolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QWindow>
#include <algorithm>
#include <array>

namespace {

// The designed client area is 1024 × 580; Panel2 fills its height above the 3-pixel strip, and
// ListBox1 keeps the distance to Panel2's bottom edge that it has there.
constexpr int panel2Width = 443;
constexpr int panel1Height = 3;
// 580 - 3 = 577, so listBottomGap below becomes 577 - 81 - 464 = 32. alignControls keeps those 32
// pixels under the list at whatever height Panel2 gets.
constexpr int designPanel2Height = 580 - panel1Height;
constexpr int listTop = 81;
constexpr int listDesignHeight = 464;
constexpr int listBottomGap = designPanel2Height - listTop - listDesignHeight;

// `pixels` is the height of a whole text line, not the em size: ofHeight steps down from it until
// a line fits, so pixelFont(font(), 19) usually ends at a font size below 19.
QFont pixelFont(const QFont &base, int pixels, bool bold = false)
{
    return uifont::ofHeight(base, pixels, bold);
}

// Works on a copy of the widget's own palette and replaces the WindowText role only, so the other
// colours stay as they were.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

QPushButton *button(const QString &text, QWidget *parent, int left, int top, int width, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(left, top, width, height);
    return b;
}

// The size is taken from the font the label has now. A caller that sets another font or text
// afterwards has to call adjustSize again, as buildTrackArea does, or the text is cut off.
QLabel *label(const QString &text, QWidget *parent, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

// The order of the steps matters. The resources are registered before an icon or picture is read,
// document_ exists before buildMenu connects the edit menu to its histories, and connectHandlers
// runs when the controls it names have been made. The first layout is called by hand, because the
// filter on clientArea is installed too late to see earlier resizes.
TForm1::TForm1(Clock &theClock, Prompter &thePrompter, QWidget *parent)
    : QMainWindow(parent), clock_(theClock), prompter_(thePrompter)
{
    // The pictures live in the static library; nothing else would pull them into the program.
    Q_INIT_RESOURCE(kurvlek);
    // ownShown_ and course_ are still null here, so the window gets the plain title.
    showTrack(std::nullopt);
    setWindowIcon(applicationIcon());
    resize(1024, 600);
    setMinimumSize(800, 600);

    clientArea = new QWidget(this);
    setCentralWidget(clientArea);
    // Creation order is stacking order: the track view lowest, Panel5 on top of everything.
    trackView = new TrackView(clientArea);
    bana = &trackView->bana();
    Bil = &trackView->Bil();
    Krock = &trackView->Krock();
    Bom1 = &trackView->Bom1();
    bom2 = &trackView->bom2();
    trackHint = new TrackHint(trackView);
    document_ = std::make_unique<PupilDocument>(state_);
    buildInstructionPanel();
    buildTrackArea();
    buildHiddenControls();
    buildMenu();
    buildAids();

    Bom1timer = clock_.addTimer(250, [this] { bom1timerTimer(); });
    Bom2timer = clock_.addTimer(250, [this] { Bom2timerTimer(); });
    Showtimer = clock_.addTimer(1000, [this] { ShowtimerTimer(); });
    buildRunSession();
    buildFileFlow();
    buildCoursePlay();
    buildHints();
    wirePrinting(*this);

    connectHandlers();
    clientArea->installEventFilter(this);
    alignControls();
    nameControls();
    wheelguard::guard(this);
    // Comes last because it already uses the document, the hints and the refresh of the controls.
    FormCreate();
}

// Defaulted here and not in the header: the unique_ptr members point to classes the header only
// declares, and deleting them needs the full definitions included above.
TForm1::~TForm1() = default;

// Call after construction: it uses the file flow and the settings the constructor made ready.
// Form2 and Form4 may be null; their parts are then skipped, and without Form4 speedFactor stays
// at 1.
void TForm1::setDialogs(TForm2 *form2, TForm3 *form3, TForm4 *form4)
{
    Form2 = form2;
    fileFlow_->setOwnerDialog(form2);
    if (Form2)
        Form2->prompter = &prompter_;
    Form3 = form3;
    Form4 = form4;
    if (Form4) {
        wheelguard::guard(Form4);
        // FormCreate read the settings before the dialog existed, so the stored speed reaches the
        // slider only here. A locked speed is still shown, but the slider cannot be moved.
        Form4->TrackBar1->setValue(settings.speed);
        Form4->TrackBar1->setEnabled(!settings.speedLocked);
    }
    nameDialogControls();
}

// Builds the panel at its designed coordinates. ComboBox2 and SpinEdit1 take the same rectangle,
// since a command has either an angle or a number; SpinEdit1 starts hidden.
void TForm1::buildInstructionPanel()
{
    Panel1 = new BevelPanel(clientArea);

    Panel2 = new BevelPanel(clientArea);
    Panel2->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, 3);
    Panel2->setSingleBorder(true);

    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setGeometry(32, 24, 193, 33);
    ComboBox1->setFont(pixelFont(font(), 19));

    auto *angleBox = new EnterComboBox(Panel2);
    // Enter on the angle adds the line, as Enter in the value field does.
    connect(angleBox, &EnterComboBox::entered, this, [this] { listEditor_->angleEntered(); });
    ComboBox2 = angleBox;
    ComboBox2->setGeometry(256, 24, 144, 33);
    ComboBox2->setFont(pixelFont(font(), 19));
    SpinEdit1 = new ValueField(Panel2);
    // The boxes must have their items, geometry and font before fitItems, which measures each item
    // against the width of the text field and shrinks the font until the widest one fits.
    LineControls{ComboBox1, ComboBox2, SpinEdit1}.fill();
    uifont::fitItems(ComboBox1);
    uifont::fitItems(ComboBox2);

    SpinEdit1->setGeometry(256, 24, 144, 33);
    SpinEdit1->setFont(pixelFont(font(), 19));
    SpinEdit1->setRange(0, 20000);
    SpinEdit1->hide();

    Label2 = label(QString(), Panel2, 259, 61);
    Label2->hide();

    Add1 = button(QStringLiteral("  Lägg till"), Panel2, 275, 81, 125, 47);
    Add1->setIcon(QIcon(QStringLiteral(":/Add.png")));
    Add1->setIconSize(QSize(32, 32));
    Add1->setFont(pixelFont(font(), 15));
    Add1->setEnabled(false);

    ListBox1 = new LineListBox(Panel2);
    ListBox1->setGeometry(32, listTop, 225, listDesignHeight);
    uifont::setListRows(ListBox1, 15, 22);
    // Needs the controls and the list to exist already. The window is its parent and deletes it,
    // so listEditor_ is a plain pointer. Each edit comes back through `edited` with the name of
    // the step and the list as it was before, which listChanged turns into one step of the
    // history.
    listEditor_ =
        new ListEditor({ComboBox1, ComboBox2, SpinEdit1}, ListBox1, Add1, prompter_, this);
    connect(listEditor_, &ListEditor::edited, this,
            [this](const QString &step, const ListState &before) { listChanged(step, before); });

    // The rectangles of these six buttons and of BitBtn1 last only until alignControls runs, which
    // takes them from instructioncolumn::place. A lasting change of their position belongs there
    // and not here. Add1 above is not moved by alignControls.
    Button1 = button(QStringLiteral("Radera instruktion"), Panel2, 275, 145, 128, 30);
    Button2 = button(QStringLiteral("Flytta uppåt"), Panel2, 275, 184, 128, 30);
    Button3 = button(QStringLiteral("Flytta nedåt"), Panel2, 275, 224, 128, 30);
    Add2 = button(QStringLiteral("Uppdatera"), Panel2, 275, 264, 128, 32);
    Add2->setEnabled(false);
    Button8 = button(QStringLiteral("Infoga"), Panel2, 275, 304, 128, 30);
    Button4 = button(QStringLiteral("Töm listan"), Panel2, 275, 344, 128, 30);

    BitBtn1 = button(QStringLiteral("Kör kurvlek"), Panel2, 275, 424, 125, 121);
    BitBtn1->setIcon(QIcon(QStringLiteral(":/Run.png")));
    BitBtn1->setIconSize(QSize(32, 32));
    buildStepControls();

    // The cover of the list during a demonstration; FormActivate lays it over ListBox1.
    Panel3 = new BevelPanel(Panel2);
    Label1 = label(QStringLiteral("Kör igenom banan åt dig"), Panel3, 32, 74);
    Panel3->hide();
}

// Makes the star panel, the congratulations panel and the pictures, hidden until something calls
// for them. Neither panel gets its final place here: resizeTrackArea centres Panel5 and stretches
// starpanel over the track area.
void TForm1::buildTrackArea()
{
    starpanel = new BevelPanel(clientArea);
    starpanel->setColor(QColor(0, 0, 255));
    starpanel->setCursor(Qt::PointingHandCursor);
    starpanel->setToolTip(QStringLiteral("Klicka här"));
    starpanel->setKeyClicks(true);
    Label8 = new ClickLabel(QStringLiteral("Du har inga stjärnor"), starpanel);
    Label8->setFont(pixelFont(font(), 32));
    setTextColor(Label8, QColor(255, 255, 0));
    Label8->move(40, 32);
    Label8->adjustSize();
    starpanel->hide();

    Panel5 = new BevelPanel(clientArea);
    Panel5->resize(419, 352);
    Panel5->setColor(QColor(192, 192, 192));
    Panel5->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, 3);
    Panel5->setSingleBorder(true);

    Starpic = new QLabel(Panel5);
    Starpic->move(69, 24);
    Starpic->setPixmap(QPixmap(QStringLiteral(":/Starpic.jpg")));
    Starpic->adjustSize();

    // A shadowed caption: the grey text lies under the white one, two pixels to the right.
    const QString grattis = QStringLiteral("GRATTIS, DU KLARADE DET!");
    // The grey copy is made first because a later sibling is stacked above an earlier one; made
    // the other way round, the shadow would cover the white text.
    Label4 = label(grattis, Panel5, 69, 138);
    Label4->setFont(pixelFont(font(), 21, true));
    setTextColor(Label4, QColor(128, 128, 128));
    Label4->adjustSize();
    Label3 = label(grattis, Panel5, 67, 136);
    Label3->setFont(pixelFont(font(), 21, true));
    setTextColor(Label3, Qt::white);
    Label3->adjustSize();
    // Designed centred in the panel: keep it centred whatever width this font gives the text,
    // with the grey copy two pixels lower and to the right as its shadow.
    Label3->move(Panel5->width() / 2 - Label3->width() / 2, 136);
    // Follows Label3 so that the shadow keeps its offset for each text width. Panel5 is 419 wide,
    // so a caption of 300 pixels puts Label3 at 209 - 150 = 59 and this label at 61.
    Label4->move(Label3->x() + 2, 138);

    Label5 = label(QStringLiteral("Du gjorde det på X förök"), Panel5, 104, 176);
    Label6 = label(QStringLiteral("Du kraschade Y gånger"), Panel5, 110, 204);
    Label7 = label(QStringLiteral("DU HAR LÅST UPP NÄSTA BANA"), Panel5, 79, 232);
    // label() sized these texts for the default font, so each is measured again after it gets the
    // larger one.
    for (QLabel *l : {Label5, Label6, Label7}) {
        l->setFont(pixelFont(font(), 19));
        l->adjustSize();
    }
    setTextColor(Label7, QColor(0, 128, 0));

    Button6 = button(QStringLiteral("Stäng"), Panel5, 6, 268, 403, 34);
    Button9 = button(QStringLiteral("Försök igen med denna bana"), Panel5, 6, 304, 403, 34);
    Panel5->hide();

    // Before any track: no track picture, the built-in pictures loaded and hidden.
    Bil->setPicture(QImage(QStringLiteral(":/Bil.png")));
    Bil->hide();
    const QImage krock(QStringLiteral(":/Krock.png"));
    Krock->setPicture(krock);
    Krock->resize(krock.width(), krock.height());
    Krock->hide();
    const QImage bom(QStringLiteral(":/Bom.png"));
    Bom1->setPicture(bom);
    Bom1->hide();
    bom2->setPicture(bom);
    bom2->hide();
}

void TForm1::buildHiddenControls()
{
    Memo1 = new QPlainTextEdit(clientArea);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(probes::memoLines().join(QLatin1Char('\n')));
    Memo1->hide();

    // Track n is stored at index n, as sample(n) reads it. Index 0 stays an empty list.
    for (int n = 1; n <= catalogue::trackCount; ++n)
        samples_[static_cast<size_t>(n)] = solutions::forTrack(n);

    Label9 = new ClickLabel(QStringLiteral("stjärnklick"), clientArea);
    Label9->hide();
}

// Menus stand on the bar in the order they are added here. The items get their handlers later, in
// connectHandlers, except those of the edit menu, which buildEditMenu connects itself.
void TForm1::buildMenu()
{
    MainMenu1 = menuBar();

    // Every menu and item has a mnemonic of its own in its menu (Alt+A opens "Arkiv").
    MenuItem1 = MainMenu1->addMenu(QStringLiteral("&Arkiv"));
    MenuItem23 = MenuItem1->addAction(QStringLiteral("&Visa mina stjärnor"));
    MenuItem4 = MenuItem1->addMenu(QStringLiteral("Väl&j övning"));
    MenuItem6 = MenuItem4->addAction(QStringLiteral("Bana&1"));
    // Addresses of the members, so that the loop can create the nine actions and store each in its
    // own member. The order must follow the track numbers 2 to 10, because the position gives the
    // number.
    std::array<QAction **, 9> laterTracks{&MenuItem7,  &MenuItem8,  &MenuItem9,
                                          &MenuItem10, &MenuItem11, &MenuItem12,
                                          &MenuItem13, &MenuItem14, &MenuItem15};
    for (size_t i = 0; i < laterTracks.size(); ++i) {
        // "Bana &2" … "Bana &9", "Bana 1&0": the last digit.
        const QString number = QString::number(i + 2);
        // For i = 0 the number is "2": chopped(1) leaves nothing and the text is "Bana &2". For i
        // = 8 it is "10", which splits into "1" and "0" and gives "Bana 1&0", so that its mnemonic
        // does not collide with that of Bana1.
        QAction *item = MenuItem4->addAction(QStringLiteral("Bana ") + number.chopped(1) +
                                             QLatin1Char('&') + number.right(1));
        item->setEnabled(false);
        *laterTracks[i] = item;
    }
    MenuItem20 = MenuItem1->addAction(QStringLiteral("&Spara"));
    MenuItem20->setEnabled(false);
    MenuItem21 = MenuItem1->addAction(QStringLiteral("&Öppna"));
    classOverviewItem = MenuItem1->addAction(QStringLiteral("K&lassöversikt…"));
    MenuItem5 = MenuItem1->addAction(QStringLiteral("&Avsluta"));

    // Called between the two addMenu calls so that "Redigera" stands right after "Arkiv".
    // document_ must exist by now.
    buildEditMenu();
    MenuItem2 = MainMenu1->addMenu(QStringLiteral("&Inställningar"));
    MenuItem18 = MenuItem2->addAction(QStringLiteral("&Spelläge (lås upp banor med stjärnor)"));
    MenuItem18->setCheckable(true);
    MenuItem18->setChecked(true);
    MenuItem24 = MenuItem2->addAction(QStringLiteral("Ställ in bilens &fart..."));

    MenuItem3 = MainMenu1->addMenu(QStringLiteral("&Hjälp"));
    MenuItem17 = MenuItem3->addAction(QStringLiteral("&Om Kurvlek"));
    MenuItem22 = MenuItem3->addAction(QStringLiteral("&Hjälp"));
    MenuItem22->setShortcut(QKeySequence(Qt::Key_F1));

    MenuItem19 = MainMenu1->addAction(QStringLiteral("&Kör igenom"));
    MenuItem19->setEnabled(false);
}

// Joins each control to its handler, once, at the end of construction. A second call would double
// the connections, and each click would then run its handler twice.
void TForm1::connectHandlers()
{
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    // Only the user's choice refreshes, as with the command box; a value set by the program
    // (the line click, the reset after an edit) refreshes through the numeric field alone.
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::Checkbutts);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm1::Checkbutts);
    connect(SpinEdit1, &ValueField::validityChanged, this, &TForm1::Checkbutts);
    connect(SpinEdit1, &ValueField::entered, this, &TForm1::SpinEdit1Enter);
    connect(Add1, &QPushButton::clicked, this, &TForm1::Add1Click);
    connect(Add2, &QPushButton::clicked, this, &TForm1::Add2Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ListBox1, &LineListBox::userClicked, this, &TForm1::ListBox1Click);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // The ten items share one handler, which learns from the item passed along which track was
    // chosen. trackItem gives nullptr above 10, so a larger trackCount would need more items
    // first.
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        QAction *item = trackItem(n);
        connect(item, &QAction::triggered, this, [this, item] { MenuItem4Click(item); });
    }
    connect(MenuItem19, &QAction::triggered, this, &TForm1::MenuItem16Click);
    // `triggered` is sent for the user's choice but not by setChecked, so code that sets the check
    // mark does not run the handler.
    connect(MenuItem18, &QAction::triggered, this, &TForm1::MenuItem18Click);
    connect(MenuItem23, &QAction::triggered, this, &TForm1::MenuItem23Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    // The left button drags the track, the right one measures with the ruler.
    connect(trackView, &TrackView::banaPressed, this, [this](QPoint p, Qt::MouseButton button) {
        // Every button other than the right one goes to banaMouseDown, the middle one included;
        // the release below divides them the same way, so a press and its release reach the same
        // pair of handlers.
        if (button == Qt::RightButton)
            rulerPress(p);
        else
            banaMouseDown(p);
    });
    // A move does not tell which button is down, so both the ruler and the drag hear of it, and
    // each has to know from its own press whether it is active.
    connect(trackView, &TrackView::banaMoved, this, [this](QPoint p) {
        rulerMove(p);
        banaMouseMove(p);
    });
    // The position is handed on for the left button only. Another button still ends the drag, but
    // with nullopt, so it cannot count as a click that picks a line of the trail.
    connect(trackView, &TrackView::banaReleased, this, [this](QPoint p, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            rulerRelease(p);
        else
            banaMouseUp(button == Qt::LeftButton ? std::optional(p) : std::nullopt);
    });

    connect(MenuItem5, &QAction::triggered, this, &TForm1::MenuItem5Click);
    connect(MenuItem20, &QAction::triggered, this, &TForm1::MenuItem20Click);
    connect(MenuItem21, &QAction::triggered, this, &TForm1::MenuItem21Click);
    connect(classOverviewItem, &QAction::triggered, this, &TForm1::classOverviewClick);
    connect(MenuItem17, &QAction::triggered, this, &TForm1::MenuItem17Click);
    connect(MenuItem22, &QAction::triggered, this, &TForm1::MenuItem22Click);
    connect(MenuItem24, &QAction::triggered, this, &TForm1::MenuItem24Click);
}

// Sets the state the program starts from. The settings must be loaded before the hints, game mode
// and the folder for program files are set from them, and CHANGESAVED must be right before
// Checkbutts.
void TForm1::FormCreate()
{
    move(0, 0);
    setWindowState(windowState() | Qt::WindowMaximized);
    state_.ADIR = QDir::currentPath();
    // Later paths are made by plain joining, so ADIR has to end in a slash: "/home/elev" becomes
    // "/home/elev/", while the root "/" already ends in one and is kept.
    if (!state_.ADIR.endsWith(QLatin1Char('/')))
        state_.ADIR += QLatin1Char('/');
    // "data/" under the working folder, or else the pictures installed with the program.
    const datafolder::Lookup pictures =
        datafolder::find(state_.ADIR, QCoreApplication::applicationDirPath());
    // When no folder was found, BDIR still names "data/" under the working folder, so it is never
    // empty. The places searched are kept in dataLookedIn.
    state_.BDIR =
        pictures.folder.isEmpty() ? state_.ADIR + QStringLiteral("data/") : pictures.folder;
    dataLookedIn = pictures.lookedIn;
    settings = startsettings::load();
    hints().setAllowed(settings.hints);
    startGameMode();
    // Set by hand because the document reports only changes of its modified state, and none has
    // happened yet.
    state_.CHANGESAVED = !document_->modified();
    Checkbutts();
    state_.REACHED = 0;
    state_.ALLSTARS = 0;
    state_.LOADSTART = false;
    // The class folder from the settings is used when there is one, otherwise the user's home
    // folder. Both file dialogs below start there, so this must come before them.
    state_.SKRIVDIR = settings.classFolder.isEmpty() ? QDir::homePath() : settings.classFolder;
    OpenDialog1 = {QStringLiteral("Öppna kurvleksfiler"), QStringLiteral("Kurvleksfiler (*.kvl)"),
                   QStringLiteral("kvl"), state_.SKRIVDIR};
    SaveDialog1 = {QStringLiteral("Spara kurvleksfil"), QStringLiteral("Kurvleksfiler (*.kvl)"),
                   QStringLiteral("kvl"), state_.SKRIVDIR};
    state_.work = Workspace{};
}

// Runs when the window becomes active and after each resize of the track area, so the cover and
// the star panel follow the current geometry even while hidden.
void TForm1::FormActivate()
{
    const QRect list = ListBox1->geometry();
    // The cover reaches two pixels past the list at the left, top and right and ends level with it
    // at the bottom. A list at (32, 81) of 225 × 464 gives a cover at (30, 79) of 229 × 466, and
    // both end at y = 545.
    Panel3->setGeometry(list.x() - 2, list.y() - 2, list.width() + 4, list.height() + 2);
    starpanel->resize(clientArea->width() - Panel2->width(),
                      clientArea->height() - Panel1->height());
}

void TForm1::FormResize()
{
    resizeTrackArea(true);
}

// Takes the sizes of Panel1 and Panel2 as they are, so alignControls has to run first. It centres
// Panel5, stretches the star panel, puts the truck back at PX, PY and lays the list's cover again.
void TForm1::resizeTrackArea(bool testTruck)
{
    Panel5->move(clientArea->width() / 2 - Panel5->width() / 2,
                 clientArea->height() / 2 - Panel5->height() / 2);
    starpanel->resize(clientArea->width() - Panel2->width(),
                      clientArea->height() - Panel1->height());
    // The session is null until buildRunSession has made it; before that there is no truck to
    // place.
    if (session_) {
        // Before the first track choice there is nothing to test the truck against. During a
        // run the runner alone tests it, and a strip that grows or shrinks with the sentence is
        // the program's own doing: neither may test the truck where it stands, or a view
        // setting would count crashes and end runs.
        if (testTruck && currentTrack() && !running())
            carpos(state_.PX, state_.PY);
        else
            session_->runner().placeOnly(state_.PX, state_.PY);
        // Whether the track picture is larger than the area, and so can be dragged, may change
        // with the size of the window.
        setTrackCursor();
    }
    FormActivate();
}

// Splits the client area. At the designed 1024 × 580 with a strip of 3, Panel1 lies at (0, 577),
// Panel2 covers x from 581 to the right edge at height 577, the track view gets 581 × 577, and the
// list gets 577 - 81 - 32 = 464. It moves nothing on the track; resizeTrackArea does that
// afterwards.
void TForm1::alignControls()
{
    const int w = clientArea->width();
    const int h = clientArea->height();
    // The strip grows with what the aids show and depends on whether a track is on view. Without
    // aids it has its plain 3 pixels.
    const int strip = aids_ ? aids_->stripHeight(currentTrack().has_value(), stripRoom()) : 3;
    Panel1->setGeometry(0, h - strip, w, strip);
    Panel2->setGeometry(w - panel2Width, 0, panel2Width, h - strip);
    trackView->setGeometry(0, 0, w - panel2Width, h - strip);
    if (aids_)
        aids_->placeStrip(currentTrack().has_value(), stripRoom());
    // Below a panel height of 113 (81 above the list and 32 under it) the difference would be
    // negative, so it stops at 0.
    ListBox1->resize(ListBox1->width(),
                     std::max(0, Panel2->height() - ListBox1->y() - listBottomGap));
    const instructioncolumn::Placement column = instructioncolumn::place(Panel2->height());
    // The order must be that of column.editButtons, from top to bottom: rectangle i goes to button
    // i.
    const std::array<QPushButton *, instructioncolumn::editButtonCount> edits{
        Button1, Button2, Button3, Add2, Button8, Button4};
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i]->setGeometry(column.editButtons[i]);
    BitBtn1->setGeometry(column.run);
    // May still be null when the layout runs, so it is placed only once it has been made.
    if (hintButton)
        hintButton->setGeometry(column.hint);
    placeStepControls();
}

void TForm1::MenuItem5Click()
{
    // A run waiting inside DELAY must not hold the program: every wait returns at once and
    // the run stops.
    clock_.abandon();
    stopRun();
    // Leaves the event loop without closing the window: closing would ask about unsaved work.
    QCoreApplication::exit(0);
}

void TForm1::DELAY(int MS)
{
    session_->stage().DELAY(MS);
}

// Form4 arrives only with setDialogs; until then, or without it, the factor is 1.
int TForm1::speedFactor() const
{
    return Form4 ? Form4->TrackBar1->value() : 1;
}

int TForm1::selectedLine() const
{
    return lines::selected(ListBox1);
}

void TForm1::selectLine(int index)
{
    lines::select(ListBox1, index);
}

QAction *TForm1::trackItem(int n) const
{
    const std::array<QAction *, 10> all{MenuItem6,  MenuItem7,  MenuItem8,  MenuItem9,  MenuItem10,
                                        MenuItem11, MenuItem12, MenuItem13, MenuItem14, MenuItem15};
    return n >= 1 && n <= 10 ? all[static_cast<size_t>(n - 1)] : nullptr;
}

// Watches two objects: the platform window for its first exposure, and clientArea for its size. It
// returns the base class's answer and so does not hold back the event itself.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        // One exposure is enough: the check runs once after each time showEvent installs the
        // filter, and later repaints cost nothing.
        windowHandle()->removeEventFilter(this);
        // Not from inside the exposure: the platform window must finish it first.
        QMetaObject::invokeMethod(this, &TForm1::maximizeWithoutWindowManager,
                                  Qt::QueuedConnection);
    }
    if (watched == clientArea && event->type() == QEvent::Resize) {
        // This order is needed because FormResize computes from the panel sizes that alignControls
        // has just set.
        alignControls();
        FormResize();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Chooses the title in this order: the track file on view if its slot is asked for, a catalogue
// track, the open course without a track, the bare program name. Setting the title sends the event
// from which changeEvent sets track_. ownShown_ must therefore be up to date before the call,
// since both places compare with it.
void TForm1::showTrack(std::optional<int> track)
{
    if (track && ownShown_ && *track == ownShown_->slot)
        setWindowTitle(ownShown_->title);
    else if (track)
        setWindowTitle(catalogue::title(*track));
    else if (const Course *course = course_ ? course_->course() : nullptr)
        setWindowTitle(catalogue::plainTitle() + QStringLiteral(" - ") + course->name);
    else
        setWindowTitle(catalogue::plainTitle());
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event is sent when the window loses activation too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    // The title alone names the track, whoever sets it; the number follows it here.
    if (event->type() == QEvent::WindowTitleChange)
        track_ = ownShown_ && windowTitle() == ownShown_->title
                     ? std::optional(ownShown_->slot)
                     : catalogue::trackFromTitle(windowTitle());
}

// A spontaneous show comes from the window system, such as when a minimized window is restored,
// and needs no new check. Installing the same filter again does not make it run twice.
void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window manager maximizes the window before it first appears; the first exposure
    // shows whether one did.
    if (!event->spontaneous() && windowHandle())
        windowHandle()->installEventFilter(this);
}

// Called from the event queue after the first exposure. A window meant to be maximized that has no
// frame and does not fill the available screen is sized by hand.
void TForm1::maximizeWithoutWindowManager()
{
    if (!(windowState() & Qt::WindowMaximized) || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    // A window manager's title bar or border makes frameGeometry larger than geometry. When the
    // two are equal, nothing has decorated the window.
    const bool undecorated = frameGeometry() == geometry();
    if (undecorated && geometry() != available)
        setGeometry(available);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A run goes on while the question is open; "Avbryt", or a save that was cancelled or
    // failed, keeps the window. Otherwise the program ends, also in the middle of a run.
    if (!FormClose()) {
        event->ignore();
        return;
    }
    stopRun();
    // The window can be closed while a run waits inside DELAY further down the call stack.
    // Abandoning the clock makes that wait return, so the run's calls can unwind.
    clock_.abandon();
    event->accept();
    // Asks for the end outright, where Qt by itself quits only when the last window has closed.
    QCoreApplication::quit();
}
