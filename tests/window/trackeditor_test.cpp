// The track editor, driven through its actions on a small painted picture: the mask tools, the
// start, a barrier and its rhythm, the sample, the proof, saving and opening again, and the
// history over every kind of edit.

#include "../support/jpegscans.h"
#include "../support/namedpipe.h"
#include "classfixture.h"
#include "app/aids/timeline.h"
#include "app/dialogs/helpwindow.h"
#include "app/trackeditor/phasedrag.h"
#include "app/trackeditor/sampleeditor.h"
#include "app/trackeditor/trackeditors.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/announcer.h"
#include "app/widgets/valuefield.h"
#include "core/engine/ruler.h"
#include "core/engine/runstory.h"
#include "core/engine/truckpose.h"
#include "core/files/randomid.h"
#include "core/track/barrier.h"
#include "core/track/maskpaint.h"
#include "core/track/trackfileopen.h"
#include "drive/lineend.h"
#include "settingsfolders.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QListWidget>
#include <QSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QRgb asphalt = qRgb(110, 110, 115);

/// A 500 × 800 picture: grass with a grey road up the middle and a grey pond apart from it.
QImage roadPicture()
{
    QImage picture(500, 800, QImage::Format_RGB32);
    picture.fill(qRgb(60, 150, 60));
    QPainter p(&picture);
    p.fillRect(QRect(150, 40, 200, 720), QColor(asphalt));
    p.fillRect(QRect(400, 100, 60, 60), QColor(asphalt));
    return picture;
}

struct Editor
{
    Window w;
    QTemporaryDir dir;
    TrackEditors *editors = w.form.findChild<TrackEditors *>();
    TrackEditorWindow *ed = nullptr;

    Editor()
    {
        w.form.state().BDIR = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
        const QString png = dir.filePath(QStringLiteral("Skolgården.png"));
        roadPicture().save(png);
        w.prompter.menuAnswers = {0};
        w.prompter.fileAnswers = {png};
        editors->newItem()->trigger();
        ed = editors->windows().value(0);
    }
    const TrackData &track() { return ed->document().track(); }
    TrackCanvas &canvas() { return ed->canvas(); }
    /// The tool button that says `name`.
    QAction *toolAction(const char *name)
    {
        for (QAction *a : ed->toolActions)
            if (a->text() == QString::fromUtf8(name))
                return a;
        ADD_FAILURE() << "no tool " << name;
        return new QAction(ed);
    }
    void tool(const char *name) { toolAction(name)->trigger(); }
    QString toolName() { return canvas().tool().name(); }
    void ground(int entry) { ed->groundBox->setCurrentIndex(entry); }
    void stroke(QPoint from, QPoint to)
    {
        canvas().press(from);
        canvas().drag((from + to) / 2);
        canvas().release(to);
    }
    void addLine(int command, int value)
    {
        SampleEditor &s = ed->sample();
        s.controls.command->setCurrentIndex(command);
        emit s.controls.command->activated(command);
        if (s.controls.value->isVisible())
            s.controls.value->setValue(value);
        else
            s.controls.angle->setCurrentIndex(value / 15);
        s.addClick();
    }
    /// Drags barrier `which`'s band on the timeline by `ticks` of the rhythm.
    void dragBand(int which, int ticks)
    {
        Timeline &t = ed->timeline();
        const double perTick = (t.xOf(barrier::cycleMs) - t.xOf(0)) / double(barrier::cycleTicks);
        const QPoint from = t.bandRect(which).center();
        const QPoint to = from + QPoint(int(std::lround(ticks * perTick)), 0);
        QTest::mousePress(&t, Qt::LeftButton, {}, from);
        QTest::mouseMove(&t, (from + to) / 2);
        QTest::mouseRelease(&t, Qt::LeftButton, {}, to);
    }
    /// The whole track made as a teacher would: draft, goal, start, barrier and its ground,
    /// rhythm, sample, texts.
    void makeTrack()
    {
        tool("Start");
        stroke(QPoint(250, 700), QPoint(250, 650));
        tool("Pipett");
        canvas().press(QPoint(200, 300));
        canvas().release(QPoint(200, 300));
        ed->draftClick();
        tool("Rektangel");
        ground(2); // "Mål"
        stroke(QPoint(150, 40), QPoint(349, 250));
        tool("Bom 1");
        stroke(QPoint(300, 420), QPoint(254, 416)); // grabbed at (104, 16): corner (150, 400)
        ground(4);                                  // "Bom 1:s mark"
        tool("Rektangel");
        stroke(QPoint(150, 405), QPoint(349, 425));
        QApplication::processEvents(); // the timeline is laid out with its band
        dragBand(1, -10);              // from place 10 to 20: open from the start for 4 s
        addLine(1, 500);               // "Kör framåt(500)"
        ed->nameField->setText(QStringLiteral("Skolgården"));
        emit ed->nameField->textEdited(ed->nameField->text());
        ed->goldField->setValue(4);
    }
};

} // namespace

TEST(TrackEditor, NewTrackFromAPictureIsPaintedProvedSavedAndOpensTheSame)
{
    Editor e;
    ASSERT_TRUE(e.ed);
    EXPECT_EQ(e.ed->windowTitle(), QStringLiteral("Banredigeraren - Skolgården[*]"));
    // A tool button checked by other means than a click (a screen reader) chooses the tool.
    e.toolAction("Pipett")->setChecked(true);
    EXPECT_EQ(e.toolName(), QStringLiteral("Pipett"));
    EXPECT_EQ(e.track().picture, roadPicture());
    e.makeTrack();

    const TrackData &t = e.track();
    EXPECT_EQ(truckpose::centre(t), QPoint(250, 650));
    EXPECT_EQ(e.ed->picked(), asphalt);
    EXPECT_EQ(t.mask.pixel(200, 600), maskpaint::road) << "the draft";
    EXPECT_EQ(t.mask.pixel(420, 120), maskpaint::wall) << "grey but not connected";
    EXPECT_EQ(t.mask.pixel(100, 600), maskpaint::wall);
    EXPECT_EQ(t.mask.pixel(250, 100), maskpaint::goal);
    EXPECT_EQ(t.mask.pixel(250, 415), maskpaint::barrier1);
    ASSERT_EQ(t.barriers.size(), 1);
    EXPECT_EQ(t.barriers[0], (TrackBarrier{QPoint(150, 400), 20}));
    EXPECT_EQ(t.sample, QStringList{QStringLiteral("Kör framåt(500)")});
    EXPECT_EQ(t.gold, 4);

    // A touch-up with the brush: a wall beside the road, far from the truck's way.
    e.tool("Pensel");
    e.ground(1); // "Vägg"
    e.canvas().setBrushSize(10);
    e.stroke(QPoint(155, 500), QPoint(155, 560));
    EXPECT_EQ(e.track().mask.pixel(155, 530), maskpaint::wall);

    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Inte provkörd"));
    const QString path = e.dir.filePath(QStringLiteral("skolgarden.kvbana"));
    e.w.prompter.fileAnswers = {path};
    ASSERT_TRUE(e.ed->saveAsClick()) << e.w.prompter.messages().join(u'|').toStdString();
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Provkörd"));
    EXPECT_TRUE(
        e.ed->reportLabel->text().startsWith(QStringLiteral("Minsta avstånd till en vägg:")))
        << e.ed->reportLabel->text().toStdString();
    EXPECT_FALSE(e.ed->isWindowModified());

    const auto back = trackfileopen::read(path);
    ASSERT_TRUE(std::holds_alternative<TrackData>(back));
    EXPECT_TRUE(std::get<TrackData>(back) == e.track()) << "the saved track reads back the same";

    TrackEditorWindow *again = e.editors->fromFile(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->document().track() == e.track());
    EXPECT_FALSE(again->isWindowModified());

    // "Prova som elev": the main window plays the saved track.
    e.ed->tryAsPupilClick();
    EXPECT_TRUE(e.w.form.shownTrack() == std::get<TrackData>(back));
    EXPECT_EQ(e.w.form.windowTitle(), QStringLiteral("Kurvlek - Skolgården"));
}

TEST(TrackEditor, EveryKindOfEditIsOneStepBackAndForth)
{
    Editor e;
    e.makeTrack();
    struct Case
    {
        const char *what;
        std::function<void()> edit;
    } cases[] = {
        {"brush",
         [&] {
             e.tool("Pensel");
             e.ground(0);
             e.stroke(QPoint(60, 60), QPoint(120, 90));
         }},
        {"eraser",
         [&] {
             e.tool("Sudd");
             e.stroke(QPoint(200, 600), QPoint(220, 620));
         }},
        {"line",
         [&] {
             e.tool("Linje");
             e.ground(3);
             e.stroke(QPoint(160, 300), QPoint(340, 320));
         }},
        {"bucket fill",
         [&] {
             e.tool("Hink");
             e.ground(5);
             e.canvas().press(QPoint(250, 100));
             e.canvas().release(QPoint(250, 100));
         }},
        {"draft, and the slider right after it",
         [&] {
             e.w.prompter.yesNoAnswers = {true}; // the painted goal and barrier ground go
             e.ed->draftClick();
             e.ed->setTolerance(0);
         }},
        {"start",
         [&] {
             e.tool("Start");
             e.stroke(QPoint(250, 650), QPoint(240, 600));
         }},
        {"turn", [&] { e.ed->turnClick(true); }},
        {"barrier 2",
         [&] {
             e.tool("Bom 2");
             e.stroke(QPoint(250, 350), QPoint(260, 330));
         }},
        {"rhythm", [&] { e.dragBand(1, 3); }},
        {"rhythm by keys",
         [&] {
             QDoubleSpinBox *field = e.ed->phaseFields[0];
             field->setValue(field->value() == 0 ? 0.25 : 0);
         }},
        {"turn barrier",
         [&] {
             e.tool("Bom 1");
             e.ed->turnBarrierAction->trigger();
         }},
        {"remove barrier", [&] { e.ed->removeBarrierClick(1); }},
        {"name",
         [&] {
             e.ed->nameField->setText(QStringLiteral("Gården"));
             emit e.ed->nameField->textEdited(QStringLiteral("Gården"));
         }},
        {"gold", [&] { e.ed->goldField->setValue(9); }},
        {"log", [&] { e.ed->logBox->setChecked(true); }},
        {"sample", [&] { e.addLine(3, 90); }},
        {"ruler",
         [&] {
             e.w.prompter.menuAnswers = {0}; // "Lägg till som instruktioner"
             e.canvas().press(QPoint(250, 100), Qt::RightButton);
             e.canvas().release(QPoint(250, 60));
         }},
    };
    for (const Case &c : cases) {
        e.ed->testDriveClick();
        const TrackData before = e.track();
        const int steps = e.ed->document().history().index();
        c.edit();
        const TrackData after = e.track();
        EXPECT_FALSE(after == before) << c.what;
        EXPECT_EQ(e.ed->document().history().index(), steps + 1) << c.what << ": one step";
        EXPECT_FALSE(e.ed->document().proof()) << c.what << ": the edit clears the proof";
        e.ed->undoAction->trigger();
        EXPECT_TRUE(e.track() == before) << c.what << " undone";
        EXPECT_EQ(e.ed->sample().lines(), before.sample) << c.what;
        EXPECT_EQ(e.ed->goldField->value(), before.gold) << c.what;
        e.ed->redoAction->trigger();
        EXPECT_TRUE(e.track() == after) << c.what << " redone";
    }
    EXPECT_EQ(e.w.prompter.menus.last().items,
              QStringList{QStringLiteral("Lägg till som instruktioner")});
    // The ruler measured from where the sample before it leaves the truck.
    const QStringList before = e.track().sample.mid(0, 2);
    HeadlessStage::Options options;
    options.dataDir = e.w.form.state().BDIR;
    const auto from = lineend::poseAfter(e.track(), before, 1, options);
    ASSERT_TRUE(from);
    EXPECT_EQ(e.track().sample.mid(2), ruler::measure(*from, QPoint(250, 60), false).lines);
    EXPECT_EQ(e.ed->undoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(e.ed->redoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

// "Vrid bom" turns the barrier of the barrier tool in use: drawn across its middle, held where
// it is grabbed, saved and read back turned. The run is the mask's: turning leaves it as it was.
TEST(TrackEditor, ABarrierIsTurnedAboutItsMiddle)
{
    Editor e;
    e.makeTrack();
    ASSERT_TRUE(e.ed->testDriveClick());
    const RunRecord straight = e.ed->document().proof()->record;
    const QRect plain(QPoint(150, 400), QSize(209, 33));
    ASSERT_EQ(e.canvas().barrierRect(0), plain);
    const QImage before = e.canvas().grab().toImage();

    e.tool("Pensel"); // no barrier tool, but only one barrier: that one
    e.ed->turnBarrierAction->trigger();
    ASSERT_TRUE(e.track().barriers[0].turned);
    const QRect turned(plain.topLeft() + QPoint(88, -88), QSize(33, 209));
    EXPECT_EQ(e.canvas().barrierRect(0), turned);
    EXPECT_EQ(QRectF(turned).center(), QRectF(plain).center());
    // Drawn there: the part of the turned picture above the unturned one changed.
    const QImage after = e.canvas().grab().toImage();
    const QRect above = e.canvas().toWidget(
        QRect(turned.left(), turned.top(), turned.width(), plain.top() - turned.top()));
    bool changed = false;
    for (int y = above.top(); y <= above.bottom(); ++y)
        for (int x = above.left(); x <= above.right(); ++x)
            changed = changed || before.pixel(x, y) != after.pixel(x, y);
    EXPECT_TRUE(changed);

    // Held where it is grabbed: a drag by 10 pixels moves its corner by 10.
    e.tool("Bom 1");
    e.stroke(turned.center(), turned.center() + QPoint(10, 0));
    EXPECT_EQ(e.track().barriers[0].corner, plain.topLeft() + QPoint(10, 0));
    EXPECT_TRUE(e.track().barriers[0].turned);
    e.ed->undoAction->trigger();

    // The run is the same; the file keeps the barrier turned.
    ASSERT_TRUE(e.ed->testDriveClick());
    EXPECT_EQ(e.ed->document().proof()->record, straight);
    const QString path = e.dir.filePath(QStringLiteral("tvärs.kvbana"));
    e.w.prompter.fileAnswers = {path};
    ASSERT_TRUE(e.ed->saveAsClick());
    const auto read = trackfileopen::read(path);
    ASSERT_TRUE(std::holds_alternative<TrackData>(read));
    EXPECT_TRUE(std::get<TrackData>(read).barriers[0].turned);

    // With two barriers and no barrier tool, nothing is turned and the status bar says why.
    e.tool("Bom 2");
    e.stroke(QPoint(250, 350), QPoint(250, 340));
    e.tool("Pensel");
    const int steps = e.ed->document().history().index();
    e.ed->turnBarrierAction->trigger();
    EXPECT_EQ(e.ed->document().history().index(), steps);
    e.tool("Bom 2");
    e.ed->turnBarrierAction->trigger();
    EXPECT_TRUE(e.track().barriers[1].turned);
    EXPECT_TRUE(e.track().barriers[0].turned) << "barrier 1 as it was";
    e.ed->undoAction->trigger();
    EXPECT_FALSE(e.track().barriers[1].turned);
}

// Every tool is a button and a key on the picture, each chosen by both, and one gesture of it
// is one step of the history (the picker's none) that is undone whole.
TEST(TrackEditor, EveryToolIsChosenByItsButtonAndItsKeyAndAGestureIsOneStep)
{
    Editor e;
    e.makeTrack();
    e.ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.ed));
    QUndoStack &history = e.ed->document().history();
    const auto &tools = e.canvas().tools().all();
    const qsizetype n = qsizetype(tools.size());
    ASSERT_EQ(e.ed->toolActions.size(), n);
    QStringList names;
    QList<QKeySequence> keys;
    for (qsizetype i = 0; i < n; ++i) {
        const EditorTool &tool = *tools[size_t(i)];
        const std::string name = tool.name().toStdString();
        names << tool.name();
        keys << tool.shortcut();
        QAction *button = e.ed->toolActions[i];
        EXPECT_EQ(button->text(), tool.name());
        button->trigger();
        EXPECT_EQ(&e.canvas().tool(), &tool) << name;
        // Away, and back by its key on the picture.
        e.ed->toolActions[(i + 1) % n]->trigger();
        e.canvas().setFocus();
        QTest::keyClick(&e.canvas(), Qt::Key(tool.shortcut()[0].key()));
        EXPECT_EQ(&e.canvas().tool(), &tool) << name;
        EXPECT_TRUE(button->isChecked()) << name;

        const TrackData before = e.track();
        const int steps = history.index();
        e.stroke(QPoint(200, 300), QPoint(260, 330));
        if (tool.name() == QStringLiteral("Pipett")) {
            EXPECT_EQ(history.index(), steps);
            EXPECT_TRUE(e.track() == before);
            continue;
        }
        EXPECT_EQ(history.index(), steps + 1) << name;
        EXPECT_EQ(history.text(steps), tool.stepName()) << name;
        EXPECT_FALSE(e.track() == before) << name;
        history.undo();
        EXPECT_TRUE(e.track() == before) << name << " undone";
    }
    EXPECT_EQ(names.join(u','),
              QStringLiteral("Pipett,Pensel,Sudd,Linje,Rektangel,Hink,Start,Bom 1,Bom 2"));
    EXPECT_EQ(QSet<QKeySequence>(keys.begin(), keys.end()).size(), n) << "a key for each";
}

// While goal is painted, the truck's outline at the pointer shows how large the goal must be:
// its seven probes, at the start's heading.
TEST(TrackEditor, TheGoalToolShowsTheTrucksOutline)
{
    Editor e;
    e.makeTrack();
    e.ed->show();
    QApplication::processEvents();
    const QPoint at(250, 150);
    const QPoint widgetAt = e.canvas().toWidget(QRect(at, QSize(1, 1))).center();
    ASSERT_EQ(e.track().startDir, 90);
    e.tool("Pensel");
    e.ground(2); // "Mål"
    QMouseEvent move(QEvent::MouseMove, QPointF(widgetAt), e.canvas().mapToGlobal(QPointF(widgetAt)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&e.canvas(), &move);
    const std::optional<QPolygon> outline = e.canvas().goalOutline();
    ASSERT_TRUE(outline);
    EXPECT_EQ(*outline, truckpose::outline(e.canvas().toPicture(widgetAt), e.track().startDir));
    ASSERT_EQ(outline->size(), 7);
    // Heading up: the truck's body, about 66 pixels across and 124 long, round the pointer.
    const QRect box = outline->boundingRect();
    EXPECT_NEAR(box.width(), 66, 4);
    EXPECT_NEAR(box.height(), 124, 4);
    EXPECT_LE((QRectF(box).center() - QPointF(at)).manhattanLength(), 3);
    e.ed->turnClick(true); // at the start's heading
    EXPECT_EQ(*e.canvas().goalOutline(), truckpose::outline(e.canvas().toPicture(widgetAt), 105));
    for (const char *tool : {"Linje", "Rektangel", "Hink"}) {
        e.tool(tool);
        EXPECT_TRUE(e.canvas().goalOutline()) << tool;
    }
    e.ground(0); // "Väg"
    EXPECT_FALSE(e.canvas().goalOutline());
    e.ground(2);
    e.tool("Start");
    EXPECT_FALSE(e.canvas().goalOutline());
    e.tool("Pensel");
    e.canvas().hover(std::nullopt); // the pointer left the picture
    EXPECT_FALSE(e.canvas().goalOutline());
}

// The teacher's work is always kept: a track whose sample crashes is saved as a draft, which the
// pupil's window does not play; once the sample reaches the goal it saves finished.
TEST(TrackEditor, ATrackWhoseSampleCrashesIsSavedAsADraft)
{
    Editor e;
    e.makeTrack();
    e.addLine(3, 90); // "Sväng höger(90)" … into the grass
    e.addLine(1, 300);
    const QString path = e.dir.filePath(QStringLiteral("krock.kvbana"));
    e.w.prompter.fileAnswers = {path};
    ASSERT_TRUE(e.ed->saveAsClick());
    const auto draft = trackfileopen::read(path);
    ASSERT_TRUE(std::holds_alternative<TrackData>(draft));
    EXPECT_TRUE(std::get<TrackData>(draft).draft);
    EXPECT_EQ(std::get<TrackData>(draft).sample, e.ed->document().track().sample);
    EXPECT_TRUE(e.ed->windowTitle().contains(QStringLiteral("(utkast)")));
    EXPECT_FALSE(e.ed->isWindowModified());
    ASSERT_TRUE(e.ed->document().proof());
    const QString sentence = runstory::endText(e.ed->document().proof()->record);
    EXPECT_FALSE(sentence.isEmpty());
    EXPECT_EQ(e.ed->reportLabel->text(), sentence);
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Inte provkörd"));

    // The pupil's window refuses it with one sentence, and shows no track of it.
    const int messages = e.w.prompter.messages().size();
    const QString title = e.w.form.windowTitle();
    e.ed->tryAsPupilClick();
    ASSERT_EQ(e.w.prompter.messages().size(), messages + 1);
    EXPECT_EQ(e.w.prompter.messages().last(), trackfile::draftRefused());
    EXPECT_EQ(e.w.form.windowTitle(), title);

    // The fix: the two lines go; then it saves finished, and the next edit clears the proof.
    e.ed->undoAction->trigger();
    e.ed->undoAction->trigger();
    ASSERT_TRUE(e.ed->saveClick());
    EXPECT_FALSE(std::get<TrackData>(trackfileopen::read(path)).draft);
    EXPECT_FALSE(e.ed->windowTitle().contains(QStringLiteral("(utkast)")));
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Provkörd"));
    e.ed->turnClick(false);
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Inte provkörd"));
}

// A track keeps its id through every save; "Spara som…" elsewhere asks whether the copy is the
// same track (the pupils' work is found in both) or a new one.
TEST(TrackEditor, ATrackKeepsItsIdAndSaveAsAsksWhetherTheCopyIsTheSameTrack)
{
    Editor e;
    e.makeTrack();
    const QString first = e.dir.filePath(QStringLiteral("ett.kvbana"));
    e.w.prompter.fileAnswers = {first};
    ASSERT_TRUE(e.ed->saveAsClick());
    const QString id = std::get<TrackData>(trackfileopen::read(first)).id;
    EXPECT_TRUE(randomid::isValid(id));
    e.ed->turnClick(false);
    ASSERT_TRUE(e.ed->saveClick());
    EXPECT_EQ(std::get<TrackData>(trackfileopen::read(first)).id, id) << "kept by a save";

    struct Case
    {
        const char *file;
        std::optional<int> answer;
        bool saved;
        bool sameId;
    };
    const Case cases[] = {
        {"samma.kvbana", 0, true, true},
        {"avbruten.kvbana", std::nullopt, false, true},
        {"ny.kvbana", 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString before = e.ed->document().track().id;
        const QString path = e.dir.filePath(QString::fromUtf8(c.file));
        e.w.prompter.fileAnswers = {path};
        e.w.prompter.choiceAnswers = {c.answer};
        EXPECT_EQ(e.ed->saveAsClick(), c.saved);
        EXPECT_EQ(QFile::exists(path), c.saved);
        EXPECT_EQ(e.ed->document().track().id == before, c.sameId);
        if (c.saved) {
            EXPECT_EQ(std::get<TrackData>(trackfileopen::read(path)).id,
                      e.ed->document().track().id);
        }
    }
    EXPECT_EQ(std::get<TrackData>(trackfileopen::read(first)).id, id) << "the first file stays";

    // A file written before tracks had an id gets, at its next save, the id its pupils' work is
    // already kept under.
    TrackData old = std::get<TrackData>(trackfileopen::read(first));
    old.id.clear();
    const QString oldPath = e.dir.filePath(QStringLiteral("gammal.kvbana"));
    QFile oldFile(oldPath);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.write(trackfile::write(old));
    oldFile.close();
    TrackEditorWindow *again = e.editors->fromFile(oldPath);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->saveClick());
    EXPECT_EQ(std::get<TrackData>(trackfileopen::read(oldPath)).id, trackfile::idOf(old));
}

TEST(TrackEditor, FromAPictureReadsOnlyARegularFileThatDecodesInTime)
{
    Window w;
    TrackEditors *editors = w.form.findChild<TrackEditors *>();
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("rör.png"));
    ASSERT_TRUE(makeNamedPipe(pipe));
    const QByteArray jpeg = progressiveJpeg(roadPicture());
    const QString scans = dir.filePath(QStringLiteral("svep.jpg"));
    const QString photo = dir.filePath(QStringLiteral("foto.jpg"));
    for (const auto &[path, bytes] : {std::pair{scans, withScans(jpeg, 20000)}, {photo, jpeg}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct Case
    {
        QString path;
        QString message; ///< empty: an editor opens
    };
    const Case cases[] = {
        {pipe, QStringLiteral("Bilden \"rör.png\" kan inte läsas: det är ingen vanlig fil.")},
        {QStringLiteral("/dev/zero"),
         QStringLiteral("Bilden \"zero\" kan inte läsas: det är ingen vanlig fil.")},
        {scans, QStringLiteral("Bilden \"svep.jpg\" kan inte läsas: den är delad i fler än 50 "
                               "genomgångar, fler än någon kamera eller något bildprogram gör.")},
        {dir.filePath(QStringLiteral("saknas.png")),
         QStringLiteral("Bilden \"saknas.png\" kan inte läsas.")},
        {photo, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qsizetype asked = w.prompter.asked.size();
        const PipeWatch watch(pipe);
        TrackEditorWindow *ed = editors->fromPicture(c.path);
        EXPECT_EQ(ed == nullptr, !c.message.isEmpty());
        if (ed) {
            EXPECT_EQ(ed->document().track().picture.size(), roadPicture().size());
            EXPECT_EQ(w.prompter.asked.size(), asked);
        } else {
            ASSERT_EQ(w.prompter.asked.size(), asked + 1);
            EXPECT_EQ(w.prompter.asked.last().text, c.message);
        }
    }
}

TEST(TrackEditor, ClosingAsksAndLargePicturesAreOfferedSmaller)
{
    Editor e;
    e.ed->turnClick(true);
    struct Case
    {
        Prompter::Answer answer;
        bool closed;
    } cases[] = {{Prompter::Answer::Cancel, false}, {Prompter::Answer::No, true}};
    QPointer<TrackEditorWindow> ed = e.ed;
    for (const Case &c : cases) {
        e.w.prompter.yesNoCancelAnswers = {c.answer};
        ed->close();
        QApplication::processEvents();
        EXPECT_EQ(ed.isNull() || !ed->isVisible(), c.closed);
    }
    EXPECT_EQ(e.w.prompter.asked.last().text,
              QStringLiteral("Du har inte sparat banan.\nVill du göra det innan du stänger?"));

    // The main window's closing asks an open editor first; "Avbryt" keeps both open.
    TrackEditorWindow *open = e.editors->fromBuiltIn(2);
    open->turnClick(true);
    e.w.prompter.yesNoCancelAnswers = {Prompter::Answer::Cancel};
    EXPECT_FALSE(e.w.form.FormClose());
    EXPECT_TRUE(open->isVisible());

    const QString big = e.dir.filePath(QStringLiteral("stor.png"));
    QImage(8192, 40, QImage::Format_RGB32).save(big);
    for (const bool yes : {false, true}) {
        e.w.prompter.yesNoAnswers = {yes};
        TrackEditorWindow *w = e.editors->fromPicture(big);
        EXPECT_EQ(bool(w), yes);
        if (w) {
            EXPECT_EQ(w->document().track().picture.size(), QSize(4096, 20));
        }
    }

    e.w.prompter.menuAnswers = {3};
    e.editors->newItem()->trigger();
    TrackEditorWindow *copy = e.editors->windows().last();
    EXPECT_EQ(copy->document().track().name, QStringLiteral("Kopia av bana 3"));
    EXPECT_FALSE(copy->document().track().sample.isEmpty());
    EXPECT_TRUE(copy->testDriveClick()) << "a built-in track's sample proves it";
}

namespace {

/// Types `text` into the field as the teacher does: over what it shows, then Enter.
void typeTime(QDoubleSpinBox *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

/// A key as a held key repeats it.
void repeatKey(QWidget *w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w, &press);
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

TEST(TrackEditor, ABarriersStartIsTypedAsSecondsAndShownAsTheQuarterItBecame)
{
    Editor e;
    e.makeTrack();
    QDoubleSpinBox *field = e.ed->phaseFields[0];
    QUndoStack &history = e.ed->document().history();
    const struct
    {
        const char *typed;
        int phase;
        const char *shown;
    } cases[] = {
        {"3,5", 14, "3,50 s"},
        {"11,75", 47, "11,75 s"},
        {"11.75", 47, "11,75 s"},
        {"3,3", 13, "3,25 s"},
        {"3.3", 13, "3,25 s"}, // the same quarter: no step, and the field says what it is
        {"0,6", 2, "0,50 s"},
    };
    const int steps = history.index();
    for (const auto &c : cases) {
        const int before = e.track().barriers[0].phase;
        QSignalSpy edits(&e.ed->document(), &TrackDocument::changed);
        typeTime(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(e.track().barriers[0].phase, c.phase) << c.typed;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.typed;
        // One edit for the whole time typed, none on the way ("11" is never 11 s).
        EXPECT_EQ(edits.count(), c.phase != before ? 1 : 0) << c.typed;
    }
    // Typing in the field is one step of the history.
    EXPECT_EQ(history.index(), steps + 1);
    // A text that is no time of the round is refused with its sentence; the field shows the
    // time it had.
    for (const char *typed : {"13", "20,5"}) {
        QSignalSpy edits(&e.ed->document(), &TrackDocument::changed);
        typeTime(field, QString::fromUtf8(typed));
        EXPECT_EQ(e.track().barriers[0].phase, 2) << typed;
        EXPECT_EQ(edits.count(), 0) << typed;
        EXPECT_EQ(field->text(), QStringLiteral("0,50 s")) << typed;
        EXPECT_EQ(e.ed->statusBar()->currentMessage(),
                  QStringLiteral("Skriv en tid från 0 till 12,75 sekunder, till exempel 3,5."))
            << typed;
    }
}

TEST(TrackEditor, NoLetterKeyActsOutsideThePictureAndTheDraftAsksBeforePaintedWorkGoes)
{
    Editor e;
    const auto questions = [&] {
        QList<ScriptedPrompter::Asked> out;
        for (const ScriptedPrompter::Asked &a : e.w.prompter.asked)
            if (a.kind == QStringLiteral("yesno"))
                out << a;
        return out;
    };
    e.makeTrack();
    EXPECT_TRUE(questions().isEmpty()) << "a draft over a blank mask asks nothing";

    // Every key without Ctrl or Alt is the picture's only: a field that has the focus takes it.
    for (QAction *a : e.ed->findChildren<QAction *>()) {
        const QKeySequence key = a->shortcut();
        if (key.isEmpty() ||
            key[0].keyboardModifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
            continue;
        if (key[0].key() >= Qt::Key_F1 && key[0].key() <= Qt::Key_F12)
            continue;
        EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << a->text().toStdString();
        EXPECT_TRUE(e.canvas().actions().contains(a)) << a->text().toStdString();
    }
    EXPECT_EQ(e.ed->draftAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    const auto menus = e.ed->draftAction->associatedObjects();
    EXPECT_TRUE(std::any_of(menus.begin(), menus.end(),
                            [](QObject *o) { return qobject_cast<QMenu *>(o) != nullptr; }))
        << "\"Gör utkast\" is under a menu";

    e.ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.ed));
    e.tool("Pensel");
    const TrackData before = e.track();
    const auto pressIn = [&](QWidget *w, char key) {
        w->setFocus();
        QTest::keyClick(w, key);
    };
    SampleEditor &s = e.ed->sample();
    for (QWidget *field : std::initializer_list<QWidget *>{
             e.ed->nameField, e.ed->goldField, e.ed->taskField, e.ed->sizeField,
             s.controls.command, s.list, e.ed->groundBox}) {
        for (const char key : {'s', 'd', 'q', 'm', '1'})
            pressIn(field, key);
        EXPECT_EQ(e.toolName(), QStringLiteral("Pensel")) << field->metaObject()->className();
        EXPECT_TRUE(e.canvas().maskShown()) << field->metaObject()->className();
    }
    EXPECT_EQ(e.track().startDir, before.startDir);
    EXPECT_EQ(e.track().mask, before.mask);
    // On the picture the letters choose the tools; D alone drafts nothing.
    pressIn(&e.canvas(), 's');
    EXPECT_EQ(e.toolName(), QStringLiteral("Start"));
    pressIn(&e.canvas(), 'd');
    EXPECT_EQ(e.track().mask, before.mask);

    // Ctrl+D over the painted goal and barrier ground asks first; "Nej" keeps them.
    const int steps = e.ed->document().history().index();
    QTest::keyClick(&e.canvas(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions()[0].text,
              QStringLiteral("Utkastet gör om hela masken. Det du har målat för hand (väg, vägg, "
                             "mål, stockplats och bommarnas mark) försvinner.\nVill du göra ett "
                             "utkast ändå?"));
    EXPECT_EQ(e.track().mask.pixel(250, 100), maskpaint::goal);
    EXPECT_EQ(e.ed->document().history().index(), steps);
    e.w.prompter.yesNoAnswers = {true};
    e.ed->draftAction->trigger();
    EXPECT_EQ(e.track().mask.pixel(250, 100), maskpaint::road);
    // A draft over the last draft replaces nothing painted: no question.
    e.ed->draftAction->trigger();
    EXPECT_EQ(questions().size(), 2);
}

TEST(TrackEditor, TheSamplesValueShowsItsUnit)
{
    Editor e;
    SampleEditor &s = e.ed->sample();
    const int width = s.unitLabel->width();
    const struct
    {
        Command command;
        const char *unit;
    } cases[] = {{Command::Forward, "px"},       {Command::Backward, "px"},
                 {Command::Pause, "ms"},         {Command::TurnRight, "grader"},
                 {Command::TurnLeft, "grader"},  {Command::Load, ""}};
    for (const auto &c : cases) {
        const int entry = int(c.command);
        s.controls.command->setCurrentIndex(entry);
        emit s.controls.command->activated(entry);
        EXPECT_EQ(s.unitLabel->text(), QString::fromUtf8(c.unit)) << entry;
        EXPECT_EQ(s.unitLabel->width(), width) << "its room stays";
    }
    // A line clicked in the list shows its unit too.
    e.addLine(5, 1500); // "Vänta(1500)"
    s.select(0);
    emit s.list->userClicked();
    EXPECT_EQ(s.unitLabel->text(), QStringLiteral("ms"));
}

TEST(TrackEditor, OpensShowingTheWholePictureAndNothingMovesUnderTheMouse)
{
    Editor e;
    QApplication::processEvents();
    QScrollArea *view = nullptr;
    QScrollArea *panel = nullptr;
    for (QScrollArea *a : e.ed->findChildren<QScrollArea *>()) {
        if (a->widget() == &e.canvas())
            view = a;
        if (a->widget() == e.ed->sample().parentWidget())
            panel = a;
    }
    ASSERT_TRUE(view && panel);
    // The 500 × 800 picture is higher than the view: shown whole, as large as it goes.
    const QSize room = view->viewport()->size();
    EXPECT_LT(e.canvas().scale(), 1.0);
    EXPECT_LE(e.canvas().height(), room.height());
    EXPECT_LE(e.canvas().width(), room.width());
    EXPECT_GE(e.canvas().height(), room.height() - 3);
    // A picture smaller than the view is shown pixel for pixel.
    const QString small = e.dir.filePath(QStringLiteral("liten.png"));
    roadPicture().scaled(100, 160).save(small);
    TrackEditorWindow *little = e.editors->fromPicture(small);
    ASSERT_TRUE(little);
    QApplication::processEvents();
    EXPECT_EQ(little->canvas().scale(), 1.0);
    little->close();

    // A smaller window, so that the panel has something to scroll.
    e.ed->resize(1000, 560);
    QApplication::processEvents();
    QScrollBar *bar = panel->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    const auto at = [&](QWidget *w) { return w->mapTo(e.ed, QPoint(0, 0)); };
    const QPoint canvasAt = at(&e.canvas());
    const QPoint listAt = at(e.ed->sample().list);
    const QPoint goldAt = at(e.ed->goldField);
    const struct
    {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"a status message", [&] { e.ed->statusBar()->showMessage(QStringLiteral("Sparad.")); }},
        {"the whole track made: a barrier on the timeline", [&] { e.makeTrack(); }},
        {"a proof and its report", [&] { e.ed->testDriveClick(); }},
        {"a proof that crashes",
         [&] {
             e.addLine(3, 90);
             e.addLine(1, 300);
             e.ed->testDriveClick();
         }},
        {"the barrier taken away", [&] { e.ed->removeBarrierClick(1); }},
        {"a turn's unit", [&] {
             e.ed->sample().controls.command->setCurrentIndex(3);
             emit e.ed->sample().controls.command->activated(3);
         }},
    };
    for (const auto &c : cases) {
        c.change();
        QApplication::processEvents();
        EXPECT_EQ(at(&e.canvas()), canvasAt) << c.what;
        EXPECT_EQ(bar->value(), scrolled) << c.what;
        EXPECT_EQ(at(e.ed->sample().list), listAt) << c.what;
        EXPECT_EQ(at(e.ed->goldField), goldAt) << c.what;
    }
}

TEST(TrackEditor, ANewTrackIsOfferedUnderItsNameAndATrackOpenedAgainIsProved)
{
    SettingsFolders settings; // the track file opened in the window goes on a list of its own
    Editor e;
    e.makeTrack();
    const QString folder = e.w.form.state().SKRIVDIR;
    ASSERT_FALSE(folder.isEmpty());
    // Declined: the dialog offered the track's name in the proposed folder.
    e.w.prompter.fileAnswers.clear();
    EXPECT_FALSE(e.ed->saveClick());
    EXPECT_EQ(e.w.prompter.folders.last(), QDir(folder).filePath(QStringLiteral("Skolgården.kvbana")));

    const QString path = e.dir.filePath(QStringLiteral("Skolgården.kvbana"));
    e.w.prompter.fileAnswers = {path};
    ASSERT_TRUE(e.ed->saveAsClick());
    // Saved, "Spara som…" offers its own file.
    e.w.prompter.fileAnswers.clear();
    e.ed->saveAsClick();
    EXPECT_EQ(e.w.prompter.folders.last(), path);

    // Opened again, it is driven and says it is proved, with its report.
    TrackEditorWindow *again = e.editors->fromFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->proofText(), QStringLiteral("Provkörd"));
    EXPECT_EQ(again->proofLabel->text(), QStringLiteral("Provkörd"));
    EXPECT_EQ(again->reportLabel->text(), e.ed->reportLabel->text());
    EXPECT_FALSE(again->isWindowModified());

    // "Redigera bana…" offers the track file on view in the window, and the folder otherwise.
    ASSERT_TRUE(e.w.form.ownTracks().open(path));
    e.w.prompter.fileAnswers.clear();
    e.editors->editItem()->trigger();
    EXPECT_EQ(e.w.prompter.folders.last(), QFileInfo(path).absoluteFilePath());
    e.w.form.trackItem(1)->trigger();
    e.editors->editItem()->trigger();
    EXPECT_EQ(e.w.prompter.folders.last(), folder);
}

TEST(TrackEditor, F1AndTheHelpMenuShowTheHelpAtTheEditor)
{
    Editor e;
    const QString working = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(KURVLEK_SOURCE_DIR "/docs"));
    EXPECT_EQ(e.ed->helpAction->shortcut(), QKeySequence(Qt::Key_F1));
    e.ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.ed));
    e.ed->nameField->setFocus();
    QTest::keyClick(e.ed->nameField, Qt::Key_F1);
    QDir::setCurrent(working);
    HelpWindow *help = e.w.form.helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser->lastSaid(), QStringLiteral("Rubrik: För lärare: banredigeraren"));
    const QString section = help->browser->textCursor().block().text();
    EXPECT_EQ(section, QStringLiteral("För lärare: banredigeraren"));
    // The section tells of what the editor has.
    const QString page = help->browser->toPlainText();
    for (const char *told : {"Pipett (I)", "Gör utkast", "Bom 1:s mark", "Bom 1 börjar vid",
                             "Provlösning", "Provkörd", "Skolgården.kvbana", "Prova som elev"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(told))) << told;
    const auto menus = e.ed->helpAction->associatedObjects();
    EXPECT_TRUE(std::any_of(menus.begin(), menus.end(), [](QObject *o) {
        auto *m = qobject_cast<QMenu *>(o);
        return m && m->title() == QStringLiteral("&Hjälp");
    }));
}

TEST(TrackEditor, TheStartAndABarrierMoveByKeysAndTheCanvasSaysWhereTheyAre)
{
    Editor e;
    // What "Ny bana…" offers was said as it opened.
    EXPECT_TRUE(e.w.form.announcer->text().startsWith(QStringLiteral("Ny bana: välj Från en bild…")))
        << e.w.form.announcer->text().toStdString();
    e.ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.ed));
    TrackCanvas &canvas = e.canvas();
    QUndoStack &history = e.ed->document().history();

    // Tab reaches the picture from the panel.
    e.ed->nameField->setFocus();
    for (int i = 0; i < 60 && !canvas.hasFocus(); ++i)
        QTest::keyClick(e.ed->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(canvas.hasFocus());

    // The start: one pixel, ten with Shift, each press a step; a held key's repeats one step.
    e.tool("Start");
    const QPoint centre = truckpose::centre(e.track());
    const int steps = history.count();
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Right);
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(truckpose::centre(e.track()), centre + QPoint(1, 10));
    EXPECT_EQ(history.count(), steps + 2);
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Left);
    repeatKey(&canvas, Qt::Key_Left);
    repeatKey(&canvas, Qt::Key_Left);
    EXPECT_EQ(truckpose::centre(e.track()), centre + QPoint(-2, 10));
    EXPECT_EQ(history.count(), steps + 3);
    history.undo();
    EXPECT_EQ(truckpose::centre(e.track()), centre + QPoint(1, 10));
    const QPoint now = truckpose::centre(e.track());
    EXPECT_TRUE(canvas.accessibleDescription().startsWith(
        QStringLiteral("Lastbilen startar med mitten vid x %1, y %2 och pekar uppåt (90°).")
            .arg(now.x())
            .arg(now.y())))
        << canvas.accessibleDescription().toStdString();
    EXPECT_TRUE(canvas.accessibleDescription().endsWith(QStringLiteral("Ingen bom 1. Ingen bom 2.")));

    // A barrier: an arrow before it stands says what to do; Enter puts it in the middle of the
    // view, the arrows move it, Delete takes it away.
    e.tool("Bom 1");
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Up);
    EXPECT_TRUE(e.track().barriers.isEmpty());
    EXPECT_TRUE(e.ed->statusBar()->currentMessage().startsWith(QStringLiteral("Bom 1 är inte utsatt")));
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(e.track().barriers.size(), 1);
    const QRect shown = canvas.visibleRegion().boundingRect();
    const QPoint middle = canvas.toPicture(shown.center());
    const QPoint corner = e.track().barriers[0].corner;
    EXPECT_LT(std::abs(corner.x() + 104 - middle.x()), 2) << corner.x() << " " << middle.x();
    EXPECT_LE(corner.y(), middle.y()) << "held by its middle";
    EXPECT_GT(corner.y() + 40, middle.y());
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Up);
    EXPECT_EQ(e.track().barriers[0].corner, corner + QPoint(-10, -1));
    EXPECT_TRUE(canvas.accessibleDescription().contains(
        QStringLiteral("Bom 1 har sitt övre vänstra hörn vid x %1, y %2.")
            .arg(corner.x() - 10)
            .arg(corner.y() - 1)));
    history.undo();
    EXPECT_EQ(e.track().barriers[0].corner, corner + QPoint(-10, 0));
    QTest::keyClick(e.ed->windowHandle(), Qt::Key_Delete);
    EXPECT_TRUE(e.track().barriers.isEmpty());
    history.undo();
    EXPECT_EQ(e.track().barriers.size(), 1);
}

TEST(TrackEditor, TheKeyboardGoesEverywhereAndEveryStopHasANameAndIsSaid)
{
    Editor e;
    e.ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.ed));

    // Tab leaves the task and the hint; nothing is typed into them.
    for (QPlainTextEdit *field : {e.ed->taskField, e.ed->hintField}) {
        field->setFocus();
        QTest::keyClick(e.ed->windowHandle(), Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_TRUE(field->toPlainText().isEmpty());
    }

    // Round the window by Tab: every stop has a name, no empty frame is one, and the picture
    // and "Ta bort bom 1/2" are among them.
    e.ed->nameField->setFocus();
    QStringList unnamed, stops;
    QWidget *first = QApplication::focusWidget();
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(e.ed->windowHandle(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        if (w == first)
            break;
        ASSERT_TRUE(w);
        stops << spokenName(w);
        if (spokenName(w).isEmpty())
            unnamed << QLatin1String(w->metaObject()->className());
    }
    EXPECT_EQ(unnamed, QStringList{});
    for (const char *name : {"Banans bild", "Ta bort bom 1", "Ta bort bom 2", "Provlösning",
                             "Storlek", "Tolerans"})
        EXPECT_TRUE(stops.contains(QString::fromUtf8(name))) << name << ": "
                                                             << stops.join(u", ").toStdString();
    EXPECT_EQ(e.ed->sample().controls.value->accessibleName(), QStringLiteral("Värde"));

    // The proof and a save are said.
    e.makeTrack();
    auto *said = e.ed->findChild<Announcer *>();
    ASSERT_TRUE(said);
    e.ed->testDriveClick();
    EXPECT_TRUE(said->text().startsWith(QStringLiteral("Provkörd. Minsta avstånd till en vägg:")))
        << said->text().toStdString();
    e.ed->turnClick(true);
    e.ed->turnClick(true);
    e.ed->turnClick(true);
    e.ed->testDriveClick();
    EXPECT_TRUE(said->text().startsWith(QStringLiteral("Inte provkörd. ")))
        << said->text().toStdString();
    e.ed->turnClick(false);
    e.ed->turnClick(false);
    e.ed->turnClick(false);
    e.w.prompter.fileAnswers = {e.dir.filePath(QStringLiteral("gard.kvbana"))};
    ASSERT_TRUE(e.ed->saveAsClick());
    EXPECT_EQ(said->text(), QStringLiteral("Sparad i gard.kvbana."));
}

// A wheel rolled over the panels changes no value by passing over a field: only the field with
// the keyboard focus takes the turn; without it the turn goes on to the panel, which scrolls.
TEST(TrackEditor, AWheelTurnChangesOnlyTheFieldWithTheFocus)
{
    Editor e;
    e.makeTrack();
    const auto turn = [](QWidget *field) {
        const QPoint at = field->rect().center();
        QWheelEvent wheel(at, field->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    };
    const auto value = [](QWidget *field) {
        if (auto *box = qobject_cast<QSpinBox *>(field))
            return double(box->value());
        if (auto *box = qobject_cast<QDoubleSpinBox *>(field))
            return box->value();
        return double(qobject_cast<QSlider *>(field)->value());
    };
    QList<QWidget *> fields;
    for (QWidget *window : {static_cast<QWidget *>(e.ed), static_cast<QWidget *>(&e.w.form)})
        for (QWidget *w : window->findChildren<QWidget *>())
            if (qobject_cast<QSpinBox *>(w) || qobject_cast<QDoubleSpinBox *>(w) ||
                qobject_cast<QSlider *>(w))
                fields << w;
    ASSERT_GE(fields.size(), 3) << "the gold, the phases, the tolerance";
    for (QWidget *field : fields) {
        SCOPED_TRACE(field->objectName().toStdString() + " " + field->metaObject()->className());
        const double before = value(field);
        turn(field);
        EXPECT_EQ(value(field), before);
        EXPECT_NE(field->focusPolicy(), Qt::WheelFocus);
    }

    // With the focus the gold field takes the turn.
    e.ed->show();
    QApplication::setActiveWindow(e.ed);
    e.ed->goldField->setFocus();
    if (e.ed->goldField->hasFocus()) {
        const int before = e.ed->goldField->value();
        turn(e.ed->goldField);
        EXPECT_NE(e.ed->goldField->value(), before);
    }
}

// A teacher edits a track the class has worked on: before the save she is told, in numbers, what
// the change does to the pupils' work beside it, and decides.
TEST(TrackEditor, ASaveThatChangesTheClassWorkAsksFirst)
{
    using namespace Qt::StringLiterals;
    Editor e;
    e.makeTrack();
    const QString path = e.dir.filePath(QStringLiteral("gard.kvbana"));
    e.w.prompter.fileAnswers = {path};
    ASSERT_TRUE(e.ed->saveAsClick());
    const TrackData saved = e.ed->document().track();
    for (const auto &[pupil, list] :
         {std::pair{u"Alva"_s, saved.sample}, std::pair{u"Bertil"_s, QStringList{u"Lasta"_s}}}) {
        Workspace work;
        work.own.append({saved.id, QString(64, u'0'), saved.name, {1, 0, 1}, list});
        OwnTrackClass::write(e.dir, pupil + u".kvl"_s, pupilFile(pupil, work));
    }
    e.ed->goldField->setValue(saved.gold + 4); // another rule: a new version

    e.w.prompter.yesNoAnswers = {false};
    const qsizetype asked = e.w.prompter.asked.size();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_FALSE(e.ed->saveClick());
    ASSERT_EQ(e.w.prompter.asked.size(), asked + 1);
    EXPECT_EQ(e.w.prompter.asked.last().kind, u"yesno"_s);
    const QString question = e.w.prompter.asked.last().text;
    EXPECT_TRUE(question.startsWith(u"2 elever har arbete på den förra versionen. 1 av listorna "
                                    u"klarar banan nu också, 1 gör det inte (Bertil: "_s))
        << question.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "Avbryt keeps the file as it was";
    file.close();

    e.w.prompter.yesNoAnswers = {true};
    EXPECT_TRUE(e.ed->saveClick());
    EXPECT_EQ(std::get<TrackData>(trackfileopen::read(path)).gold, saved.gold + 4);
}
