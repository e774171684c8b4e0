#pragma once
#include <QString>
#include <QtGlobal>

// What the midline_tags module reads from a song file. Shared with the module, which links TagLib
// so that the app does not.
struct SongTags
{
    QString title;
    QString artist;
    qint64 durationMs = 0;
};

// The module's entry point, looked up by this name. path is the file's name in the file system's
// own bytes. False when the file is not audio that can be read.
extern "C" {
using MidlineReadSongTags = bool (*)(const char* path, SongTags* tags);
}
inline constexpr char kMidlineReadSongTags[] = "midline_read_song_tags";
