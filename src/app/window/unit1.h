#pragma once

// src/app/window: the window. TForm1 and its handlers (one file per subsystem) and the window as
// the runner's stage. It builds on the rooms beside it (widgets/, dialogs/) and on src/core;
// nothing in those rooms includes the window.

#include "app/window/filedialogsettings.h"
#include "app/window/startclickguard.h"
#include "core/engine/clock.h"
#include "core/engine/runner.h"
#include "core/engine/runrecorder.h"
#include "core/progress/stargallery.h"
#include "core/settings/startsettings.h"
#include "core/state/unitstate.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace programfile {
struct Content;
}
namespace trailpainter {
class LayoutCache;
}

class Announcer;
class BevelPanel;
class ClassView;
class ClickLabel;
class LineListBox;
class Prompter;
class TForm2;
class TForm3;
class TForm4;
class TrackHint;
class HelpWindow;
class TrackPicture;
class Timeline;
class TrailLayer;
class TrackView;
class ValueField;
class WindowAids;
class WindowStage;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

/// The main window. It owns every control, menu and timer of the program and the unit-level
/// variables (`state`), which it hands to the core by reference. The handlers are thin: they
/// read and change that state and the controls, and call the rule units of src/core. They are
/// defined in one file of src/app/window per subsystem, named after it below:
/// the editor in editor.cpp, the refresh in refresh.cpp, help and settings in help.cpp ...
///
/// Controls are public members under their designer names; Qt's parent ownership holds them.
/// Time goes only through `clock`, questions to the user only through `prompter`.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate; the dialogs do not exist yet.
    TForm1(Clock &clock, Prompter &prompter, QWidget *parent = nullptr);
    ~TForm1() override;

    /// The dialogs, created after the main window. Until they are known the speed factor is 1.
    void setDialogs(TForm2 *form2, TForm3 *form3, TForm4 *form4);

    // Names for a screen reader (accessiblenames.cpp).
    void nameControls();
    void nameDialogControls();

    // Start-up, activation, resize and end (unit1.cpp).
    void FormCreate();
    void FormActivate();
    void FormResize();
    /// The closing question; false when the window is to stay open.
    bool FormClose();
    void MenuItem5Click();

    /// Waits MS milliseconds times the speed factor while events go on being handled.
    void DELAY(int MS);
    /// The position of the speed slider of Form4, 1 to 5.
    int speedFactor() const;

    // The instruction list editor (editor.cpp).
    void ComboBox1Change();
    void Add1Click();
    void Add2Click();
    void Button8Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ListBox1Click();
    /// Enter in the value field: adds the line when "  Lägg till" can; a text that is no value
    /// is refused with the field's notice.
    void SpinEdit1Enter();

    // The refresh of enabled states (refresh.cpp).
    void Checkbutts();
    /// During a run: the commands that would change what the run stands on are held back.
    void holdBackDuringRun();

    // About box, help file and speed dialog (help.cpp).
    void MenuItem17Click();
    void MenuItem22Click();
    void MenuItem24Click();

    // Choosing a track and its barriers (trackchoice.cpp). The choice returns
    // whether a track was opened.
    bool MenuItem4Click(QObject *Sender);
    void getbannr();
    void setbannr();
    void setgate1();
    void setgate2();
    void bom1timerTimer();
    void Bom2timerTimer();
    /// The hand cursor over a track picture larger than the track area, else the arrow.
    void setTrackCursor();

    // Dragging the track picture (dragging.cpp), in picture coordinates.
    void banaMouseDown(QPoint picturePos);
    void banaMouseMove(QPoint picturePos);
    /// The end of a press; a left click that did not drag, released at `releasedAt`, may pick
    /// a line of the trail.
    void banaMouseUp(std::optional<QPoint> releasedAt = std::nullopt);

    // Running (run.cpp).
    void BitBtn2Click();
    /// Tells a screen reader how the run that has just ended went (run.cpp).
    void announceOutcome();
    bool setbil();
    void carpos(int XP, int YP);
    /// Places the track picture, the barriers and the truck for a truck centre (follow rule).
    void placeView(int XP, int YP);
    /// Puts the track picture at `track` and the barriers and the truck (centred on XP, YP) on it.
    void placeTrack(QPoint track, int XP, int YP);
    void ShowtimerTimer();
    bool running() const;
    /// Stops a run in progress ("Stoppa", closing, "Avsluta"); a demonstration gives the
    /// pupil's lines back before this returns.
    void stopRun();
    /// The track area: left of Panel2, above Panel1.
    QSize trackArea() const;
    static QString runCaption() { return QStringLiteral("Kör kurvlek"); }

    // What the window shows about a run: the trail, the sentence under the track, the marks in
    // the list (aids.cpp). Each reads the record of the run.
    /// The run the aids show: the one in progress or the last, until a track choice.
    const RunRecord *shownRun() const;
    /// A run has begun: the aids of the last one go.
    void aidsRunStarted();
    /// A line of the run begins.
    void aidsLineStarted(int line);
    /// The truck was placed during a run: the timeline's cursor follows it.
    void aidsFrame();
    /// A run holds between two lines (true) or goes on (false): the timeline replays the run
    /// so far while it holds.
    void aidsHeld(bool holding);
    /// The run has ended and the window has done its part: the aids tell how it went.
    void aidsRunEnded();
    /// A track was chosen: no run is shown.
    void aidsTrackChosen();
    /// What the aids said about the end of the shown run goes: the red line, the sentence.
    void forgetRunEnd();
    /// The list changed: the trail no longer matches it.
    void aidsListChanged();
    /// A click on the track picture where the trail of the shown run may be.
    void trailClicked(QPoint picturePos);
    /// The replay: the truck, the barriers and the running line as they were `ms` into the
    /// shown run, after it or while it is held. It only shows, and touches nothing the runner
    /// reads; endReplay() puts back the truck where the run stands.
    void replayAt(qint64 ms);
    void endReplay();
    bool replaying() const { return replaying_; }
    /// How high the strip at the bottom is: 3 pixels, or room for the sentence and the timeline.
    int stripHeight() const;
    /// The sentence's row: one line, or as many as its text needs at the strip's width.
    int storyHeight() const;
    /// Gives the strip its height and lays out the window after it when it changed.
    void layoutStrip();
    /// What covers the trail, in track-picture coordinates: the truck while it stands still,
    /// the barriers, the crash picture and ring. The trail's labels go beside them.
    QList<QRectF> trailObstacles() const;
    /// Where the trail's labels went at the last paint.
    std::unique_ptr<trailpainter::LayoutCache> trailLabels;
    /// The trail as a kept picture: a frame copies it.
    std::unique_ptr<TrailLayer> trailPicture;
    /// The sentence and the timeline in the strip, at the window's width.
    void placeStripContents();

    // The ruler: a drag on the track with the right button, from anywhere on it, the truck
    // included, measures from the truck (ruler.cpp).
    void rulerPress(QPoint picturePos);
    void rulerMove(QPoint picturePos);
    /// The end of the drag: the small menu that adds the measured lines.
    void rulerRelease(QPoint picturePos);
    /// The pose the ruler measures from: the truck where it stands, or, with a line selected,
    /// where that line leaves it: as the last run's record says, or, for a line that run did
    /// not drive, as a headless drive of the list up to it says.
    Pose rulerPose() const;
    /// Where the ruler's label is drawn, in track-view coordinates; empty without a ruler.
    QRect rulerLabel() const;
    /// The lines the ruler measures now; empty without a measurement.
    QStringList rulerLines() const;
    /// "Lägg till som instruktioner": the lines after the selected line, or at the end.
    void addRulerLines();
    static QString addRulerCaption() { return QStringLiteral("Lägg till som instruktioner"); }
    /// Whether the pupil chose to add the measured lines, given where the small menu goes on the
    /// screen (beside the pointer, clear of the label); empty: the menu asks (tests answer here).
    std::function<bool(const QRect &menu)> rulerMenu;

    // "Var är lastbilen?" (whereabouts.cpp).
    /// Tells where the truck stands, in the strip under the track and to a screen reader: its
    /// heading, the free distances around it, the goal and the log place. Reads the pose and
    /// the mask only: no run, no try, nothing the runner reads changes.
    void whereIsTruckClick();
    /// Says `text` in the strip under the track and to a screen reader.
    void tell(const QString &text);

    // A run one line at a time (stepping.cpp).
    /// "Kör en rad" (F10): starts a run that holds after its first line, runs the next line of
    /// a held run, or holds a whole run after the line in progress.
    void stepClick();
    /// The runner's pause between two lines: holds there when a step was asked for, with
    /// logical time standing still, until the pupil steps on, goes on or stops.
    void holdBefore(int next);
    /// A run is held between two lines.
    bool held() const { return held_; }
    /// Runs when a run holds before line `next` (tests step on from here).
    std::function<void(int next)> heldAt;
    static QString stepCaption() { return QStringLiteral("Kör en rad"); }

    // The demonstration (demonstration.cpp).
    void MenuItem16Click();
    void endDemonstration();
    /// The pupil's own lines back in the list, the cover hidden.
    void giveLinesBack();

    // The congratulations panel (finish.cpp).
    void finishOutcome();
    void Button6Click();
    void Button9Click();

    // The per-track store (workspace.cpp).
    void skrivlista();
    void laeslista();
    /// Game mode is on while MenuItem18 carries its check mark.
    bool gameMode() const;

    // Saving and opening program files (fileio.cpp, with FormClose).
    /// The save; true when the file was written.
    bool MenuItem20Click();
    void MenuItem21Click();
    /// The open of a chosen file, from the owner dialog on: the file named on the command line
    /// goes the same way as one chosen in "Öppna".
    void openProgramFile(const QString &path);
    /// Opens the file named on the command line once the event loop runs, so that the owner
    /// dialog comes over the window already on view.
    void openAtStart(const QString &path);
    /// Runs in a save after the owner check, just before the file is replaced (tests put a
    /// swap of the file here).
    std::function<void()> beforeReplace;

    // The teacher's class overview (classoverview.cpp).
    /// "Klassöversikt…": asks for the class's folder and shows its table in a window of its
    /// own (reused while it is open).
    void classOverviewClick();
    QPointer<ClassView> classView;

    // Game mode (gamemode.cpp).
    void MenuItem18Click();
    /// Game mode as the start settings have it: off opens every track.
    void startGameMode();

    // The star gallery (stars.cpp).
    void MenuItem23Click();
    void Label9Click();
    void starpanelClick();
    /// From the opening of the gallery until it closes.
    bool galleryOpen() const;
    /// Every star is in place: a click, or Escape anywhere in the window, closes the gallery.
    bool galleryClosable() const { return galleryClosable_; }
    /// While the gallery is open: the run button, "Kör igenom" and the track menu are held
    /// back (a run under the blue panel could not be seen). The refresh ends with it.
    void holdBackDuringGallery();
    /// Makes the gallery's chance from the seed that each opening takes from the clock; tests
    /// put in one of their own. Empty: a SeededStarRandom.
    std::function<std::unique_ptr<stargallery::StarRandom>(quint64 seed)> starRandom;

    // The empty track area (trackhint.cpp).
    /// Game mode has hidden a locked track's pictures; a track choice shows them again.
    bool trackHidden() const;
    /// While the track is hidden the run button and "Kör igenom" are held back; the hint shows
    /// while no track is on view.
    void holdBackWhileTrackHidden();

    /// The selected line of ListBox1 (its ItemIndex), -1 when none.
    int selectedLine() const;
    /// Selects a line of ListBox1; -1 clears the selection. Never runs ListBox1Click.
    void selectLine(int index);

    /// The track named by the window title, which alone names it; nothing before any choice.
    std::optional<int> currentTrack() const { return track_; }
    /// The one place the program sets the title: "Kurvlek - bana N", or "Kurvlek" for none.
    void showTrack(std::optional<int> track);

    /// The menu item of track n ("Bana1" MenuItem6 … "Bana 10" MenuItem15), nullptr outside.
    QAction *trackItem(int n) const;

    /// The unit-level variables, shared with the core (the runner, the outcome, the opening of
    /// a track) by reference.
    UnitState state;
    /// What the administrator and the pupil set for the start, read by FormCreate: the speed,
    /// game mode and whether it is locked, the folder of the file dialogs.
    startsettings::Settings settings;
    Clock &clock;
    Prompter &prompter;
    /// The runner, shared with the headless drive, and the window as its stage.
    std::unique_ptr<WindowStage> stage;
    std::unique_ptr<Runner> runner;
    /// The record of the run in progress and of the last run, for the aids.
    RunRecorder recorder;
    /// The window's listener to the runner, for the aids.
    std::unique_ptr<WindowAids> aids;
    /// Keeps the second click of a double click on "Kör kurvlek" from stopping the run.
    StartClickGuard startClick;

    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;
    /// The help window, made at the first F1 (help.cpp).
    HelpWindow *helpWindow = nullptr;

    // Client area: the track area, the instruction panel on the right, the strip at the bottom.
    QWidget *clientArea = nullptr;
    TrackView *trackView = nullptr;
    TrackPicture *bana = nullptr;
    TrackPicture *Bil = nullptr;
    TrackPicture *Krock = nullptr;
    TrackPicture *Bom1 = nullptr;
    TrackPicture *bom2 = nullptr;
    BevelPanel *Panel1 = nullptr;
    BevelPanel *Panel2 = nullptr;
    /// How the last run ended, in one sentence in the strip at the bottom.
    QLabel *storyLabel = nullptr;
    /// What a screen reader is told: how a run ended, where the truck is. Cleared when the list
    /// changes, a run starts or a track is chosen.
    Announcer *announcer = nullptr;
    /// The barriers' rhythm and the run on one time axis, under the sentence.
    Timeline *timeline = nullptr;

    // The instruction panel.
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    ValueField *SpinEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Add1 = nullptr;
    LineListBox *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Add2 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *stepButton = nullptr;     ///< "Kör en rad", under the run button
    QPushButton *stepStopButton = nullptr; ///< "Stoppa", beside it while a run is held
    BevelPanel *Panel3 = nullptr;
    QLabel *Label1 = nullptr;

    // Panels over the track area.
    BevelPanel *starpanel = nullptr;
    ClickLabel *Label8 = nullptr;
    BevelPanel *Panel5 = nullptr;
    TrackHint *trackHint = nullptr;
    QLabel *Starpic = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button9 = nullptr;

    // Hidden controls that are never shown.
    QImage fbana; ///< the collision mask of the current track
    QPlainTextEdit *Memo1 = nullptr;
    /// The pupil's lines while a demonstration drives the sample in the editor.
    QStringList keptLines;
    /// The sample solution of each track, index 1 to 10 (data of the program, never stored).
    std::array<QStringList, 11> samples;
    ClickLabel *Label9 = nullptr;
    /// The star views while the gallery is shown, in the order they appeared; on starpanel.
    std::vector<std::unique_ptr<ClickLabel>> STARIMG;

    // Timers of the one clock, created stopped. Runtimer is the clock's own.
    Clock::TimerId Bom1timer = -1;
    Clock::TimerId Bom2timer = -1;
    Clock::TimerId Showtimer = -1;

    FileDialogSettings OpenDialog1;
    FileDialogSettings SaveDialog1;

    // The main menu.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *MenuItem1 = nullptr; ///< "Arkiv"
    QAction *MenuItem23 = nullptr;
    QMenu *MenuItem4 = nullptr; ///< "Välj övning"
    QAction *MenuItem6 = nullptr;
    QAction *MenuItem7 = nullptr;
    QAction *MenuItem8 = nullptr;
    QAction *MenuItem9 = nullptr;
    QAction *MenuItem10 = nullptr;
    QAction *MenuItem11 = nullptr;
    QAction *MenuItem12 = nullptr;
    QAction *MenuItem13 = nullptr;
    QAction *MenuItem14 = nullptr;
    QAction *MenuItem15 = nullptr;
    QAction *MenuItem20 = nullptr;
    QAction *MenuItem21 = nullptr;
    QAction *classOverviewItem = nullptr; ///< "Klassöversikt…"
    QAction *MenuItem5 = nullptr;
    QMenu *MenuItem2 = nullptr; ///< "Inställningar"
    QAction *MenuItem18 = nullptr;
    QAction *MenuItem24 = nullptr;
    QMenu *viewMenu = nullptr;       ///< "Visa"
    QAction *trailItem = nullptr;    ///< "Spår"
    QAction *timelineItem = nullptr; ///< "Tidslinje"
    QAction *whereItem = nullptr;    ///< "Var är lastbilen?" (F2)
    QMenu *MenuItem3 = nullptr;      ///< "Hjälp"
    QAction *MenuItem17 = nullptr;
    QAction *MenuItem22 = nullptr;
    QAction *MenuItem19 = nullptr; ///< "Kör igenom", on the menu bar itself

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildInstructionPanel();
    void buildTrackArea();
    void buildHiddenControls();
    void buildMenu();
    /// The step button and its stop beside it (stepping.cpp).
    void buildStepControls();
    /// The step controls as wide as the run button, or side by side while a run is held.
    void placeStepControls();
    /// The "Visa" menu, the sentence under the track and the trail (aids.cpp).
    void buildAids();
    void connectHandlers();
    /// Lays out the client area as the controls' alignment says: Panel1 along the bottom,
    /// Panel2 along the right above it, the track area in the rest; ListBox1 follows the
    /// height of Panel2.
    void alignControls();
    /// FormResize's work: the panels over the track area, the track placed for the truck
    /// (tested with carpos when `testTruck`) and the cursor over it.
    void resizeTrackArea(bool testTruck);
    /// Without a window manager nobody acts on the maximized state: fill the screen ourselves.
    void maximizeWithoutWindowManager();
    /// Draws the frame of a barrier's phase; false when the frame cannot be read.
    bool setgate(int which);
    /// Draws barrier `which` at `phase` without touching its state (the replay).
    void showGateAt(int which, int phase);
    /// Shows the truck at `pose` and the track round it, without the runner (the replay).
    void showTruckAt(const Pose &pose);
    /// Empties the list and the counters and hides the panel (both retry buttons).
    void startTrackAfresh();

    std::optional<int> track_;         ///< follows the window title (changeEvent)
    std::optional<QPoint> rulerPoint_; ///< where the ruler points, while it is on
    Pose rulerFrom_;                   ///< where it measures from, while it is on
    bool rulerBackward_ = false;       ///< Shift was held: a point behind is reached backing
    bool replaying_ = false;           ///< the replay shows a moment of the run
    Clock::TimerId cursorTimer_ = -1;  ///< moves the timeline's cursor during a run
    bool galleryClosable_ = false;     ///< see galleryClosable()
    /// Escape: closes the star gallery, ends a replay, stops a held run. Enabled only while one
    /// of them is on.
    QAction *escapeAction_ = nullptr;
    /// Where the aids' Escape is wanted now.
    void enableEscape();
    bool holdNext_ = false;      ///< hold the run after the line in progress
    bool held_ = false;          ///< the run is held between two lines
    int heldNext_ = -1;          ///< the line a held run goes on with
    bool runShown_ = false;      ///< a run is shown by the aids (until a track choice)
    bool trailOutdated_ = false; ///< the list changed since the shown run
    /// Where a press on the track picture was, to tell a click from a drag.
    std::optional<std::pair<QPoint, QPoint>> pressedAt_;
    QHash<QString, QImage> gateFrames; ///< the barrier frames, read once
    /// The folders FormCreate looked at for the pictures, for the message when none has them.
    QStringList dataLookedIn;
    /// The text for a picture of a track choice that cannot be read (trackchoice.cpp).
    QString unreadableTrackPicture(const QString &error) const;
    /// What a save writes: the whole store under an owner and a check value (fileio.cpp).
    programfile::Content fileContent(const QString &owner, const QString &checkValue) const;

    // Editor helpers (editor.cpp).
    /// Enter in the angle box: adds the line as Enter in the value field does.
    void ComboBox2Enter();
    /// The line the editor shows, or nothing while a placeholder is chosen or the value field
    /// holds a text that is no value.
    std::optional<QString> editorLine() const;
    /// The value field is on view with a text that is no value: the user is told, and the
    /// command that wanted a line does nothing.
    bool valueRefused();
    void resetEditor();
    /// The end of every command that changes the list.
    void listChanged();
    /// The editor's line once its value has passed the check; nothing when it is refused.
    std::optional<QString> checkedEditorLine();
    enum class SelectedLineEdit
    {
        Replace,     ///< "Uppdatera"
        InsertBefore ///< "Infoga"
    };
    /// "Uppdatera" and "Infoga": the editor's line at the selected line.
    void editSelectedLine(SelectedLineEdit edit);
    /// The moves: the selected line one place up (-1) or down (1), still selected.
    void moveSelectedLine(int by);
};
