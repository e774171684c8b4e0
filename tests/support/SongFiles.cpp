/*
 * Builds silent song files in memory and writes them to disk, then adds tags in a second pass. The
 * file is written and closed before TagLib reopens it by path, so a failure while tagging returns
 * false but leaves the untagged audio behind. An existing file at the path is overwritten.
 */
#include "tests/support/SongFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

namespace {
// Appends by explicit byte order, so the header comes out the same on a host of either endianness.
void putLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

QByteArray wav(int milliseconds)
{
    const int rate = 8000;
    // At least one sample, so a zero duration still has data; 1000 ms gives 8000 samples, 16000
    // bytes.
    const QByteArray samples(qMax(1, rate * milliseconds / 1000) * 2, '\0');
    QByteArray out("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make the 36.
    putLe32(out, quint32(36 + samples.size()));
    out.append("WAVEfmt ");
    putLe32(out, 16);
    putLe16(out, 1);        // PCM
    putLe16(out, 1);        // mono
    putLe32(out, rate);     // samples per second
    putLe32(out, rate * 2); // bytes per second
    putLe16(out, 2);        // block
    putLe16(out, 16);       // bits
    out.append("data");
    putLe32(out, quint32(samples.size()));
    out.append(samples);
    return out;
}

QByteArray mp3(int milliseconds)
{
    // 32 kbit/s, 44.1 kHz, mono, no CRC: 104-byte frames of 1152 samples, silent side information.
    const int frameBytes = 144 * 32000 / 44100;
    // Rounds down to whole frames, but never below two: 1000 ms gives 38. The 64-bit product keeps
    // durations above about 48 s from overflowing int.
    const int frames = qMax(2, int(qint64(milliseconds) * 44100 / 1152 / 1000));
    QByteArray frame(frameBytes, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x10);
    frame[3] = char(0xC0);
    QByteArray out;
    out.reserve(frames * frameBytes);
    for (int i = 0; i < frames; ++i)
        out.append(frame);
    return out;
}

// Expects a non-null tag; the text passes as UTF-8, so non-Latin names survive.
void setTags(TagLib::Tag* tag, const QString& title, const QString& artist)
{
    if (!title.isEmpty())
        tag->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
    if (!artist.isEmpty())
        tag->setArtist(TagLib::String(artist.toStdString(), TagLib::String::UTF8));
}
} // namespace

bool SongFiles::writeNative(const QByteArray& path, const QString& title, const QString& artist,
                            int milliseconds)
{
    const QString name = QFile::decodeName(path);
    QDir().mkpath(QFileInfo(name).path());
    // The suffix matches in any case; every other name gets WAV content.
    const bool isMp3 = path.toLower().endsWith(".mp3");
    const QByteArray bytes = isMp3 ? mp3(milliseconds) : wav(milliseconds);
    // By bytes, so that names Qt cannot round-trip are written too.
    FILE* file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // Closing comes first in the test so the file is closed even after a short write, and buffered
    // data that fails to flush is still noticed.
    if (std::fclose(file) != 0 || !written)
        return false;
    if (title.isEmpty() && artist.isEmpty())
        return true;
    if (isMp3) {
        TagLib::MPEG::File song(path.constData());
        if (!song.isValid())
            return false;
        // A fresh MP3 has no ID3v2 tag, so true asks TagLib to create one instead of returning
        // null.
        setTags(song.ID3v2Tag(true), title, artist);
        return song.save(TagLib::MPEG::File::ID3v2);
    }
    TagLib::RIFF::WAV::File song(path.constData());
    if (!song.isValid())
        return false;
    setTags(song.ID3v2Tag(), title, artist);
    return song.save();
}

bool SongFiles::write(const QString& path, const QString& title, const QString& artist, int milliseconds)
{
    return writeNative(QFile::encodeName(path), title, artist, milliseconds);
}
