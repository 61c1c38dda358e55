#pragma once

#include <QString>

/// The lasting identity of a track or a course: 128 random bits as 32 lowercase hexadecimal
/// digits, made once when the thing is made and kept through every change of it.
namespace randomid {

constexpr int length = 32;

/// A new identity from the system's random source.
QString make();

/// Whether `text` is an identity as make() writes them.
bool isValid(const QString &text);

} // namespace randomid
