#pragma once

#include <QtGlobal>

/// Where a track's work is kept: one of the ten built-in tracks, or a track file's track by its
/// place in the pupil's work (Workspace::own). Its number is what BANNR and the drive's results
/// hold: 1 to 10 for the built-in tracks, from 11 on for the track files' tracks; any other
/// number is no track.
class TrackSlot
{
public:
    static constexpr int builtInCount = 10;

    /// No track.
    constexpr TrackSlot() = default;

    /// The slot a number names (BANNR); a number of no track gives no track.
    static constexpr TrackSlot fromNumber(int number) { return TrackSlot(number < 1 ? 0 : number); }
    /// Built-in track 1 to 10.
    static constexpr TrackSlot builtIn(int track) { return fromNumber(track); }
    /// The track of the track file at `index` of the pupil's work.
    static constexpr TrackSlot own(qsizetype index)
    {
        return TrackSlot(index < 0 ? 0 : builtInCount + 1 + int(index));
    }

    constexpr bool isNone() const { return number_ == 0; }
    constexpr bool isBuiltIn() const { return number_ >= 1 && number_ <= builtInCount; }
    constexpr bool isOwn() const { return number_ > builtInCount; }

    /// 1 to 10 for a built-in track, else 0.
    constexpr int builtInTrack() const { return isBuiltIn() ? number_ : 0; }
    /// The place in Workspace::own of a track file's track, else -1.
    constexpr qsizetype ownIndex() const { return isOwn() ? number_ - builtInCount - 1 : -1; }
    /// The number BANNR holds for this slot; 0 for no track.
    constexpr int number() const { return number_; }

    friend constexpr bool operator==(TrackSlot, TrackSlot) = default;

private:
    constexpr explicit TrackSlot(int number) : number_(number) {}
    int number_ = 0;
};
