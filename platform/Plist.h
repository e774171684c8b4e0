#pragma once
#include <QString>
#include <QVariant>

// XML property lists as Qt values: dict -> QVariantMap, array -> QVariantList, string -> QString,
// integer -> qlonglong, real -> double, bool -> bool, date -> QDateTime, data -> QByteArray.
// Only XML is read: the bundle's lists are XML written by the build, and the binary format lets a
// few hundred bytes stand for a tree too large to walk. Values nested deeper than kMaxDepth are
// left out (and logged); a document nested far deeper, or not well-formed XML, is not read at all.
namespace Plist {
constexpr int kMaxDepth = 256;

// Invalid QVariant when the file is missing or is no XML property list.
QVariant readFile(const QString& path);
// origin names the input in log lines.
QVariant parse(const QByteArray& bytes, const QString& origin = QString());
} // namespace Plist
