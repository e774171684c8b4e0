/*
 * Songs are found by walking a folder tree and judging files by suffix; each one is then either
 * taken over from the previous look or read through the tag module. run sorts the outcome into
 * entries that writeCache can store and readCache can give back as the next run's previous list.
 * list and read are shorter routes over the same helpers. The persistent id comes from the path
 * alone, so list arrives at the same ids as run without opening a song.
 */
#include "platform/MusicScan.h"

#include "platform/TagModule.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr quint32 kCacheMagic = 0x4D4C4D43; // "MLMC"
// readCache refuses any other number, so raise this whenever the streamed fields of Entry change;
// otherwise an old file would be read with its fields out of step.
constexpr quint32 kCacheVersion = 1;

// What the walk found for one file that looks like a song by its name.
enum class Found { Song, Unreadable, NotAudio, BadName };

// A null flag means the look cannot be cancelled. Relaxed order is enough because the flag is only
// polled and hands over no other data.
bool cancelled(const std::atomic_bool* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The seconds are widened to 64 bits before multiplying, as the product needs them: 2 s and 5 ns
// give 2000000005.
qint64 modifiedNs(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Bytes outside printable ASCII shown as \xHH, so a log line stays one readable line.
QString escaped(const QByteArray& bytes)
{
    QString text;
    for (char c : bytes) {
        // Plain char may be signed, which would make byte 0xE9 negative and fail the range test
        // for the wrong reason; as uchar it is written as \xe9.
        const auto u = uchar(c);
        if (u >= 0x20 && u < 0x7F)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Calls visit(native path, path, stat, found) for every file under root whose name looks like a
// song, depth first; folders that cannot be opened are passed as Unreadable. Hidden entries are
// left out, and linked folders are not entered, so a link back up the tree cannot loop.
template <typename Visit> void walk(const QString& root, const std::atomic_bool* cancel, Visit&& visit)
{
    // Passed along where there is no stat to give. A visitor may therefore rely on its stat
    // argument only for Found::Song.
    struct stat none = {};
    const QByteArray top = QFile::encodeName(root);
    QList<QByteArray> folders{top};
    // The flag is looked at once per folder, so a folder already begun is still gone through to
    // its end.
    while (!folders.isEmpty() && !cancelled(cancel)) {
        const QByteArray folder = folders.takeLast();
        DIR* dir = opendir(folder.constData());
        if (!dir) {
            if (folder != top) // a root that cannot be read is a denied library, not a skipped file
                visit(folder, QFile::decodeName(folder), none, Found::Unreadable);
            continue;
        }
        QList<QByteArray> inner;
        while (const dirent* e = readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name.startsWith('.'))
                continue;
            const QByteArray native = folder + '/' + name;
            unsigned char type = e->d_type;
            // Some file systems do not report a type with the name, so it is asked for here. Not
            // following links keeps a linked folder a link, which is what stops it from being
            // entered.
            if (type == DT_UNKNOWN) {
                struct stat link;
                if (fstatat(dirfd(dir), e->d_name, &link, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                // Pipes and devices pass as DT_REG for the moment; the S_ISREG test further down
                // sorts them out.
                type = S_ISDIR(link.st_mode) ? DT_DIR : S_ISLNK(link.st_mode) ? DT_LNK : DT_REG;
            }
            if (type == DT_DIR) {
                inner.append(native);
                continue;
            }
            if (!MusicScan::isSongFileName(name))
                continue;
            // Qt names files by text: a name that does not decode back to its bytes cannot be opened.
            const QString path = QFile::decodeName(native);
            if (QFile::encodeName(path) != native) {
                visit(native, path, none, Found::BadName);
                continue;
            }
            struct stat st;
            // Here links are followed, so a linked song carries the size and time of its target
            // and is noticed as changed when the target changes.
            if (fstatat(dirfd(dir), e->d_name, &st, 0) != 0) { // a dangling link, or gone meanwhile
                visit(native, path, none, Found::Unreadable);
                continue;
            }
            if (S_ISDIR(st.st_mode))
                continue;               // a linked folder
            if (!S_ISREG(st.st_mode)) { // a pipe or a device would block the reader
                visit(native, path, st, Found::NotAudio);
                continue;
            }
            // Tested before the file is reported as a song, so a file without read permission is
            // counted as unreadable and does not reach the tag reader.
            if (faccessat(dirfd(dir), e->d_name, R_OK, 0) != 0) {
                visit(native, path, st, Found::Unreadable);
                continue;
            }
            visit(native, path, st, Found::Song);
        }
        // Closed before any inner folder is opened, so even a deep tree holds only one folder open
        // at a time.
        closedir(dir);
        // Descending, because takeLast works from the end: inner folders b, a, c are appended as
        // c, b, a, and a is walked first.
        std::sort(inner.begin(), inner.end(), std::greater<>());
        folders += inner;
    }
}

// Without a reader the entry stays audio but untagged, so the song is listed under its file name
// and tried again next time. NotAudio gives the opposite pair, audio false and tagged true, which
// lets the next look skip the file without reading it.
MusicScan::Entry readEntry(const QByteArray& native, const QString& path, const struct stat& st,
                           TagModule* tags)
{
    MusicScan::Entry entry;
    entry.modifiedNs = modifiedNs(st);
    entry.size = qint64(st.st_size);
    entry.item.path = path;
    entry.item.persistentId = MusicScan::persistentIdForPath(path);
    SongTags read;
    const TagModule::Result result = tags ? tags->read(native, &read) : TagModule::Result::NoReader;
    entry.audio = result != TagModule::Result::NotAudio;
    entry.tagged = result != TagModule::Result::NoReader;
    // completeBaseName drops only the last suffix, so an untitled "01. Intro.mp3" becomes "01.
    // Intro".
    entry.item.title = read.title.isEmpty() ? QFileInfo(path).completeBaseName() : read.title;
    entry.item.artist = read.artist;
    entry.item.durationMs = read.durationMs;
    return entry;
}

// The order of the fields is the cache format and has to match operator>> below, field by field
// and type by type.
QDataStream& operator<<(QDataStream& out, const MusicScan::Entry& e)
{
    return out << e.item.path << e.item.persistentId << e.item.title << e.item.artist << e.item.durationMs
               << e.modifiedNs << e.size << e.audio << e.tagged;
}

QDataStream& operator>>(QDataStream& in, MusicScan::Entry& e)
{
    return in >> e.item.path >> e.item.persistentId >> e.item.title >> e.item.artist >> e.item.durationMs >>
           e.modifiedNs >> e.size >> e.audio >> e.tagged;
}
} // namespace

// Folders are compared in this form, so "/music/" and "/music/." both count as "/music". An empty
// name stays empty, which run and list take to mean that there is no folder.
QString MusicScan::cleanFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The id is the first eight bytes of the path's SHA-1, highest byte first. A song keeps its id
// when its tags or contents change, but gets a new one when it is moved or renamed.
quint64 MusicScan::persistentIdForPath(const QString& path)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
    quint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | quint8(digest.at(i));
    return id ? id : 1; // 0 means "no song"
}

bool MusicScan::isSongFileName(const QByteArray& name)
{
    // Position -1 is a name without a dot and 0 is one like ".mp3" with nothing before it; both
    // are refused. "Song.MP3" passes, since the suffix is compared in lower case.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return false;
    const QByteArray suffix = name.mid(dot + 1).toLower();
    return suffix == "mp3" || suffix == "ogg" || suffix == "flac" || suffix == "m4a" || suffix == "wav" ||
           suffix == "opus";
}

namespace {
// The positions of the songs in sorted order: artist, then title, then path.
std::vector<int> sortedOrder(const QList<MediaItem>& items)
{
    // The C locale would compare code points and ignore case and numbers: fall back to a neutral one.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Track 2" comes before "Track 10".
    collator.setNumericMode(true);
    // Keys made once per song: comparing them is far cheaper than collating text on every step.
    std::vector<QCollatorSortKey> artists;
    std::vector<QCollatorSortKey> titles;
    artists.reserve(size_t(items.size()));
    titles.reserve(size_t(items.size()));
    // Positions are sorted rather than songs, so that run can put its entries, and not just their
    // items, into this order.
    std::vector<int> order;
    order.reserve(size_t(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        artists.push_back(collator.sortKey(items[i].artist));
        titles.push_back(collator.sortKey(items[i].title));
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const MediaItem& x = items[a];
        const MediaItem& y = items[b];
        // Songs that name no artist come after those that do.
        if (x.artist.isEmpty() != y.artist.isEmpty())
            return y.artist.isEmpty();
        if (const int c = artists[size_t(a)].compare(artists[size_t(b)]))
            return c < 0;
        if (const int c = titles[size_t(a)].compare(titles[size_t(b)]))
            return c < 0;
        // Paths settle what is left equal. std::sort does not keep equal elements in place, so
        // without this the order could differ from one look to the next.
        return x.path < y.path;
    });
    return order;
}
} // namespace

void MusicScan::sort(QList<MediaItem>& items)
{
    QList<MediaItem> sorted;
    sorted.reserve(items.size());
    for (int i : sortedOrder(items))
        sorted.append(items[i]);
    items = std::move(sorted);
}

MusicScan::Result MusicScan::run(const QString& folder, const QList<Entry>& previous, TagModule* tags,
                                 const std::atomic_bool* cancel)
{
    Result result;
    const QString root = cleanFolder(folder);
    // A missing folder gives an empty result, not an error; it counts as a change only if there
    // were entries before.
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        result.changed = !previous.isEmpty();
        return result;
    }
    // Maps each path to its position in previous, so that finding a file's earlier entry does not
    // mean searching the whole list.
    QHash<QString, int> known;
    known.reserve(previous.size());
    for (int i = 0; i < previous.size(); ++i)
        known.insert(previous[i].item.path, i);

    QList<Entry> others; // files that are not audio, kept so they are not read again
    int reused = 0;
    walk(root, cancel,
         [&](const QByteArray& native, const QString& path, const struct stat& st, Found found) {
             if (found == Found::Song) {
                 Entry entry;
                 const auto it = known.constFind(path);
                 const Entry* before = it != known.constEnd() ? &previous[it.value()] : nullptr;
                 // Time and size must both match, and an entry made without a reader is not reused
                 // even then, so its tags are picked up once a reader is there.
                 if (before && before->tagged && before->modifiedNs == modifiedNs(st) &&
                     before->size == qint64(st.st_size)) {
                     entry = *before;
                     ++reused;
                 } else {
                     entry = readEntry(native, path, st, tags);
                     if (entry.tagged)
                         ++result.tagReads;
                 }
                 // Songs leave here. Files that are not audio go on to be counted, including those
                 // known from before, so the summary reports them on each look although they are
                 // not read again.
                 if (entry.audio) {
                     result.entries.append(entry);
                     return;
                 }
                 others.append(entry);
                 found = Found::NotAudio;
             }
             switch (found) {
             case Found::Unreadable:
                 ++result.unreadable;
                 break;
             case Found::NotAudio:
                 ++result.notAudio;
                 break;
             case Found::BadName:
                 ++result.badNames;
                 break;
             case Found::Song:
                 break;
             }
             if (result.example.isEmpty())
                 result.example = escaped(native);
         });
    // What was gathered so far is dropped, because a partial list would look as if the remaining
    // songs had been deleted.
    if (cancelled(cancel)) {
        result = Result();
        result.cancelled = true;
        return result;
    }

    // The previous entries are in order already: when every one of them was found unchanged and
    // nothing new was, they are the answer as they stand.
    result.changed = reused != previous.size() || result.entries.size() + others.size() != previous.size();
    // With 10 previous entries, a deleted or rewritten file leaves 9 reused, and a new one makes
    // 11 found; either counts as a change. So does a previous entry that was never tagged, since
    // it cannot be reused.
    if (!result.changed) {
        result.entries = previous;
    } else {
        QList<MediaItem> items;
        items.reserve(result.entries.size());
        for (const Entry& e : std::as_const(result.entries))
            items.append(e.item);
        QList<Entry> sorted;
        sorted.reserve(result.entries.size() + others.size());
        // items was filled from result.entries in step, so a position in one is valid in the
        // other.
        for (int i : sortedOrder(items))
            sorted.append(result.entries[i]);
        sorted += others; // kept after the songs, so the next start can show the list as it is kept
        result.entries = std::move(sorted);
    }
    // Built from the final entries in both cases, so the items follow the same order with the
    // files that are not audio left out.
    result.items.reserve(result.entries.size());
    for (const Entry& e : std::as_const(result.entries)) {
        if (e.audio)
            result.items.append(e.item);
    }
    return result;
}

QHash<quint64, QString> MusicScan::list(const QString& folder)
{
    QHash<quint64, QString> paths;
    const QString root = cleanFolder(folder);
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return paths;
    // Contents are not looked at, so this can include a file that run would set aside as not
    // audio.
    walk(root, nullptr, [&paths](const QByteArray&, const QString& path, const struct stat&, Found found) {
        if (found == Found::Song)
            paths.insert(persistentIdForPath(path), path);
    });
    return paths;
}

// Makes the same checks on type and permission that the walk makes, so a pipe cannot block the
// reader. The suffix is not checked here.
MediaItem MusicScan::read(const QString& path, TagModule* tags)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || access(native.constData(), R_OK) != 0)
        return MediaItem();
    const Entry entry = readEntry(native, path, st, tags);
    return entry.audio ? entry.item : MediaItem();
}

QList<MusicScan::Entry> MusicScan::readCache(const QString& file, const QString& folder, QString* problem)
{
    QList<Entry> entries;
    QFile in(file);
    if (!in.exists())
        return entries;
    auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QList<Entry>();
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QDataStream stream(&in);
    // Fixed here and in writeCache, so the layout does not shift with the Qt version in use.
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    QString cachedFolder;
    quint32 count = 0;
    // Checked before anything else is read, so a file of another kind is not taken apart as
    // strings and counts.
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != kCacheMagic || version != kCacheVersion)
        return fail(QStringLiteral("not a cache of this version"));
    stream >> cachedFolder >> count;
    if (stream.status() != QDataStream::Ok)
        return fail(QStringLiteral("damaged"));
    if (cachedFolder != cleanFolder(folder))
        return entries; // kept for another folder: nothing to reuse, nothing wrong
    // The count comes from the file and may be damaged, so it reserves room for at most 100000
    // entries; a longer list still loads by growing.
    entries.reserve(int(std::min<quint32>(count, 100000)));
    for (quint32 i = 0; i < count; ++i) {
        Entry entry;
        stream >> entry;
        // One bad entry discards them all, and the next run then reads the songs afresh instead of
        // working from half a list.
        if (stream.status() != QDataStream::Ok)
            return fail(QStringLiteral("damaged"));
        entries.append(entry);
    }
    return entries;
}

bool MusicScan::writeCache(const QString& file, const QString& folder, const QList<Entry>& entries)
{
    QDir().mkpath(QFileInfo(file).path());
    // QSaveFile writes beside the target and replaces it only on commit, so a failed or
    // interrupted write leaves the earlier cache as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&out);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kCacheMagic << kCacheVersion << cleanFolder(folder) << quint32(entries.size());
    for (const Entry& entry : entries)
        stream << entry;
    return stream.status() == QDataStream::Ok && out.commit();
}

QString MusicScan::skipSummary(const QString& folder, const Result& result)
{
    const int skipped = result.unreadable + result.notAudio + result.badNames;
    if (skipped == 0)
        return QString();
    // Only the kinds that occurred are named: 2 unreadable and 1 not audio give "skipped 3 of its
    // files (2 unreadable, 1 not audio)".
    QStringList reasons;
    if (result.unreadable)
        reasons << QStringLiteral("%1 unreadable").arg(result.unreadable);
    if (result.notAudio)
        reasons << QStringLiteral("%1 not audio").arg(result.notAudio);
    if (result.badNames)
        reasons << QStringLiteral("%1 named in another encoding").arg(result.badNames);
    return QStringLiteral("Music folder '%1': skipped %2 of its files (%3), such as '%4'")
        .arg(cleanFolder(folder))
        .arg(skipped)
        .arg(reasons.join(QStringLiteral(", ")), result.example);
}
