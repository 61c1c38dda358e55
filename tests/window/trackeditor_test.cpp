// The track editor, driven through its actions on a small painted picture: the mask tools, the
// start, a barrier and its rhythm, the sample, the proof, saving and opening again, and the
// history over every kind of edit.

#include "../support/jpegscans.h"
#include "../support/namedpipe.h"
#include "app/aids/timeline.h"
#include "app/trackeditor/phasedrag.h"
#include "app/trackeditor/sampleeditor.h"
#include "app/trackeditor/trackeditors.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/ruler.h"
#include "core/engine/runstory.h"
#include "core/track/barrier.h"
#include "core/track/maskpaint.h"
#include "core/track/trackfileopen.h"
#include "drive/lineend.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tool = TrackCanvas::Tool;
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
    void tool(Tool t) { ed->toolActions[int(t)]->trigger(); }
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
        tool(Tool::Start);
        stroke(QPoint(250, 700), QPoint(250, 650));
        tool(Tool::Picker);
        canvas().press(QPoint(200, 300));
        canvas().release(QPoint(200, 300));
        ed->draftClick();
        tool(Tool::Rectangle);
        ground(2); // "Mål"
        stroke(QPoint(150, 40), QPoint(349, 250));
        tool(Tool::Barrier1);
        stroke(QPoint(300, 420), QPoint(254, 416)); // grabbed at (104, 16): corner (150, 400)
        ground(4);                                  // "Bom 1:s mark"
        tool(Tool::Rectangle);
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
    e.ed->toolActions[int(Tool::Picker)]->setChecked(true);
    EXPECT_EQ(e.canvas().tool(), Tool::Picker);
    EXPECT_EQ(e.track().picture, roadPicture());
    e.makeTrack();

    const TrackData &t = e.track();
    EXPECT_EQ(TrackCanvas::truckCentre(t), QPoint(250, 650));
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
    e.tool(Tool::Brush);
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
             e.tool(Tool::Brush);
             e.ground(0);
             e.stroke(QPoint(60, 60), QPoint(120, 90));
         }},
        {"eraser",
         [&] {
             e.tool(Tool::Eraser);
             e.stroke(QPoint(200, 600), QPoint(220, 620));
         }},
        {"line",
         [&] {
             e.tool(Tool::Line);
             e.ground(3);
             e.stroke(QPoint(160, 300), QPoint(340, 320));
         }},
        {"bucket fill",
         [&] {
             e.tool(Tool::Fill);
             e.ground(5);
             e.canvas().press(QPoint(250, 100));
             e.canvas().release(QPoint(250, 100));
         }},
        {"draft, and the slider right after it",
         [&] {
             e.ed->draftClick();
             e.ed->setTolerance(0);
         }},
        {"start",
         [&] {
             e.tool(Tool::Start);
             e.stroke(QPoint(250, 650), QPoint(240, 600));
         }},
        {"turn", [&] { e.ed->turnClick(true); }},
        {"barrier 2",
         [&] {
             e.tool(Tool::Barrier2);
             e.stroke(QPoint(250, 350), QPoint(260, 330));
         }},
        {"rhythm", [&] { e.dragBand(1, 3); }},
        {"rhythm by keys",
         [&] {
             QDoubleSpinBox *field = e.ed->phaseFields[0];
             field->setValue(field->value() == 0 ? 0.25 : 0);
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

TEST(TrackEditor, ATrackWhoseSampleCrashesIsNotSaved)
{
    Editor e;
    e.makeTrack();
    e.addLine(3, 90); // "Sväng höger(90)" … into the grass
    e.addLine(1, 300);
    const QString path = e.dir.filePath(QStringLiteral("krock.kvbana"));
    e.w.prompter.fileAnswers = {path};
    EXPECT_FALSE(e.ed->saveAsClick());
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(e.ed->document().proof());
    const QString sentence = runstory::endText(e.ed->document().proof()->record);
    EXPECT_FALSE(sentence.isEmpty());
    EXPECT_TRUE(e.w.prompter.messages().last().endsWith(sentence));
    EXPECT_EQ(e.ed->reportLabel->text(), sentence);
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Inte provkörd"));

    // The fix: the two lines go; then it saves, and the next edit clears the proof.
    e.ed->undoAction->trigger();
    e.ed->undoAction->trigger();
    e.w.prompter.fileAnswers = {path};
    EXPECT_TRUE(e.ed->saveAsClick());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Provkörd"));
    e.ed->turnClick(false);
    EXPECT_EQ(e.ed->proofText(), QStringLiteral("Inte provkörd"));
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
