/*
 * Reads a nested property list and walks down it level by level: groups, one group's items, one
 * app, one text. Each step checks the type of what it finds and falls back to an empty value,
 * which the next step accepts as ordinary input. Callers load the list once and pass it to the
 * other methods, as nothing is cached here.
 */
#include "data/OtherAppsList.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

QVariantList OtherAppsList::load()
{
    const QVariant root = Bundle::main().plist(QStringLiteral("OtherApps.plist"));
    return root.typeId() == QMetaType::QVariantList ? root.toList() : QVariantList();
}

int OtherAppsList::rowCount(const QVariantList& groups, int groupNumber)
{
    // So -1 counts the groups themselves and 0 counts the apps of the first group.
    return int(groupNumber < 0 ? groups.size() : groupItems(groups, groupNumber).size());
}

QVariantMap OtherAppsList::group(const QVariantList& groups, int index)
{
    // value() gives an invalid variant for a negative or too large index, where at() would require
    // a valid one; the type test then turns it into an empty map.
    const QVariant entry = groups.value(index);
    return entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap();
}

QVariantList OtherAppsList::groupItems(const QVariantList& groups, int groupNumber)
{
    const QVariant items = group(groups, groupNumber).value(QStringLiteral("GroupItems"));
    return items.typeId() == QMetaType::QVariantList ? items.toList() : QVariantList();
}

QVariantMap OtherAppsList::app(const QVariantList& groups, int groupNumber, int row)
{
    const QVariant entry = groupItems(groups, groupNumber).value(row);
    return entry.typeId() == QMetaType::QVariantMap ? entry.toMap() : QVariantMap();
}

QString OtherAppsList::text(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    // The exact type is required because toString() would also convert numbers, turning a stored 5
    // into "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("");
}

QString OtherAppsList::pageText(const QVariantMap& app)
{
    // A missing part still keeps its separators, so without "Text2" four line breaks stand between
    // the other two.
    return format(QStringLiteral("%@\n\n%@\n\n%@"), text(app, QStringLiteral("Text1")),
                  text(app, QStringLiteral("Text2")), text(app, QStringLiteral("Text3")));
}
