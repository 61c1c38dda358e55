#pragma once

#include <QString>
#include <variant>

/// "Bom 1/2 börjar vid": where a barrier starts its 13 s round, typed as seconds. A teacher
/// writes a decimal with a comma or a point ("3,5", "11.75"), with or without " s"; the round
/// moves in quarter seconds, so the time is rounded to the nearest quarter (a time just short
/// of 13 s comes round to 0), and the field then shows what it became ("3,50").
namespace barrierstart {

/// The place in the round (0 to 51 ticks of 250 ms) for a typed time, or the sentence that
/// says why the text is no time of the round.
std::variant<int, QString> fromText(const QString &text);

/// The time of a place in the round as the field shows it, without the unit: "3,50".
QString text(int place);

/// Whether `text` may still become a time as more is typed ("", "3", "3,").
bool mayBecomeTime(const QString &text);

/// The sentence for a text that is no time of the round.
QString refusedText();

} // namespace barrierstart
