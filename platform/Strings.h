#pragma once
#include <QString>

// The localised string table (id-based Qt Linguist). A key the table lacks comes back as the key.
namespace Strings {
// Loads "strings/midline_<lang>.qm" from the bundle (English when the user's language has none).
void load();
QString text(const QString& key);
} // namespace Strings

inline QString L(const char* key)
{
    return Strings::text(QString::fromUtf8(key));
}
inline QString L(const QString& key)
{
    return Strings::text(key);
}
