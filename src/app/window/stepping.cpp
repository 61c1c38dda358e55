// A run one line at a time: "Kör en rad" (F10) holds the run between two lines, with logical
// time standing still, so that a pupil sees where each line leaves the truck.

#include "app/session/runsession.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/window/instructioncolumn.h"
#include "app/window/unit1.h"

#include <QPushButton>

namespace {

constexpr int stopWidth = 52;

} // namespace

void TForm1::buildStepControls()
{
    stepButton = new QPushButton(stepCaption(), Panel2);
    stepButton->setShortcut(Qt::Key_F10);
    stepButton->setToolTip(QStringLiteral("Kör nästa rad och stanna (F10)"));
    stepStopButton = new QPushButton(QStringLiteral("Stoppa"), Panel2);
    stepStopButton->setToolTip(QStringLiteral("Stoppa körningen (Esc)"));
    stepStopButton->hide();
    placeStepControls();
    connect(stepButton, &QPushButton::clicked, this, &TForm1::stepClick);
    connect(stepStopButton, &QPushButton::clicked, this, &TForm1::stopRun);
}

void TForm1::placeStepControls()
{
    // Under the run button, where the panel's height leaves room for it.
    const QRect row = instructioncolumn::place(Panel2->height()).step;
    const bool held = session_ && session_->held();
    if (held) {
        stepButton->setGeometry(row.adjusted(0, 0, -stopWidth - 4, 0));
        stepStopButton->setGeometry(row.adjusted(row.width() - stopWidth, 0, 0, 0));
    } else {
        stepButton->setGeometry(row);
    }
    stepStopButton->setVisible(held);
}

void TForm1::stepClick()
{
    session_->step();
}
