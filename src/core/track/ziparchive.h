#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

struct zip;

/// The zip archives of track files and course files, read and written in memory through libzip.
/// Members are found by name only; no name is ever used as a path.
namespace ziparchive {

/// Why an archive or a member could not be read; `member` names the member where one is meant.
struct Problem
{
    enum class Kind
    {
        NotZip,        ///< no zip archive, or one cut short
        Damaged,       ///< the archive's directory does not hold together
        OutwardName,   ///< a member's name would lead out of a folder it was unpacked in
        TwoOfOneName,  ///< two members of one name: readers disagree on which one counts
        MemberDamaged, ///< a member does not unpack to what it declares
    };
    Kind kind = Kind::NotZip;
    QString member;
};

/// A member's place in the archive and the size it declares unpacked.
struct Entry
{
    quint64 index = 0;
    qint64 size = 0;
};

struct ArchiveCloser
{
    void operator()(zip *archive) const;
};

/// An archive opened on bytes that must outlive it, with its members by name.
struct Opened
{
    std::unique_ptr<zip, ArchiveCloser> archive;
    QHash<QString, Entry> members;
};

std::variant<Opened, Problem> open(const QByteArray &bytes);

/// The unpacked bytes of a member; it may not unpack to more or less than it declares.
std::variant<QByteArray, Problem> read(const Opened &opened, const QString &name, Entry entry);

struct Member
{
    QString name;
    QByteArray bytes;
    bool compress = true;
};

/// The archive of `members`, each dated 1 January 2020 so that the same members give the same
/// bytes; empty when libzip fails.
QByteArray write(const QList<Member> &members);

/// A name that, used as a path, would lead out of the folder it is unpacked in.
bool pointsOutward(const QString &name);

} // namespace ziparchive
