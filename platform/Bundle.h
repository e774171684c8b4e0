#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVariant>

// The app's read-only resources: a folder beside the binary (build/bundle in the tree,
// ../share/midline when installed), or one set by tests.
class Bundle
{
public:
    static Bundle& main();

    void setRoot(const QString& folder); // tests and benchmarks
    QString root() const;

    // Path of a resource by its full name ("Exercise.sql", "Popup.plist", "start.wav"), "" when missing.
    // A property list or string table that does not match the build's manifest counts as missing.
    QString pathForResource(const QString& fullName) const;
    // Path by name and type ("start", "wav"), "" when missing.
    QString pathForResource(const QString& name, const QString& type) const;

    // Image by name: "Play", "Home Logo.png", "crunch_1"; tries the name, then name + ".png",
    // in the folder "images/". A null pixmap when there is none. Cached. Main thread only
    // (workers read pathForResource and decode a QImage themselves).
    QPixmap image(const QString& name) const;
    // Decoded bytes that image() keeps at most; the least recently asked for go first.
    static void setImageCacheLimit(qsizetype bytes);
    // Starts decoding an image that a screen will soon ask for on a worker, so that the main thread
    // builds the screen meanwhile; image() then takes the result, waiting for it if need be.
    void prefetchImage(const QString& name) const;
    bool hasImage(const QString& name) const;

    // Named colour from "Colors.plist" (name -> "#RRGGBB" or "#AARRGGBB"); invalid QColor when unknown.
    QColor color(const QString& name) const;

    // Value of the information dictionary "Info.plist" ("CFBundleShortVersionString", ...).
    QVariant infoValue(const QString& key) const;
    QString bundleIdentifier() const; // "org.midline.Midline"

    // Property list resource by full name; invalid when missing or unreadable.
    QVariant plist(const QString& fullName) const;
    // UTF-8 text of a resource; null QString when missing or unreadable.
    QString text(const QString& fullName) const;

private:
    Bundle() = default;
    bool isIntact(const QString& fullName, const QString& path) const;
    QString m_root;
};
