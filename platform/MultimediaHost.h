#pragma once
#include "platform/Services.h"
#include <QString>
#include <functional>

class QObject;

// What the midline_multimedia module borrows from the app. It does not link midline_platform
// (that would give it a run loop and a log of its own), so it reaches the app's through these.
struct MultimediaHost
{
    std::function<void(const QString& line)> log;
    // Calls fn on the run loop's next pass; dropped when owner is destroyed first.
    std::function<void(const QObject* owner, std::function<void()> fn)> later;
    std::function<void(const QObject* owner)> cancelAll;
};

// The module's entry points, looked up by these names. The caller owns what they return.
extern "C" {
using MidlineMakeSoundEffect = SoundEffect* (*)();
using MidlineMakeMusicPlayer = MusicPlayer* (*)(const MultimediaHost* host);
}
inline constexpr char kMidlineMakeSoundEffect[] = "midline_make_sound_effect";
inline constexpr char kMidlineMakeMusicPlayer[] = "midline_make_music_player";
