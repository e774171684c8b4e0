/*
 * Turns XML property lists into Qt values in two passes. The bytes are first scanned with Qt's
 * stream reader, which rejects malformed or extremely deep input before libplist builds its tree;
 * convert() then walks that tree recursively and copies each node into a QVariant, so the tree can
 * be freed at once. Input that cannot be read gives an invalid QVariant. A Walk travels along the
 * recursion to record what the depth limit cuts off.
 */
#include "platform/Plist.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <plist/plist.h>
#include <vector>

namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
const qint64 kAppleEpoch = 978307200;

// libplist's reader and its free recurse once per level: far deeper input would run out of stack.
constexpr int kMaxParserDepth = 4 * Plist::kMaxDepth;

// Where the walk is, for the log line of what the depth cap leaves out.
struct Walk
{
    // Keys and array indexes from the root to the current node; each container appends a child's
    // step before converting it and removes it afterwards.
    QStringList path;
    int cut = 0;
    QString firstCut;
};

// Before libplist sees the text: well-formed XML (which also rules out NUL characters) and no
// deeper than its stack allows.
bool isReadableXml(const QByteArray& bytes, const QString& origin)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    bool sawElement = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            sawElement = true;
            // Counts every XML element, the outer plist element included, and stops at the first
            // one too deep instead of scanning on.
            if (++depth > kMaxParserDepth) {
                Log::write(QStringLiteral("Plist: %1 nests deeper than %2 levels; not read")
                               .arg(origin)
                               .arg(kMaxParserDepth));
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on an error, so the loop's end alone does not mean that the document
    // was read through.
    if (xml.hasError() || !sawElement) {
        Log::write(QStringLiteral("Plist: %1 is no well-formed XML (%2); not read")
                       .arg(origin, xml.hasError() ? xml.errorString() : QStringLiteral("empty")));
        return false;
    }
    return true;
}

QString textOf(plist_t node)
{
    // The pointer getter gives the length too; the copying getters assert on an embedded NUL.
    uint64_t length = 0;
    // The pointer belongs to the node: it must not be freed here, and fromUtf8() copies the text
    // before the tree goes away.
    const char* text = plist_get_string_ptr(node, &length);
    if (!text || length > uint64_t(std::numeric_limits<int>::max()))
        return QString(QLatin1String(""));
    return QString::fromUtf8(text, qsizetype(length));
}

QVariant convert(plist_t node, int depth, Walk& walk)
{
    if (!node)
        return {};
    // The root is depth 0, so depth 256 is still converted and 257 is not. The parent keeps the
    // key or list position with an invalid value, so later list items do not move up.
    if (depth > Plist::kMaxDepth) {
        if (walk.cut++ == 0)
            walk.firstCut = QLatin1Char('/') + walk.path.join(QLatin1Char('/'));
        return {};
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return bool(v);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        // A stored -1 arrives as 2^64 - 1, and the cast below turns it back into -1.
        plist_get_uint_val(node, &v);
        // libplist keeps negative integers as their two's complement.
        return qlonglong(static_cast<qint64>(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_STRING:
        return textOf(node);
    case PLIST_KEY: {
        char* v = nullptr;
        // Unlike the pointer getters, this one hands out an allocated copy, which is freed below.
        plist_get_key_val(node, &v);
        const QString text = v ? QString::fromUtf8(v) : QString(QLatin1String(""));
        std::free(v);
        return text;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        if (!bytes || length > uint64_t(std::numeric_limits<int>::max()))
            return QByteArray();
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        // sec counts from 2001: 0 with usec 500000 gives 978307200500 ms, half a second into that
        // year. kAppleEpoch is 64 bits wide, so neither the sum nor the product is cut to 32 bits.
        plist_get_date_val(node, &sec, &usec);
        return QDateTime::fromMSecsSinceEpoch((kAppleEpoch + sec) * 1000 + usec / 1000, Qt::UTC);
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return qlonglong(v);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        list.reserve(int(size));
        for (uint32_t i = 0; i < size; ++i) {
            walk.path.append(QString::number(i));
            list.append(convert(plist_array_get_item(node, i), depth + 1, walk));
            walk.path.removeLast();
        }
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        // The iterator is allocated by libplist and freed after the loop.
        plist_dict_new_iter(node, &it);
        if (!it)
            return map;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // A null key marks the end. The key is a copy to be freed here, while the value still
            // belongs to the tree.
            plist_dict_next_item(node, it, &key, &value);
            if (!key) {
                break;
            }
            const QString name = QString::fromUtf8(key);
            std::free(key);
            walk.path.append(name);
            // QVariantMap sorts by key, so the order of the entries in the document is lost.
            map.insert(name, convert(value, depth + 1, walk));
            walk.path.removeLast();
        }
        std::free(it);
        return map;
    }
    default:
        return {};
    }
}

} // namespace

namespace Plist {

QVariant readFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file is an ordinary case and stays silent; only one that exists but cannot be
        // opened is logged.
        if (file.exists())
            Log::write(QStringLiteral("Plist: cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    return parse(file.readAll(), path);
}

QVariant parse(const QByteArray& bytes, const QString& origin)
{
    const QString name = origin.isEmpty() ? QStringLiteral("a property list") : origin;
    // libplist takes the length as 32 bits, so larger input is refused before the cast below could
    // shorten it.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max())
        return {};
    if (bytes.startsWith("bplist")) {
        Log::write(QStringLiteral("Plist: %1 is a binary property list; only XML is read").arg(name));
        return {};
    }
    if (!isReadableXml(bytes, name))
        return {};
    plist_t root = nullptr;
    plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return {};
    Walk walk;
    QVariant value = convert(root, 0, walk);
    // value holds copies only, so nothing in it points into the freed tree.
    plist_free(root);
    if (walk.cut > 0)
        Log::write(
            QStringLiteral("Plist: %1 nests deeper than %2 levels; %3 values left out, the first at %4")
                .arg(name)
                .arg(Plist::kMaxDepth)
                .arg(walk.cut)
                .arg(walk.firstCut));
    return value;
}

} // namespace Plist
