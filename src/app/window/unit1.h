#pragma once

// src/app/window: the window. TForm1 and its handlers (one file per subsystem). It builds on the
// other rooms of src/app and on src/core; no other room includes the window.

#include "app/document/filedialogsettings.h"
#include "app/window/startclickguard.h"
#include "core/engine/clock.h"
#include "core/settings/startsettings.h"
#include "core/state/unitstate.h"
#include "core/track/trackfile.h"
#include "drive/picturecache.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Announcer;
class AttemptsDialog;
class BevelPanel;
class ClassView;
class ClickLabel;
class CoursePlayer;
class LineListBox;
class ListEditor;
class Prompter;
class TForm2;
class TForm3;
class TForm4;
class TrackHint;
class OwnTracks;
class HintLadder;
struct OwnTrackShown;
class HelpWindow;
class TrackPicture;
class Timeline;
class TrackView;
class ValueField;
class RunAids;
class PupilDocument;
class FileFlow;
struct ListState;
class RunSession;
struct Pose;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

/// The main window. It owns every control, menu and timer of the program and the unit-level
/// variables (`state()`), which it hands to the core by reference. The handlers are thin: they
/// read and change that state and the controls, call the rule units of src/core and delegate a
/// run to the session. They are defined in one file of src/app/window per subsystem, named
/// after it below: the editor in editor.cpp, the refresh in refresh.cpp ...
///
/// Controls are public members under their designer names; Qt's parent ownership holds them.
/// Time goes only through the clock, questions to the user only through the prompter.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window and runs FormCreate; the dialogs come later, in setDialogs.
    TForm1(Clock &clock, Prompter &prompter, QWidget *parent = nullptr);
    ~TForm1() override;

    void setDialogs(TForm2 *form2, TForm3 *form3, TForm4 *form4);

    void nameControls(), nameDialogControls(); ///< for a screen reader (accessiblenames.cpp)

    // Start-up, activation, resize and end (unit1.cpp).
    void FormCreate(), FormActivate(), FormResize();
    bool FormClose(); ///< the closing question; false keeps the window open
    void MenuItem5Click();
    void DELAY(int MS);      ///< MS times the speed factor, events going on
    int speedFactor() const; ///< the speed slider of Form4, 1 to 5

    // The instruction list editor (editor.cpp).
    void ComboBox1Change();
    void Add1Click(), Add2Click(), Button8Click(), Button1Click(), Button2Click();
    void Button3Click(), Button4Click(), ListBox1Click();
    void SpinEdit1Enter(); ///< Enter adds the line as "  Lägg till" would

    // The refresh of enabled states (refresh.cpp); a run holds back what it stands on.
    void Checkbutts();
    void holdBackDuringRun();

    // About box, help and speed (help.cpp).
    void MenuItem17Click(), MenuItem22Click(), MenuItem24Click();

    // Choosing a track and its barriers (trackchoice.cpp); true when a track was opened.
    bool MenuItem4Click(QObject *Sender);
    /// The track on view as a value: the ten's from the catalogue, a track file's as read.
    const TrackData &shownTrack() const { return shownTrack_; }
    /// Track files: "Öppna bana…", "Egna banor", the task and the hint (app/tracks).
    OwnTracks &ownTracks() const { return *ownTracks_; }
    HintLadder &hints() const { return *hintLadder_; } ///< the ladder's offer (hints.cpp)
    void getbannr(), setbannr(), setgate1(), setgate2(), bom1timerTimer(), Bom2timerTimer();
    void setTrackCursor(); ///< the hand over a track picture larger than the area

    // Dragging the track picture (dragging.cpp), in picture coordinates. The end of a left
    // click that did not drag, released at `releasedAt`, may pick a line of the trail.
    void banaMouseDown(QPoint picturePos), banaMouseMove(QPoint picturePos);
    void banaMouseUp(std::optional<QPoint> releasedAt = std::nullopt);

    // Running (run.cpp); the run itself is the session's.
    void BitBtn2Click();
    bool setbil();
    void carpos(int XP, int YP);
    void ShowtimerTimer();
    bool running() const;
    /// "Stoppa", closing, "Avsluta"; a demonstration gives the pupil's lines back at once.
    void stopRun();
    QSize trackArea() const; ///< left of Panel2, above Panel1
    static QString runCaption() { return QStringLiteral("Kör kurvlek"); }
    /// "Kör en rad" (F10), stepping.cpp: a run that holds after each line.
    void stepClick();
    static QString stepCaption() { return QStringLiteral("Kör en rad"); }

    /// The run: the runner, its record, holding and replay. Tests reach a run through it.
    RunSession &session() const { return *session_; }
    /// What the window shows about a run: the trail, the sentence, the timeline.
    RunAids &aids() const { return *aids_; }
    /// The pupil's work with its histories and whether it is saved.
    PupilDocument &document() const { return *document_; }
    FileFlow &files() const { return *fileFlow_; } ///< open, save, the owner dialog

    // The ruler: a drag on the track with the right button, from anywhere on it, the truck
    // included, measures from the truck (ruler.cpp).
    void rulerPress(QPoint picturePos), rulerMove(QPoint picturePos);
    void rulerRelease(QPoint picturePos); ///< the small menu that adds the measured lines
    /// Where the ruler measures from: the truck, or where the selected line leaves it (by the
    /// last run's record, or else by a headless drive of the list up to it).
    Pose rulerPose() const;
    QRect rulerLabel() const;       ///< in track-view coordinates; empty without a ruler
    QStringList rulerLines() const; ///< the lines it measures now
    /// "Lägg till som instruktioner": the lines after the selected line, or at the end.
    void addRulerLines();
    static QString addRulerCaption();

    /// "Var är lastbilen?" (whereabouts.cpp): reads the pose and the mask only.
    void whereIsTruckClick();

    // The demonstration (demonstration.cpp).
    void MenuItem16Click(), endDemonstration();
    void giveLinesBack(); ///< the pupil's own lines back in the list, the cover hidden

    // The congratulations panel (finish.cpp).
    void finishOutcome(), Button6Click(), Button9Click();

    // The per-track store (workspace.cpp); game mode is on while MenuItem18 is checked.
    void skrivlista(), laeslista();
    bool gameMode() const;

    // Saving and opening program files (fileio.cpp, with FormClose).
    bool MenuItem20Click(); ///< true when the file was written
    void MenuItem21Click();
    void openProgramFile(const QString &path); ///< from the owner dialog on, as "Öppna"
    void openAtStart(const QString &path); ///< the command line's (.kvl, .kvbana, .kvkurs), on view
    /// A course: its tracks in "Välj övning", its progress, its next track (course.cpp).
    CoursePlayer &coursePlayer() const { return *course_; }

    /// "Klassöversikt…" (classoverview.cpp): the class's table in a window of its own.
    void classOverviewClick();
    ClassView *classOverview() const;
    /// "Mina försök" (attempts.cpp): the attempts on the track on view, in a window of its own.
    void attemptsClick();
    AttemptsDialog *attemptsWindow() const;

    // Game mode (gamemode.cpp).
    void MenuItem18Click();
    void startGameMode(); ///< game mode as the start settings have it: off opens every track

    // The star gallery (stars.cpp), placed by chance seeded with the clock at its opening.
    void MenuItem23Click(), Label9Click(), starpanelClick();
    bool galleryOpen() const;
    bool galleryClosable() const { return galleryClosable_; } ///< all placed: a click closes it
    /// While the gallery is open the run button, "Kör igenom" and the track menu are held back.
    void holdBackDuringGallery();

    // Game mode hid a locked track (trackhidden.cpp): running waits for a track choice.
    bool trackHidden() const;
    void holdBackWhileTrackHidden();

    /// The selected line of ListBox1 (its ItemIndex), -1 when none. Never runs ListBox1Click.
    int selectedLine() const;
    void selectLine(int index);
    /// The track named by the window title, which alone names it; nothing before any choice.
    std::optional<int> currentTrack() const { return track_; }
    /// The one place the program sets the title: "Kurvlek - bana N", "Kurvlek - " and a track
    /// file's name, or "Kurvlek" for none.
    void showTrack(std::optional<int> track);
    QAction *trackItem(int n) const; ///< MenuItem6 … MenuItem15; nullptr outside 1 to 10
    /// The lines "Kör igenom" drives on track n (data of the track, never stored).
    const QStringList &sample(int n) const { return samples_[static_cast<size_t>(n)]; }
    void setSample(int n, const QStringList &lines); ///< also on view, when track n is

    /// The unit-level variables, shared with the core by reference.
    UnitState &state() { return state_; }
    const UnitState &state() const { return state_; }
    Clock &clock() const { return clock_; }
    Prompter &prompter() const { return prompter_; }
    /// Keeps the second click of a double click on "Kör kurvlek" from stopping the run.
    StartClickGuard &startClick() { return startClick_; }
    HelpWindow *helpWindow() const { return helpWindow_; }

    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;

    // Client area: the track area, the instruction panel on the right, the strip at the bottom.
    QWidget *clientArea = nullptr;
    TrackView *trackView = nullptr;
    TrackPicture *bana = nullptr, *Bil = nullptr, *Krock = nullptr;
    TrackPicture *Bom1 = nullptr, *bom2 = nullptr;
    BevelPanel *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel *storyLabel = nullptr;   ///< how the last run ended, in the strip at the bottom
    Announcer *announcer = nullptr; ///< what a screen reader is told
    Timeline *timeline = nullptr;   ///< the barriers' rhythm and the run, under the sentence

    // The instruction panel.
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    ValueField *SpinEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Add1 = nullptr;
    LineListBox *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QPushButton *Add2 = nullptr, *Button8 = nullptr, *Button4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *stepButton = nullptr;     ///< "Kör en rad", under the run button
    QPushButton *stepStopButton = nullptr; ///< "Stoppa", beside it while a run is held
    QPushButton *hintButton = nullptr;     ///< "Ledtråd (1 av 3)", above it when offered
    BevelPanel *Panel3 = nullptr;
    QLabel *Label1 = nullptr;

    // Panels over the track area.
    BevelPanel *starpanel = nullptr;
    ClickLabel *Label8 = nullptr;
    BevelPanel *Panel5 = nullptr;
    TrackHint *trackHint = nullptr;
    QLabel *Starpic = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *Button6 = nullptr, *Button9 = nullptr;

    // Hidden controls that are never shown.
    QImage fbana; ///< the collision mask of the current track
    QPlainTextEdit *Memo1 = nullptr;
    ClickLabel *Label9 = nullptr;
    /// The star views while the gallery is shown, in the order they appeared; on starpanel.
    std::vector<std::unique_ptr<ClickLabel>> STARIMG;

    // Timers of the one clock, created stopped. Runtimer is the clock's own.
    Clock::TimerId Bom1timer = -1, Bom2timer = -1, Showtimer = -1;
    FileDialogSettings OpenDialog1, SaveDialog1;

    // The main menu.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *MenuItem1 = nullptr; ///< "Arkiv"
    QMenu *editMenu = nullptr;  ///< "Redigera", with "Ångra" and "Gör om"
    QAction *undoItem = nullptr, *redoItem = nullptr;
    QAction *MenuItem23 = nullptr;
    QMenu *MenuItem4 = nullptr; ///< "Välj övning"
    // "Bana1" … "Bana 10"
    QAction *MenuItem6 = nullptr, *MenuItem7 = nullptr, *MenuItem8 = nullptr, *MenuItem9 = nullptr,
            *MenuItem10 = nullptr, *MenuItem11 = nullptr, *MenuItem12 = nullptr,
            *MenuItem13 = nullptr, *MenuItem14 = nullptr, *MenuItem15 = nullptr;
    QAction *MenuItem20 = nullptr, *MenuItem21 = nullptr;
    QAction *classOverviewItem = nullptr; ///< "Klassöversikt…"
    QAction *MenuItem5 = nullptr;
    QMenu *MenuItem2 = nullptr; ///< "Inställningar"
    QAction *MenuItem18 = nullptr, *MenuItem24 = nullptr;
    QMenu *viewMenu = nullptr;       ///< "Visa"
    QAction *trailItem = nullptr;    ///< "Spår"
    QAction *timelineItem = nullptr; ///< "Tidslinje"
    QAction *whereItem = nullptr;    ///< "Var är lastbilen?" (F2)
    QAction *attemptsItem = nullptr; ///< "Mina försök"
    QMenu *MenuItem3 = nullptr;      ///< "Hjälp"
    QAction *MenuItem17 = nullptr, *MenuItem22 = nullptr;
    QAction *MenuItem19 = nullptr; ///< "Kör igenom", on the menu bar itself

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildInstructionPanel(), buildTrackArea(), buildHiddenControls(), buildMenu();
    void buildStepControls();
    void placeStepControls(); ///< side by side while a run is held
    /// The "Visa" menu, the sentence under the track, the timeline (aids.cpp).
    void buildAids();
    /// The session and the aids, and the one place their signals reach the window (aids.cpp).
    void buildRunSession();
    void connectHandlers();
    /// Panel1 along the bottom, Panel2 on the right above it, the track area in the rest; the
    /// buttons beside the list give way in a low panel.
    void alignControls();
    /// Gives the strip its height and lays out the window after it when it changed.
    void layoutStrip();
    QSize stripRoom() const; ///< the strip's width and the most height it may take
    /// FormResize's work; the truck is tested with carpos only when `testTruck`.
    void resizeTrackArea(bool testTruck);
    void maximizeWithoutWindowManager(); ///< nobody else acts on the maximized state
    void placeView(int XP, int YP);      ///< the track, barriers and truck for a truck centre
    /// Puts the track picture at `track` and the barriers and the truck (centred on XP, YP) on it.
    void placeTrack(QPoint track, int XP, int YP);
    bool setgate(int which);               ///< false when the barrier's frame cannot be read
    void showGateAt(int which, int phase); ///< the replay's barrier, its state untouched
    /// The replay: the truck and the barriers as they were `ms` into the run on show, and back.
    void showReplayAt(qint64 ms);
    void showTruckWhereItStands();
    void showTruckAt(const Pose &pose); ///< the truck and the track round it, without the runner
    void announceOutcome();             ///< how the run went, to a screen reader (run.cpp)
    void startTrackAfresh();            ///< both retry buttons: the list and the counters emptied
    void enableEscape();                ///< for the gallery, a replay, a held run
    /// The text for a picture of a track choice that cannot be read (trackchoice.cpp).
    QString unreadableTrackPicture(const QString &error) const;
    /// The rest of a track choice once its value is read: `slot` names it (workspace.h).
    bool chooseTrack(int slot, const TrackData &track);
    /// A track file's track, with the work kept on it under `id` whatever its version; tells
    /// the pupil once when that work was kept on another version.
    bool chooseOwnTrack(const TrackData &track, const QString &id, const QString &version);
    void buildFileFlow(); ///< open, save, track files, the closing question (fileio.cpp)
    void buildCoursePlay(), showCourse(); ///< a course opened: no track on view until chosen
    bool playCourseNext(); ///< "Nästa bana..." of a course's track; false when none is on view
    void buildHints(), hintsShown(int slot, const TrackData &track); ///< hints.cpp

    // Editor helpers (editor.cpp).
    ListState listState() const;
    /// The end of every edit of the list: one step of the track's history, named `step`.
    void listChanged(const QString &step, const ListState &before);
    void showList(const ListState &list);    ///< an undo or a redo puts `list` in the editor
    void buildEditMenu(), refreshEditMenu(); ///< "Redigera" (undo.cpp)

    UnitState state_;
    /// What the administrator and the pupil set for the start (FormCreate).
    startsettings::Settings settings;
    Clock &clock_;
    Prompter &prompter_;
    std::unique_ptr<PupilDocument> document_;
    ListEditor *listEditor_ = nullptr; ///< the changes of ListBox1 from the instruction panel
    std::unique_ptr<FileFlow> fileFlow_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<RunAids> aids_;
    StartClickGuard startClick_;
    HelpWindow *helpWindow_ = nullptr; ///< made at the first F1 (help.cpp)
    QPointer<ClassView> classView_;
    QPointer<AttemptsDialog> attempts_;
    void showAttempts(); ///< the attempts dialog follows the track on view and its attempts
    std::array<QStringList, 11> samples_; ///< the sample solutions, index 1 to 10
    QStringList keptLines_;    ///< the pupil's lines while a demonstration drives the sample
    std::optional<int> track_; ///< follows the window title (changeEvent)
    TrackData shownTrack_;
    std::unique_ptr<OwnTrackShown> ownShown_; ///< a track file's track on view, else null
    std::unique_ptr<OwnTracks> ownTracks_;
    std::unique_ptr<CoursePlayer> course_;
    std::unique_ptr<HintLadder> hintLadder_;
    std::optional<QPoint> rulerPoint_; ///< where the ruler points, while it is on
    bool rulerBackward_ = false;       ///< Shift was held: a point behind is reached backing
    bool galleryClosable_ = false;
    QAction *escapeAction_ = nullptr;
    std::optional<std::pair<QPoint, QPoint>> pressedAt_; ///< a click or a drag on the track
    PictureCache gateFrames;                             ///< the barrier frames, read once
    QStringList dataLookedIn; ///< where FormCreate looked for the pictures
};
