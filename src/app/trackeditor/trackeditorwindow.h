#pragma once

#include "app/trackeditor/trackcanvas.h"
#include "app/trackeditor/trackdocument.h"

#include <QMainWindow>
#include <QRgb>
#include <array>
#include <memory>

class PhaseDrag;
class Prompter;
class SampleEditor;
class Timeline;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSlider;
class QDoubleSpinBox;
class QSpinBox;

/// "Banredigeraren": a window of its own in which a teacher makes a track from a picture. The
/// mask is painted over the picture, the truck and the barriers are placed, the texts and the
/// sample solution written; "Provkör" drives the sample, and "Spara" saves only a track whose
/// sample reaches the goal. Its own history ("Ångra", "Gör om") holds every edit as one step.
class TrackEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// `dataDir` (ending in "/") holds the truck and barrier pictures the drive reads.
    TrackEditorWindow(TrackData track, QString path, Prompter &prompter, QString dataDir,
                      QWidget *parent = nullptr);
    ~TrackEditorWindow() override;

    TrackDocument &document() { return doc_; }
    TrackCanvas &canvas() { return *canvas_; }
    SampleEditor &sample() { return *sample_; }
    Timeline &timeline() { return *timeline_; }
    PhaseDrag &phaseDrag() { return *phaseDrag_; }

    /// "Gör utkast": road where the picture near the picked colour connects to the truck. It
    /// asks first when the mask holds work painted by hand.
    void draftClick();
    void setTolerance(int tolerance);
    void setPicked(QRgb colour);
    QRgb picked() const { return picked_; }
    /// Turns the truck at the start by 15 degrees: left (counter-clockwise) or right.
    void turnClick(bool left);
    /// "Ta bort bom 1/2": barrier 2 goes; barrier 1 takes barrier 2's place when both stand.
    void removeBarrierClick(int which);
    /// "Vrid bom": turns barrier 1 or 2 a quarter about its middle, or back; one step.
    void turnBarrierClick(int which);
    /// The barrier "Vrid bom" turns: that of the barrier tool in use, else the only one.
    std::optional<int> chosenBarrier() const;
    /// "Provkör": drives the sample; true when it reached the goal.
    bool testDriveClick();
    /// Where "Spara som…" offers a new track's file, named after the track.
    void setProposedFolder(const QString &folder) { proposedFolder_ = folder; }
    /// "Spara" and "Spara som…": true when the file was written.
    bool saveClick();
    bool saveAsClick();
    /// "Prova som elev": the saved track opens in the main window.
    void tryAsPupilClick();
    /// The closing question; false keeps the window open.
    bool mayClose();

    /// "Provkörd" or "Inte provkörd".
    QString proofText() const;
    static QString provedText() { return QStringLiteral("Provkörd"); }
    static QString notProvedText() { return QStringLiteral("Inte provkörd"); }

    // The controls, for the user and for tests.
    QLineEdit *nameField = nullptr, *authorField = nullptr;
    QPlainTextEdit *taskField = nullptr, *hintField = nullptr;
    /// The ladder's second and third hints; hintField is its first.
    QPlainTextEdit *hint2Field = nullptr, *hint3Field = nullptr;
    QSpinBox *hintAfterField = nullptr; ///< failed runs before the first hint is offered
    QSpinBox *goldField = nullptr;
    /// Where barrier 1 and 2 start their round, in seconds (quarter seconds, one tick each):
    /// the same as dragging its band, from the keyboard.
    std::array<QDoubleSpinBox *, 2> phaseFields{};
    QCheckBox *logBox = nullptr;
    QSlider *toleranceSlider = nullptr;
    QComboBox *groundBox = nullptr;
    QSpinBox *sizeField = nullptr;
    QLabel *proofLabel = nullptr;   ///< "Provkörd" / "Inte provkörd"
    QLabel *reportLabel = nullptr;  ///< the run's sentence, or the gap and the margin
    QLabel *warningLabel = nullptr; ///< below 3 px and 1 s
    QAction *undoAction = nullptr, *redoAction = nullptr, *maskAction = nullptr;
    QAction *saveAction = nullptr, *saveAsAction = nullptr, *testDriveAction = nullptr;
    QAction *tryAction = nullptr, *draftAction = nullptr;
    QAction *helpAction = nullptr; ///< "Hjälp om banredigeraren" (F1)
    QAction *turnBarrierAction = nullptr; ///< "Vrid bom"
    QList<QAction *> toolActions; ///< in the order of the canvas's tools

    /// Where the help page tells of the editor.
    static QString helpAnchor() { return QStringLiteral("banredigeraren"); }
    /// Shows the whole picture, at most pixel for pixel; a picture too large for that shows
    /// the start.
    void showWhole();

signals:
    /// The help page is to be shown at `anchor`.
    void helpWanted(const QString &anchor);
    /// The track saved at `path` is to be opened in the main window as a pupil would.
    void tryAsPupil(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildTools();
    void buildPanel();
    void showTrack();
    void showProof();
    void showTitle();
    bool saveTo(const QString &path, bool asNewTrack = false);
    /// Whether the save to `path` may go on as far as the pupils' work beside it is concerned:
    /// no work on an earlier version, or the teacher said "Spara" to what it does.
    bool classWorkAllows(const QString &path);
    /// Barrier `which` starts its round at `phase`: typed in its field or dragged on the timeline.
    void setPhase(int which, int phase, MergeId id);
    Pose rulerPose() const;
    void makeDraft();
    /// The mask holds more than the last draft made: strokes of the tools, or a track's own.
    bool maskHandPainted() const;

    Prompter &prompter_;
    QString dataDir_;
    QString proposedFolder_;
    TrackDocument doc_;
    TrackCanvas *canvas_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    SampleEditor *sample_ = nullptr;
    Timeline *timeline_ = nullptr;
    PhaseDrag *phaseDrag_ = nullptr;
    QLabel *pickedSwatch_ = nullptr;
    QRgb picked_ = 0xFF808080;
    int tolerance_ = 30;
    int draftIndex_ = -1; ///< the step right after the last draft, counted from the start
    QImage draftMask_;    ///< what the last draft made
    bool shownOnce_ = false;
};
