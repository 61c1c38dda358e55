// The track editor's history: a step keeps only what changed and puts it back exactly; the
// history stays within its bound of bytes, the oldest steps going, and the editor says so once.

#include "app/trackeditor/trackcanvas.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/truckpose.h"
#include "core/track/builtintrack.h"
#include "core/track/maskpaint.h"
#include "scriptedprompter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
const QString trimmedText =
    QStringLiteral("De äldsta stegen har tagits bort ur ångra-historiken för att spara minne.");

/// What a draft does to the mask, as one step.
void putDraft(TrackDocument &doc, const QImage &draft)
{
    doc.beginStroke();
    doc.strokePaint(draft.rect(), [&](QImage &mask) { mask = draft; });
    doc.endStroke(QStringLiteral("Utkast"));
}

} // namespace

TEST(TrackHistory, AStepKeepsOnlyWhatChangedAndPutsItBackExactly)
{
    TrackData track;
    track.name = QStringLiteral("Gården");
    track.picture = QImage(640, 480, QImage::Format_RGB32);
    track.picture.fill(qRgb(60, 150, 60));
    track.mask = maskpaint::blankMask(track.picture.size());
    // A shade the tools never paint, as a mask made elsewhere may hold: it is road to the rules.
    track.mask.setPixel(300, 240, qRgb(250, 250, 250));
    for (int x = 0; x < 640; x += 3)
        track.mask.setPixel(x, 100, qRgb(x % 256, 200, 10));
    track.start = QPoint(320, 400);
    ScriptedPrompter prompter;
    TrackEditorWindow ed(track, QString(), prompter, dataDir);
    TrackCanvas &canvas = ed.canvas();
    TrackDocument &doc = ed.document();
    const auto type = [&](const QString &text) {
        ed.nameField->setText(text);
        emit ed.nameField->textEdited(text);
    };
    const auto drag = [&](QPoint from, QPoint to) {
        canvas.press(from);
        canvas.drag((from + to) / 2);
        canvas.release(to);
    };
    struct Case
    {
        const char *what;
        std::function<void()> edit;
        int steps;
        std::size_t atMost; ///< bytes the steps add to the history
    } cases[] = {
        {"a name changed by typing and typed back as it was",
         [&] {
             type(QStringLiteral("Gård"));
             type(QStringLiteral("Gårdsplan"));
             type(QStringLiteral("Gården"));
         },
         0, 0},
        {"a name typed", [&] { type(QStringLiteral("Gårdsplan")); }, 1, 1000},
        {"two drags of the truck",
         [&] {
             canvas.setTool(*canvas.tools().find(QStringLiteral("Start")));
             drag(QPoint(320, 400), QPoint(300, 380));
             drag(QPoint(300, 380), QPoint(310, 350));
         },
         2, 2000},
        {"a brush line from corner to corner over shades the tools never paint",
         [&] {
             canvas.setTool(*canvas.tools().find(QStringLiteral("Pensel")));
             canvas.setGround(maskpaint::goal);
             drag(QPoint(0, 0), QPoint(639, 479));
         },
         // Only the tiles the line crosses: far less than the mask at a byte a pixel.
         1, 640 * 480 / 2},
        {"a bucket fill",
         [&] {
             canvas.setTool(*canvas.tools().find(QStringLiteral("Hink")));
             canvas.setGround(maskpaint::logPlace);
             canvas.press(QPoint(600, 20));
             canvas.release(QPoint(600, 20));
         },
         // Nearly the whole mask: a byte a pixel, before and after.
         1, 2 * 640 * 480},
    };
    for (const Case &c : cases) {
        const TrackData before = doc.track();
        const int index = doc.history().index();
        const std::size_t bytes = doc.historyBytes();
        c.edit();
        const TrackData after = doc.track();
        ASSERT_EQ(doc.history().index(), index + c.steps) << c.what;
        EXPECT_EQ(after == before, c.steps == 0) << c.what;
        EXPECT_LE(doc.historyBytes() - bytes, c.atMost) << c.what;
        for (int i = 0; i < c.steps; ++i)
            doc.history().undo();
        EXPECT_TRUE(doc.track() == before) << c.what << " undone";
        for (int i = 0; i < c.steps; ++i)
            doc.history().redo();
        EXPECT_TRUE(doc.track() == after) << c.what << " redone";
    }
}

TEST(TrackHistory, ThreeHundredDraftsOfTrack10StayWithinTheBoundAndTheNewestUndo)
{
    TrackData track = std::get<TrackData>(builtintrack::read(10, dataDir));
    const QImage own = track.mask;
    // A new track from the picture: all wall.
    track.mask = maskpaint::blankMask(track.picture.size());
    // Two drafts in turn: the road's from the truck, and a speck's in a corner.
    const QRect from = truckpose::draftStart(track);
    const QImage drafts[2] = {
        maskpaint::draft(track.picture, from, track.picture.pixel(from.center()), 45),
        maskpaint::draft(track.picture, QRect(QPoint(5, 5), QSize(1, 1)), track.picture.pixel(5, 5),
                         0),
    };
    ASSERT_FALSE(drafts[0] == drafts[1]);
    ScriptedPrompter prompter;
    TrackEditorWindow ed(track, QString(), prompter, dataDir);
    TrackDocument &doc = ed.document();
    QSignalSpy trimmed(&doc, &TrackDocument::historyTrimmed);
    const int made = 300, savedAt = made - 50;
    for (int i = 0; i < made; ++i) {
        putDraft(doc, drafts[i % 2]);
        if (i + 1 == savedAt)
            doc.markSaved();
    }
    QUndoStack &history = doc.history();
    EXPECT_LE(doc.historyBytes(), TrackDocument::historyBound);
    EXPECT_LT(history.count(), made) << "the oldest steps went";
    EXPECT_GT(history.count(), 5);
    EXPECT_EQ(history.index(), history.count());
    EXPECT_EQ(trimmed.count(), 1);
    EXPECT_EQ(ed.statusBar()->currentMessage(), trimmedText);
    // Every step kept undoes to the draft before it, and the track is saved where it was.
    const int kept = history.count();
    for (int k = 1; k <= kept; ++k) {
        history.undo();
        ASSERT_EQ(doc.track().mask, drafts[(made - 1 - k) % 2]) << k << " undone";
        EXPECT_EQ(doc.modified(), made - k != savedAt) << k << " undone";
    }
    EXPECT_FALSE(history.canUndo());
    while (history.canRedo())
        history.redo();
    EXPECT_EQ(doc.track().mask, drafts[(made - 1) % 2]);
    // A step that goes no longer leaves the editor speaking of it: once is enough.
    ed.statusBar()->clearMessage();
    putDraft(doc, own);
    EXPECT_EQ(trimmed.count(), 1);
    EXPECT_TRUE(ed.statusBar()->currentMessage().isEmpty());
}
