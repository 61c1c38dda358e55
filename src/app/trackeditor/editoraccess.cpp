#include "app/trackeditor/editoraccess.h"

#include "app/trackeditor/canvaskeys.h"
#include "app/trackeditor/sampleeditor.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/valuefield.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace editoraccess {

namespace {

/// A name on the box and on a hidden label whose buddy it is: a screen reader on Linux finds
/// a combo box's name through its label.
void labelBox(QWidget *box, const QString &name)
{
    box->setAccessibleName(name);
    auto *caption = new QLabel(name, box->parentWidget());
    caption->setBuddy(box);
    caption->hide();
}

void sayProof(TrackEditorWindow &window, Announcer &announcer)
{
    const auto &proof = window.document().proof();
    if (!proof)
        return; // an edit took the proof away: nothing happened to tell
    announcer.say(proof->passed ? QStringLiteral("Provkörd. %1").arg(trackproof::summary(*proof))
                                : QStringLiteral("Inte provkörd. %1").arg(proof->sentence));
}

} // namespace

void apply(TrackEditorWindow &window)
{
    TrackCanvas &canvas = window.canvas();
    // Reached by Tab as well as by a click: its keys work while it has the focus.
    canvas.setFocusPolicy(Qt::StrongFocus);
    new CanvasKeys(window);

    // A tab typed in the task or the hint would only be a gap in the pupil's card.
    window.taskField->setTabChangesFocus(true);
    for (QPlainTextEdit *field : {window.hintField, window.hint2Field, window.hint3Field})
        field->setTabChangesFocus(true);

    SampleEditor &sample = window.sample();
    sample.list->setAccessibleName(QStringLiteral("Provlösning"));
    labelBox(sample.controls.command, QStringLiteral("Kommando"));
    labelBox(sample.controls.angle, QStringLiteral("Vinkel i grader"));
    labelBox(sample.controls.value, QStringLiteral("Värde"));
    labelBox(window.groundBox, QStringLiteral("Mark att måla"));
    window.sizeField->setAccessibleName(QStringLiteral("Storlek"));
    window.toleranceSlider->setAccessibleName(QStringLiteral("Tolerans"));

    // The scroll areas are frames around the picture and the panel, nothing to stop at.
    for (QAbstractScrollArea *area : window.findChildren<QAbstractScrollArea *>()) {
        if (!qobject_cast<QAbstractItemView *>(area) && !qobject_cast<QPlainTextEdit *>(area))
            area->setFocusPolicy(Qt::NoFocus);
    }
    // "Ta bort bom 1/2" have no key of their own: Tab reaches them.
    for (QToolBar *bar : window.findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->text().startsWith(QStringLiteral("Ta bort bom"))) {
                if (QWidget *button = bar->widgetForAction(action))
                    button->setFocusPolicy(Qt::TabFocus);
            }
        }
    }

    auto *announcer = new Announcer(&window);
    QObject::connect(&window.document(), &TrackDocument::proofChanged, announcer,
                     [&window, announcer] { sayProof(window, *announcer); });
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, announcer,
                     [announcer](const QString &text) {
                         if (!text.isEmpty())
                             announcer->say(text);
                     });
}

} // namespace editoraccess
