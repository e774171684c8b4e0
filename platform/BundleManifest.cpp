/*
 * Reads and writes a list of SHA-256 digests in text form and computes the digest of a file on
 * disk. Text goes through parse() into a map from path to digest, and toText() turns the map back
 * into lines. set() and digest() normalise a path in the same way, so different spellings of one
 * path meet at one entry. Digests are kept in lower-case hex, the form digestOfFile() returns, so
 * the two compare byte for byte.
 */
#include "platform/BundleManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>

namespace {
constexpr int kHexLength = 64;

bool isHexDigest(const QByteArray& text)
{
    if (text.size() != kHexLength)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
} // namespace

BundleManifest BundleManifest::parse(const QByteArray& text)
{
    BundleManifest manifest;
    for (const QByteArray& raw : text.split('\n')) {
        // Splitting at '\n' leaves the '\r' of a CRLF file on the line, where it would become part
        // of the name.
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        // "<digest>  <name>", or "<digest> *<name>" for sha256sum's binary mode.
        if (line.size() < kHexLength + 3 || line.at(kHexLength) != ' ')
            continue;
        const QByteArray digest = line.left(kHexLength).toLower();
        // The length test above covers this index: 64 digits, two separators and at least one byte
        // of name make 67.
        const char mode = line.at(kHexLength + 1);
        if (!isHexDigest(digest) || (mode != ' ' && mode != '*'))
            continue;
        const QByteArray name = line.mid(kHexLength + 2);
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and
        // count as control characters.
        if (name.isEmpty() || std::any_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) < 0x20; }))
            continue;
        // A name listed twice keeps the later digest.
        manifest.set(QString::fromUtf8(name), digest);
    }
    return manifest;
}

QByteArray BundleManifest::digestOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read error partway gives an empty result, not the digest of the part read so far.
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

bool BundleManifest::isChecked(const QString& relativePath)
{
    return relativePath.endsWith(QLatin1String(".plist"), Qt::CaseInsensitive) ||
           relativePath.endsWith(QLatin1String(".qm"), Qt::CaseInsensitive);
}

QByteArray BundleManifest::digest(const QString& relativePath) const
{
    // "./a.plist" and "x/../a.plist" both look up "a.plist".
    return m_entries.value(QDir::cleanPath(relativePath));
}

void BundleManifest::set(const QString& relativePath, const QByteArray& hexDigest)
{
    m_entries.insert(QDir::cleanPath(relativePath), hexDigest.toLower());
}

QByteArray BundleManifest::toText() const
{
    QByteArray text;
    // QMap iterates in key order, so equal entries give equal text however they were added.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        text += it.value() + "  " + it.key().toUtf8() + '\n';
    return text;
}
