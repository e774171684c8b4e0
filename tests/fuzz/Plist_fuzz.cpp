// Property lists as the bundle holds them; seeds: the bundle's plists.
#include "platform/Plist.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QByteArray>
#include <QVariant>

MIDLINE_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariant value = Plist::parse(bytes, QStringLiteral("input"));
    // Walk what came back, so a value that only fails when used shows here.
    (void)value.toMap().size();
    (void)value.toString();
    return 0;
}
