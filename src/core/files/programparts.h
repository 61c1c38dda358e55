#pragma once

#include "core/state/unitstate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// The parts of a program file that follow the ten tracks' blocks: work that files of before
/// had no place for (the hints a pupil opened, ...). Each part has a name and a list of values;
/// the file writes the name, the number of values and the values, each scrambled as a line.
///
/// Every kind of part is one row of the table in programparts.cpp: its name, what it writes of
/// the work and how it reads that back. A part with nothing to keep is left out, so work without
/// any is written as before parts existed.
namespace programparts {

struct Part
{
    QByteArray name;
    QList<QByteArray> values;

    friend bool operator==(const Part &, const Part &) = default;
};

/// A file holds at most this many parts: a name the program does not know is refused anyway.
constexpr int maxParts = 64;

/// The parts `work` needs, in the table's order.
QList<Part> written(const Workspace &work);
/// Reads `part` into `work`, whose track blocks (the track files' work too) are already read.
/// A name the program does not know, or a value it cannot read, gives a Swedish sentence that
/// names the part; `work` may then hold a part of it and must be dropped.
std::optional<QString> read(const Part &part, Workspace &work);

} // namespace programparts
