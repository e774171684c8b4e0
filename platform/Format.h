#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

// printf-like formatting with the placeholders the string table uses: %d %i %u %@ %s %02d %0.1lf %f %%.
// Checked at run time: a placeholder without an argument stays as written, an argument of the wrong
// kind is converted (a number for %@, a numeric text for %d), extra arguments are ignored. Never crashes.
QString formatList(const QString& fmt, const QVariantList& args);

namespace FormatDetail {
template <typename T> QVariant arg(const T& value)
{
    return QVariant::fromValue(value);
}
// String literals and C strings are UTF-8 texts.
inline QVariant arg(const char* value)
{
    return QString::fromUtf8(value);
}
} // namespace FormatDetail

template <typename... Args> QString format(const QString& fmt, const Args&... args)
{
    return formatList(fmt, QVariantList{FormatDetail::arg(args)...});
}
