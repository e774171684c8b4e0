#include "platform/Plist.h"

#include <QDateTime>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>
#include <plist/plist.h>

namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
const qint64 kAppleEpoch = 978307200;

// libplist builds and frees its trees recursively: a file nested deeper than this is refused before
// it can exhaust the stack.
const int kMaxDepth = 256;

// Deepest nesting of <array> and <dict> in an XML property list (self-closing tags do not nest).
int xmlDepth(const QByteArray& bytes)
{
    int depth = 0;
    int deepest = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    auto tagIs = [end](const char* at, const char* name, size_t length) {
        if (size_t(end - at) <= length || std::memcmp(at, name, length) != 0)
            return false;
        const char next = at[length];
        return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' || next == '\n';
    };
    for (; p < end; ++p) {
        if (*p != '<')
            continue;
        const char* name = p + 1;
        const bool closing = name < end && *name == '/';
        if (closing)
            ++name;
        if (!tagIs(name, "array", 5) && !tagIs(name, "dict", 4))
            continue;
        if (closing) {
            depth = qMax(0, depth - 1);
            continue;
        }
        const char* close = static_cast<const char*>(std::memchr(name, '>', size_t(end - name)));
        if (close && close[-1] == '/')
            continue; // <array/>
        deepest = qMax(deepest, ++depth);
        if (deepest > kMaxDepth)
            break;
    }
    return deepest;
}

quint64 bigEndian(const uchar* at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | at[i];
    return value;
}

// Deepest nesting of arrays, sets and dictionaries in a binary property list; kMaxDepth + 1 when
// deeper or when the references loop; -1 when the file's tables are malformed (libplist refuses it).
int binaryDepth(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint64 size = quint64(bytes.size());
    if (size < 8 + 32)
        return -1;
    const uchar* trailer = data + size - 32;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    const quint64 count = bigEndian(trailer + 8, 8);
    const quint64 top = bigEndian(trailer + 16, 8);
    const quint64 table = bigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 || top >= count
        || table >= size - 32 || count > (size - 32 - table) / quint64(offsetSize))
        return -1;

    // The references a container holds (none for other objects), or false when they lie outside
    // the object area.
    auto children = [&](quint64 object, std::vector<quint64>& out, bool& container) {
        out.clear();
        container = false;
        const quint64 at = bigEndian(data + table + object * quint64(offsetSize), offsetSize);
        if (at >= table)
            return false;
        const int type = data[at] >> 4;
        if (type != 0xA && type != 0xC && type != 0xD)
            return true;
        container = true;
        quint64 n = data[at] & 0x0F;
        quint64 pos = at + 1;
        if (n == 0x0F) {
            if (pos >= table || (data[pos] >> 4) != 0x1)
                return false;
            const int intSize = 1 << (data[pos] & 0x0F);
            if (intSize > 8 || pos + 1 + quint64(intSize) > table)
                return false;
            n = bigEndian(data + pos + 1, intSize);
            pos += 1 + quint64(intSize);
        }
        if (n > table || (type == 0xD ? n * 2 : n) > (table - pos) / quint64(refSize))
            return false;
        const quint64 refs = type == 0xD ? n * 2 : n;
        out.reserve(size_t(refs));
        for (quint64 i = 0; i < refs; ++i) {
            const quint64 ref = bigEndian(data + pos + i * quint64(refSize), refSize);
            if (ref >= count)
                return false;
            out.push_back(ref);
        }
        return true;
    };

    // Depth-first without recursion; each object's height is kept, so a shared object counts once.
    const int kUnknown = -2;
    const int kOpen = -1;
    std::vector<int> height(size_t(count), kUnknown);
    struct Frame
    {
        quint64 object;
        std::vector<quint64> refs;
        bool container = false;
        size_t next = 0;
        int tallest = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](quint64 object) {
        Frame frame{object, {}, false, 0, 0};
        if (!children(object, frame.refs, frame.container))
            return false;
        height[size_t(object)] = kOpen;
        stack.push_back(std::move(frame));
        return true;
    };
    if (!enter(top))
        return -1;
    for (;;) {
        if (int(stack.size()) > kMaxDepth + 1)
            return kMaxDepth + 1;
        Frame& frame = stack.back();
        if (frame.next < frame.refs.size()) {
            const quint64 child = frame.refs[frame.next++];
            const int known = height[size_t(child)];
            if (known == kOpen)
                return kMaxDepth + 1; // a loop
            if (known >= 0)
                frame.tallest = qMax(frame.tallest, known);
            else if (!enter(child))
                return -1;
            continue;
        }
        const int own = frame.tallest + (frame.container ? 1 : 0);
        height[size_t(frame.object)] = own;
        stack.pop_back();
        if (stack.empty())
            return own;
        stack.back().tallest = qMax(stack.back().tallest, own);
    }
}

int nestingDepth(const QByteArray& bytes)
{
    return bytes.startsWith("bplist00") ? binaryDepth(bytes) : xmlDepth(bytes);
}

QVariant convert(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return bool(v);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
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
    case PLIST_KEY: {
        char* v = nullptr;
        if (plist_get_node_type(node) == PLIST_KEY)
            plist_get_key_val(node, &v);
        else
            plist_get_string_val(node, &v);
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
        for (uint32_t i = 0; i < size; ++i)
            list.append(convert(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return map;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key) {
                break;
            }
            map.insert(QString::fromUtf8(key), convert(value, depth + 1));
            std::free(key);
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
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

QVariant parse(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max())
        return {};
    if (nestingDepth(bytes) > kMaxDepth)
        return {};
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return {};
    QVariant value = convert(root, 0);
    plist_free(root);
    return value;
}

} // namespace Plist
