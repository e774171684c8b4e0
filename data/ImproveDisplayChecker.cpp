/*
 * Keeps a small state machine in two stored preferences, the version last counted and its status.
 * The status goes "1", "2", "3", then READY over the first four launches of a version, and a new
 * version starts it again at "1". READY and OVER are left alone by later launches of the same
 * version; OVER is only recognised here, not written. canDisplay() merely reads the two values, so
 * doActionWhenAppOpened() has to run first.
 */
#include "data/ImproveDisplayChecker.h"

#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Format.h"

#include <limits>

namespace {

const QString kVersionKey = QStringLiteral("IMPROVE_APP_VESRION");
const QString kStatusKey = QStringLiteral("IMPROVE_APP_STATUS");
const QString kReady = QStringLiteral("READY");
const QString kOver = QStringLiteral("OVER");

// The number a text begins with (after white space and a sign), 0 when it begins with none;
// saturated at the range of int.
qint64 leadingInteger(const QString& text)
{
    // For example, " 12ab" gives 12 and "abc" gives 0.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // One above the largest int, so that the smallest int, whose magnitude is one greater, can
    // still be reached after negation.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    // Capping at each digit keeps value * 10 far inside 64 bits however long the digit run is.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = qMin(limit, value * 10 + (text.at(i).unicode() - '0'));
    value = negative ? -value : value;
    // Brings a positive value at the cap back to the largest int.
    return qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max()));
}

} // namespace

QString ImproveDisplayChecker::getCurrentVersion()
{
    const Bundle& bundle = Bundle::main();
    return format(QStringLiteral("%@_%@"), bundle.infoValue(QStringLiteral("CFBundleShortVersionString")),
                  bundle.infoValue(QStringLiteral("CFBundleVersion")));
}

void ImproveDisplayChecker::doActionWhenAppOpened()
{
    const QString version = getCurrentVersion();
    const QString status = Utility::getFromDefault(kStatusKey);
    const QString stored = Utility::getFromDefault(kVersionKey);

    // Checked before the status, so an update restarts the count even where the old version had
    // reached OVER.
    if (stored.isEmpty() || stored != version) {
        Utility::saveInDefault(kVersionKey, version);
        Utility::saveInDefault(kStatusKey, QStringLiteral("1"));
        return;
    }
    if (status == kOver || status == kReady)
        return;
    // This is the fourth launch, since the first three stored "1", "2" and "3".
    if (status == QLatin1String("3")) {
        Utility::saveInDefault(kStatusKey, kReady);
        return;
    }
    // A count stuck at the top of the range stays there rather than wrapping round.
    const qint64 next = qMin<qint64>(leadingInteger(status) + 1, std::numeric_limits<int>::max());
    // A status that begins with no number counts as 0 and so becomes "1".
    Utility::saveInDefault(kStatusKey, format(QStringLiteral("%d"), int(next)));
}

bool ImproveDisplayChecker::canDisplay()
{
    // The version comparison keeps a READY stored for another version from counting for this one.
    return getCurrentVersion() == Utility::getFromDefault(kVersionKey) &&
           Utility::getFromDefault(kStatusKey) == kReady;
}
