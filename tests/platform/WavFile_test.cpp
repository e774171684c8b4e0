/*
 * Builds small WAV files in memory and checks what WavFile makes of them. The byte helpers nest:
 * numbers go into chunks, chunks go into a RIFF wrapper, and the finished bytes sit in a table
 * row. Rows of Good must decode to the stated format and byte count, while rows of Bad must give
 * no sound and a reason. A last test goes through WavFile::load with real files and with paths
 * that hold no sound.
 */
#include "platform/WavFile.h"
#include "tests/support/TestEnvironment.h"

#include <QtEndian>

namespace {

QByteArray le16(quint16 v)
{
    // RIFF numbers are stored low byte first, whatever the byte order of the machine running the
    // test.
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// `declared` changes only the size written in the header, so a file can claim more than it holds;
// 0 means the real size. The pad byte follows the real body: "abc" becomes size 3, three bytes and
// one zero.
QByteArray chunk(const char* id, const QByteArray& body, quint32 declared = 0)
{
    QByteArray c = QByteArray(id, 4) + le32(declared ? declared : quint32(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // Bytes in one frame across the channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    const quint16 align = quint16(channels * bits / 8);
    return chunk("fmt ",
                 le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits));
}

QByteArray extensibleFmt(quint16 subTag, quint16 channels, quint32 rate, quint16 bits)
{
    const quint16 align = quint16(channels * bits / 8);
    QByteArray body =
        le16(0xFFFE) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
    // The 22 counts the bytes after itself: 2 for the bits, 4 zeros, 2 for subTag and 14 of
    // filler. With the 16 bytes before it the body is 40 bytes long, and the sample format can be
    // told only from subTag.
    body += le16(22) + le16(bits) + le32(0) + le16(subTag) + QByteArray(14, '\x01');
    return chunk("fmt ", body);
}

QByteArray riff(const QByteArray& chunks)
{
    // The RIFF size leaves out the tag and the size field but counts the four letters of "WAVE",
    // hence the 4.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

struct Good
{
    const char* name;
    QByteArray bytes;
    int channels, rate;
    WavSound::Sample sample;
    int dataBytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Good.
// Failures then show the row's name instead of a dump of the struct.
void PrintTo(const Good& c, std::ostream* os)
{
    *os << c.name;
}

class WavFileReads : public ::testing::TestWithParam<Good>
{
};

TEST_P(WavFileReads, FormatAndWholeFrames)
{
    QString why;
    const std::optional<WavSound> sound = WavFile::read(GetParam().bytes, &why);
    ASSERT_TRUE(sound) << why.toStdString();
    EXPECT_EQ(sound->channels, GetParam().channels);
    EXPECT_EQ(sound->sampleRate, GetParam().rate);
    EXPECT_EQ(sound->sample, GetParam().sample);
    EXPECT_EQ(sound->data.size(), GetParam().dataBytes);
    EXPECT_EQ(sound->data.size() % sound->bytesPerFrame(), 0);
}

// 40 is a multiple of the frame sizes used in the Good table (2, 4 and 8 bytes), so undamaged rows
// keep every byte.
const QByteArray kAudio(40, '\x11');

// Two rows lose a partial frame. unknownDataSize holds 42 bytes in 4-byte frames, which leaves 40.
// cutInAFrame keeps 12 bytes of RIFF header, 24 of format, 8 of data header and 7 of audio; in
// 2-byte frames that leaves 6, although the header claims 100. The row names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFileReads,
    ::testing::Values(
        Good{"mono16", riff(fmt(1, 1, 44100, 16) + chunk("data", kAudio)), 1, 44100, WavSound::Sample::Int16,
             40},
        Good{"stereo8", riff(fmt(1, 2, 22050, 8) + chunk("data", kAudio)), 2, 22050, WavSound::Sample::UInt8,
             40},
        Good{"float32", riff(fmt(3, 1, 48000, 32) + chunk("data", kAudio)), 1, 48000, WavSound::Sample::Float,
             40},
        Good{"int32", riff(fmt(1, 2, 48000, 32) + chunk("data", kAudio)), 2, 48000, WavSound::Sample::Int32,
             40},
        Good{"extensible", riff(extensibleFmt(1, 2, 44100, 16) + chunk("data", kAudio)), 2, 44100,
             WavSound::Sample::Int16, 40},
        // An odd-sized chunk is padded; the reader must step over the pad byte.
        Good{"oddChunkBefore", riff(chunk("LIST", "abc") + fmt(1, 1, 44100, 16) + chunk("data", kAudio)), 1,
             44100, WavSound::Sample::Int16, 40},
        // Streamed files leave the data size unknown: the rest of the file, in whole frames.
        Good{"unknownDataSize", riff(fmt(1, 2, 44100, 16) + chunk("data", QByteArray(42, 'x'), 0xFFFFFFFF)),
             2, 44100, WavSound::Sample::Int16, 40},
        Good{"cutInAFrame", riff(fmt(1, 1, 44100, 16) + chunk("data", kAudio, 100)).left(12 + 24 + 8 + 7), 1,
             44100, WavSound::Sample::Int16, 6}),
    [](const ::testing::TestParamInfo<Good>& info) { return std::string(info.param.name); });

struct Bad
{
    const char* name;
    QByteArray bytes;
};

void PrintTo(const Bad& c, std::ostream* os)
{
    *os << c.name;
}

class WavFileRefuses : public ::testing::TestWithParam<Bad>
{
};

TEST_P(WavFileRefuses, WithAReason)
{
    QString why;
    EXPECT_FALSE(WavFile::read(GetParam().bytes, &why));
    EXPECT_FALSE(why.isEmpty());
}

// headerOnly passes its length because the zero bytes in the literal would otherwise end it early.
// lessThanAFrame has 3 bytes against a 4-byte frame; its pad byte brings the file to four, so the
// reader has to go by the declared size.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFileRefuses,
    ::testing::Values(Bad{"empty", QByteArray()}, Bad{"id3", "ID3 not a wave file"}, Bad{"riffOnly", "RIFF"},
                      Bad{"headerOnly", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)},
                      Bad{"noData", riff(fmt(1, 1, 44100, 16))}, Bad{"noFormat", riff(chunk("data", kAudio))},
                      Bad{"dataBeforeFormat", riff(chunk("data", kAudio) + fmt(1, 1, 44100, 16))},
                      Bad{"adpcm", riff(fmt(2, 1, 44100, 4) + chunk("data", kAudio))},
                      Bad{"bits24", riff(fmt(1, 1, 44100, 24) + chunk("data", kAudio))},
                      Bad{"extensibleAdpcm", riff(extensibleFmt(2, 1, 44100, 16) + chunk("data", kAudio))},
                      Bad{"noChannels", riff(fmt(1, 0, 44100, 16) + chunk("data", kAudio))},
                      Bad{"zeroRate", riff(fmt(1, 1, 0, 16) + chunk("data", kAudio))},
                      Bad{"shortFormat", riff(chunk("fmt ", QByteArray(10, '\0')) + chunk("data", kAudio))},
                      Bad{"emptyData", riff(fmt(1, 1, 44100, 16) + chunk("data", QByteArray()))},
                      Bad{"lessThanAFrame", riff(fmt(1, 2, 44100, 16) + chunk("data", "abc"))}),
    [](const ::testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

class WavFileLoad : public TestEnvironment
{
};

TEST_F(WavFileLoad, TheBundlesSoundsAndFilesThatAreNot)
{
    for (const char* name : {"start.wav", "Ding.wav"}) {
        QString why;
        const std::optional<WavSound> sound =
            WavFile::load(QStringLiteral(MIDLINE_TEST_BUNDLE "/") + QLatin1String(name), &why);
        ASSERT_TRUE(sound) << name << ": " << why.toStdString();
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_GT(sound->data.size(), 44100); // longer than half a second
    }
    // A missing file, an empty path and a folder must each come back without a sound. The reason
    // argument is optional, as these calls show.
    EXPECT_FALSE(WavFile::load(home() + QStringLiteral("/missing.wav")));
    EXPECT_FALSE(WavFile::load(QString()));
    EXPECT_FALSE(WavFile::load(home()));
}

} // namespace
