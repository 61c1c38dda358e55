/*
 * Declares one function for each reason a course file is refused, returning the finished sentence.
 * Callers pass only what belongs to the case, such as a name, a path or a count; fixed limits are
 * filled in by the definitions. The functions share refused() for the opening and quoted() for
 * names and paths.
 */
#pragma once

#include <QString>
#include <QtGlobal>

/// The sentences that say why a course file cannot be used: one each, all beginning alike so the
/// teacher and the pupil know what failed.
namespace coursetexts {

QString refused(const QString &why);
// The sentences below call this themselves, so pass them names and paths without quotation marks.
QString quoted(const QString &text);

QString fileTooLarge();
QString emptyFile();
QString notZip();
QString damagedZip();
QString outwardMember(const QString &name);
QString twoMembersOfOneName(const QString &name);
QString damagedMember(const QString &name);
QString missingMember(const QString &name);
QString memberTooLarge(const QString &name);
QString membersTooLarge();

QString jsonTooLarge();
// `offset` is shown to the user as the character where the error stands.
QString badJson(int offset);
QString notAnObject();
QString notACourse();
QString newerVersion(int fileVersion);
QString noSuchVersion(int fileVersion);
QString missingKey(const QString &path);
QString unknownKey(const QString &path);
QString wrongType(const QString &path, const QString &what);
QString badId();
QString noName();
QString textTooLong(const QString &path);
QString noTracks();
QString tooManyTracks(qsizetype count);
QString builtinOrMember(const QString &path);
QString noSuchBuiltin(const QString &path, int number);
QString badMemberName(const QString &path, const QString &name);
QString badUnlock(const QString &path);
QString tooFewStars(const QString &path);
// `most` is the highest number of stars the tracks before `path` can give together.
QString tooManyStars(const QString &path, int stars, int most);
QString badDate(const QString &path, const QString &text);
QString sameTrackTwice(const QString &path, const QString &earlier);

QString memberNotATrack(const QString &name, const QString &why);
QString memberIsDraft(const QString &name);

} // namespace coursetexts
