#pragma once
#include <QByteArray>
#include <QString>

// Small, valid, silent song files with tags, made by the tests and the benchmarks.
namespace SongFiles {
// The kind comes from the suffix: ".wav" (8 kHz mono) or ".mp3" (32 kbit/s MPEG-1 Layer III frames).
// An empty title or artist leaves that tag out. Creates the folders on the way.
bool write(const QString& path, const QString& title, const QString& artist, int milliseconds = 1000);
// The same, for a name given in the file system's own bytes (any encoding).
bool writeNative(const QByteArray& path, const QString& title, const QString& artist,
                 int milliseconds = 1000);
} // namespace SongFiles
