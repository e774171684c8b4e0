// format() with the placeholders a translation may hold: the input is the format text, then after
// a NUL the arguments, each a kind byte and its bytes. Seeds: the string tables' sources.
#include "platform/Format.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstring>

MIDLINE_FUZZ_INIT

namespace {
QVariantList argumentsFrom(const char* data, size_t size)
{
    QVariantList args;
    size_t i = 0;
    while (i < size && args.size() < 16) {
        const unsigned char kind = static_cast<unsigned char>(data[i++]);
        switch (kind % 4) {
        case 0: { // any double, NaN and the infinities included
            double d = 0;
            const size_t n = std::min(sizeof d, size - i);
            std::memcpy(&d, data + i, n);
            i += n;
            args.append(d);
            break;
        }
        case 1: {
            qlonglong v = 0;
            const size_t n = std::min(sizeof v, size - i);
            std::memcpy(&v, data + i, n);
            i += n;
            args.append(v);
            break;
        }
        case 2: { // a text of up to 32 bytes
            const size_t n = std::min<size_t>(kind / 4 % 33, size - i);
            args.append(QString::fromUtf8(data + i, qsizetype(n)));
            i += n;
            break;
        }
        default:
            args.append(bool(kind & 0x80));
            break;
        }
    }
    return args;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    const size_t fmtSize = nul ? size_t(static_cast<const char*>(nul) - bytes) : size;
    const QString fmt = QString::fromUtf8(bytes, qsizetype(fmtSize));
    const QVariantList args = nul ? argumentsFrom(bytes + fmtSize + 1, size - fmtSize - 1) : QVariantList();
    const QString out = formatList(fmt, args);
    // Widths are capped: a format never grows by more than the cap per placeholder.
    if (out.size() > fmt.size() * 2048 + 4096)
        __builtin_trap();
    return 0;
}
