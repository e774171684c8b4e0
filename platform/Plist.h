#pragma once
#include <QString>
#include <QVariant>

// XML or binary property lists as Qt values: dict -> QVariantMap, array -> QVariantList,
// string -> QString, integer -> qlonglong, real -> double, bool -> bool, date -> QDateTime, data -> QByteArray.
namespace Plist {
// Invalid QVariant when the file is missing or is no property list.
QVariant readFile(const QString& path);
QVariant parse(const QByteArray& bytes);
} // namespace Plist
