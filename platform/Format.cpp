/*
 * Expands a printf-style format with QVariant arguments. formatList() walks the format once,
 * rebuilds each specifier from its parsed parts and gives it to asprintf with a value already
 * converted to the matching C type, so the format cannot ask for a type that was not passed. Text
 * is cut and padded here instead. A specifier that is unknown or has no argument left is copied as
 * written.
 */
#include "platform/Format.h"

#include <QMetaType>
#include <cmath>
#include <limits>

namespace {

// Widths and precisions come from translations; keep a broken one from asking for megabytes.
constexpr int kMaxField = 512;

// Truncates, as a C cast would, but within range: casting NaN or a number beyond the integer's
// range is undefined, so those give 0 and the nearest end.
qlonglong truncated(double d)
{
    if (std::isnan(d))
        return 0;
    // 2^63 exactly: every double below it converts.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit)
        return std::numeric_limits<qlonglong>::max();
    // -2^63 itself fits, so unlike the upper test this one excludes the limit.
    if (d < -limit)
        return std::numeric_limits<qlonglong>::min();
    return static_cast<qlonglong>(d);
}

qlonglong toInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return truncated(value.toDouble());
    case QMetaType::QString: {
        // Tried as a whole number first, since a double cannot hold every 64-bit integer exactly.
        // "42" gives 42, "3.9" goes through the double and gives 3, "abc" gives 0.
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        return ok ? truncated(d) : 0;
    }
    default:
        return value.toLongLong();
    }
}

QString pad(const QString& text, int width, bool left)
{
    if (width <= text.size())
        return text;
    return left ? text.leftJustified(width) : text.rightJustified(width);
}

} // namespace

QString formatList(const QString& fmt, const QVariantList& args)
{
    QString out;
    out.reserve(fmt.size() + 16);
    qsizetype next = 0; // next argument
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i;
        ++i;
        if (i < n && fmt.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // For "%05ld" and 42: flags "0", width 5, the "l" is skipped, conv is 'd'. cfmt becomes
        // "%05", then "%05lld", and the output is "00042".
        QByteArray flags;
        while (i < n && QStringLiteral("-+ 0#").contains(fmt.at(i)))
            flags += char(fmt.at(i++).unicode());
        int width = 0;
        // Capped at each digit, so a long number cannot overflow: "9999" goes 9, 99, 512, 512.
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII test.
        while (i < n && fmt.at(i).isDigit() && fmt.at(i).unicode() < 128)
            width = qMin(width * 10 + (fmt.at(i++).unicode() - '0'), kMaxField);
        int precision = -1;
        // A dot without digits means precision 0, which differs from -1, no precision at all.
        if (i < n && fmt.at(i) == QLatin1Char('.')) {
            ++i;
            precision = 0;
            while (i < n && fmt.at(i).isDigit() && fmt.at(i).unicode() < 128)
                precision = qMin(precision * 10 + (fmt.at(i++).unicode() - '0'), kMaxField);
        }
        // Length modifiers are dropped, because integers are passed as 64-bit whatever the format
        // says.
        while (i < n && QStringLiteral("hlLqjzt").contains(fmt.at(i)))
            ++i;
        if (i >= n) { // a lone or unfinished '%' stays as written
            out += fmt.mid(start);
            break;
        }
        // A character outside ASCII becomes '\0', which matches no conversion.
        const char conv = fmt.at(i).unicode() < 128 ? char(fmt.at(i).unicode()) : '\0';
        ++i;
        const bool known = conv == 'd' || conv == 'i' || conv == 'u' || conv == 'f' || conv == 'F' ||
                           conv == 's' || conv == '@';
        // No argument is used up here. "%d of %d" with the single argument 5 gives "5 of %d".
        if (!known || next >= args.size()) {
            out += fmt.mid(start, i - start);
            continue;
        }
        const QVariant& value = args.at(next++);
        QByteArray cfmt = "%" + flags;
        if (width > 0)
            cfmt += QByteArray::number(width);
        if (precision >= 0)
            cfmt += "." + QByteArray::number(precision);
        switch (conv) {
        case 'd':
        case 'i':
            out += QString::asprintf((cfmt + "lld").constData(), toInteger(value));
            break;
        case 'u':
            // A negative value wraps as in C: -1 prints 18446744073709551615.
            out += QString::asprintf((cfmt + "llu").constData(), static_cast<qulonglong>(toInteger(value)));
            break;
        case 'f':
        case 'F':
            out += QString::asprintf((cfmt + "f").constData(), value.toDouble());
            break;
        default: { // %@ and %s: the value as text
            // Precision is the longest text kept, in UTF-16 units, and '-' is the only flag that
            // matters: "%-6.3@" with "Monday" gives "Mon" and three spaces.
            QString text = value.toString();
            if (precision >= 0)
                text.truncate(precision);
            out += pad(text, width, flags.contains('-'));
            break;
        }
        }
    }
    return out;
}
