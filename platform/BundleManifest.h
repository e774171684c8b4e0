#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

// The bundle's parsed files (property lists, string tables) with their SHA-256, as the build
// wrote them: the file "SHA256SUMS", one "<64 hex digits>  <relative path>" line per file, the
// format sha256sum reads. A damaged file then never reaches a parser.
class BundleManifest
{
public:
    static constexpr char kFileName[] = "SHA256SUMS";

    // Lines that are no entry are skipped.
    static BundleManifest parse(const QByteArray& text);
    // Lower-case hex digest of a file; empty when it cannot be read.
    static QByteArray digestOfFile(const QString& path);
    // The files that must match an entry to be read at all.
    static bool isChecked(const QString& relativePath);

    bool isEmpty() const { return m_entries.isEmpty(); }
    QByteArray digest(const QString& relativePath) const; // empty when not listed
    void set(const QString& relativePath, const QByteArray& hexDigest);
    QByteArray toText() const;

private:
    QMap<QString, QByteArray> m_entries;
};
