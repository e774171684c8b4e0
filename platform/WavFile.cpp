/*
 * Turns the bytes of a RIFF/WAVE file into one block of uncompressed frames, plus the layout
 * needed to play them. load() checks a file's size before reading it whole, then hands the bytes
 * to read(), which walks the chunks once and returns at the first "data" chunk. The format chunk
 * has to come earlier, because the frame size it gives decides how much of the audio is kept.
 * Rejections go through fail(); on success the caller's reason string is left untouched.
 */
#include "platform/WavFile.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

// Reads byte by byte order, so p needs no alignment; the caller must already know that two bytes
// are there.
quint16 u16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

std::optional<WavSound> fail(QString* why, const char* text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return std::nullopt;
}

} // namespace

int WavSound::bytesPerFrame() const
{
    // Stereo Int16 gives 2 * 2 = 4 bytes a frame; Int32 and Float both take 4 bytes a sample.
    const int bytes = sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4;
    return bytes * channels;
}

namespace WavFile {

std::optional<WavSound> read(const QByteArray& bytes, QString* why)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(why, "not a RIFF/WAVE file");
    const char* const begin = bytes.constData();
    const qint64 size = bytes.size();
    WavSound sound;
    bool haveFormat = false;
    qint64 at = 12;
    // Requiring a whole 8-byte chunk header keeps the size field readable and size - body from
    // going negative.
    while (at + 8 <= size) {
        const char* chunk = begin + at;
        const qint64 body = at + 8;
        // A writer that streamed the file may leave a chunk's size unknown (0xFFFFFFFF or too
        // large); what the file holds is what there is.
        const qint64 length = std::min<qint64>(u32(chunk + 4), size - body);
        if (qstrncmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16, the last being the bit depth at offset 14.
            if (length < 16)
                return fail(why, "its format chunk is cut short");
            const char* f = begin + body;
            quint16 tag = u16(f);
            const quint16 channels = u16(f + 2);
            const quint32 rate = u32(f + 4);
            const quint16 bits = u16(f + 14);
            if (tag == kFormatExtensible) {
                // The sub-format's first two bytes are the plain format tag.
                if (length < 26)
                    return fail(why, "its format chunk is cut short");
                tag = u16(f + 24);
            }
            // Besides refusing odd files, this keeps channels above zero, so the division by
            // bytesPerFrame() in the data branch is defined.
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
                return fail(why, "its channels or sample rate are out of range");
            if (tag == kFormatPcm && bits == 8)
                sound.sample = WavSound::Sample::UInt8;
            else if (tag == kFormatPcm && bits == 16)
                sound.sample = WavSound::Sample::Int16;
            else if (tag == kFormatPcm && bits == 32)
                sound.sample = WavSound::Sample::Int32;
            else if (tag == kFormatFloat && bits == 32)
                sound.sample = WavSound::Sample::Float;
            else
                return fail(why, "its samples are compressed or of an unplayable size");
            sound.channels = channels;
            sound.sampleRate = int(rate);
            haveFormat = true;
        } else if (qstrncmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return fail(why, "its audio comes before its format");
            // Drops a trailing partial frame: 4099 bytes of 16-bit stereo become 4096, as 4099 % 4
            // is 3.
            const qint64 whole = length - length % sound.bytesPerFrame();
            if (whole <= 0)
                return fail(why, "it holds no audio");
            sound.data = bytes.mid(body, whole);
            return sound;
        }
        // A 5-byte chunk moves on by 6. A step past the end simply ends the loop.
        at = body + length + (length & 1); // chunks are padded to an even size
    }
    return fail(why, haveFormat ? "it holds no audio" : "it has no format chunk");
}

std::optional<WavSound> load(const QString& path, QString* why)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return fail(why, "cannot be opened");
    if (file.size() > kMaxFileBytes)
        return fail(why, "too large for a sound effect");
    return read(file.readAll(), why);
}

} // namespace WavFile
