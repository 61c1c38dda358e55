#include "core/track/barrier.h"

#include <algorithm>

namespace barrier {

void tick(int &phase, bool &up)
{
    if (up && phase < highest)
        ++phase;
    else if (up)
        up = false;
    else if (phase > lowest)
        --phase;
    else
        up = true;
}

QString frameName(int phase)
{
    return QStringLiteral("gate%1.png").arg(std::clamp(phase, 0, 5));
}

} // namespace barrier
