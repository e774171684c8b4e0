#pragma once
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// "OtherApps.plist" as the other-apps screens read it: a list of groups, each with a name, an icon
// and its apps. Whatever the file holds, every answer is usable: a missing or broken file is an
// empty list, a missing entry an empty dictionary, a missing or non-text value "".
class OtherAppsList
{
public:
    OtherAppsList() = delete;

    // The root array of the bundle's "OtherApps.plist"; empty when the file is missing, unreadable
    // or not an array. Read afresh on every call.
    static QVariantList load();

    // Rows of a list level: the groups for a negative group number, else that group's apps.
    static int rowCount(const QVariantList& groups, int groupNumber);
    // The group at a position; empty when there is none or it is not a dictionary.
    static QVariantMap group(const QVariantList& groups, int index);
    // The group's "GroupItems"; empty when absent or not an array.
    static QVariantList groupItems(const QVariantList& groups, int groupNumber);
    // The app at a row of a group; empty when there is none or it is not a dictionary.
    static QVariantMap app(const QVariantList& groups, int groupNumber, int row);

    // A string value of a group or app dictionary; "" when absent or not a string.
    static QString text(const QVariantMap& dictionary, const QString& key);
    // The app page's text: "Text1", "Text2" and "Text3" with an empty line between each pair.
    static QString pageText(const QVariantMap& app);
};
