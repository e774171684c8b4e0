#include "platform/SongTags.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
QString text(const TagLib::String& value)
{
    return QString::fromStdString(value.to8Bit(true)).trimmed();
}
} // namespace

extern "C" Q_DECL_EXPORT bool midline_read_song_tags(const char* path, SongTags* tags)
{
    if (!path || !tags)
        return false;
    // Fast: the length from the first frames, not from decoding the whole file.
    TagLib::FileRef ref(path, true, TagLib::AudioProperties::Fast);
    if (ref.isNull())
        return false;
    // TagLib takes a damaged file for one with no frames; a song has some.
    const TagLib::AudioProperties* audio = ref.audioProperties();
    if (!audio || audio->sampleRate() <= 0 || audio->lengthInMilliseconds() <= 0)
        return false;
    *tags = SongTags();
    if (const TagLib::Tag* tag = ref.tag()) {
        tags->title = text(tag->title());
        tags->artist = text(tag->artist());
    }
    tags->durationMs = audio->lengthInMilliseconds();
    return true;
}
