/*
 * Checks printf-style text formatting against exact results, through a list of QVariants and
 * through plain C++ arguments. A table row becomes one test, which formats the row's pattern with
 * its arguments and compares the outcome with the row's text. The tables go from fitting arguments
 * to mismatched ones and on to numbers beyond the 64-bit range. The two tests at the end cover
 * what such rows do not: a bounded length for a huge width, and the variadic call.
 */
#include "platform/Format.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Both texts are UTF-8 bytes, decoded in the test body, so a row may hold accents and symbols. The
// arguments stand in the order in which the placeholders use them up.
struct FormatCase
{
    const char* fmt;
    QVariantList args;
    const char* expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatTable, Formats)
{
    const FormatCase& c = GetParam();
    // The pattern is added to a failure because the row's number in the test name would not tell
    // which case broke.
    EXPECT_EQ(formatList(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected)) << c.fmt;
}

// A width pads on the left and a minus sign pads on the right: 42 in five places gives three
// blanks before or after it. The value -9000000000 does not fit 32 bits, so its row shows that the
// 64-bit number is printed whole.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatTable,
    ::testing::Values(FormatCase{"Session %d", {12}, "Session 12"}, FormatCase{"%i of %i", {3, 6}, "3 of 6"},
                      FormatCase{"%u", {7u}, "7"},
                      FormatCase{"%ld / %lld", {qlonglong(5), qlonglong(-9000000000LL)}, "5 / -9000000000"},
                      FormatCase{"%02d:%02d", {9, 5}, "09:05"},
                      FormatCase{"[%5d] [%-5d]", {42, 42}, "[   42] [42   ]"},
                      FormatCase{"%0.1lf km", {2.26}, "2.3 km"}, FormatCase{"%.1f", {0.05}, "0.1"},
                      FormatCase{"%5.2f", {3.14159}, " 3.14"}, FormatCase{"%f", {1.5}, "1.500000"},
                      FormatCase{"Hello %@!", {QStringLiteral("Anna")}, "Hello Anna!"},
                      FormatCase{"%s and %@", {QStringLiteral("one"), QStringLiteral("two")}, "one and two"},
                      FormatCase{"100%%", {}, "100%"}, FormatCase{"%d%%", {50}, "50%"},
                      FormatCase{"%C3%A9t%C3%A9", {}, "%C3%A9t%C3%A9"}, // URL escapes are no placeholders
                      FormatCase{"Ünïcödé %@ ✓", {QStringLiteral("ß")}, "Ünïcödé ß ✓"}));

// The placeholder decides the conversion, not the argument's type: the integer 3 gains a decimal
// under %0.1lf, and a text that is no number counts as 0 under %d. An unfinished placeholder at
// the end stays as written although an argument is waiting.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, FormatTable,
    ::testing::Values(FormatCase{"%@ reps", {12}, "12 reps"},                   // a number for %@
                      FormatCase{"%d reps", {QStringLiteral("15")}, "15 reps"}, // a numeric text for %d
                      FormatCase{"%d", {QStringLiteral("abc")}, "0"},
                      FormatCase{"%d", {2.9}, "2"}, // truncates like a C cast
                      FormatCase{"%0.1lf", {QStringLiteral("2.5")}, "2.5"}, FormatCase{"%0.1lf", {3}, "3.0"},
                      FormatCase{"%d", {true}, "1"},
                      FormatCase{"%d and %d", {1}, "1 and %d"}, // a missing argument stays
                      FormatCase{"%02d:%0.1lf", {}, "%02d:%0.1lf"},
                      FormatCase{"%d", {1, 2, 3}, "1"}, // extra arguments are ignored
                      FormatCase{"no placeholders", {QStringLiteral("x")}, "no placeholders"},
                      FormatCase{"ends with %", {1}, "ends with %"}, FormatCase{"%-", {1}, "%-"},
                      FormatCase{"%y %d", {4}, "%y 4"})); // an unknown one takes no argument

// A number no integer holds is clamped for %d and %i, never cast as it stands.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FormatTable,
    ::testing::Values(FormatCase{"%d", {1e300}, "9223372036854775807"},
                      FormatCase{"%i", {-1e300}, "-9223372036854775808"},
                      FormatCase{
                          "%d", {9223372036854775808.0}, "9223372036854775807"}, // 2^63, one past the end
                      FormatCase{"%d", {-9223372036854775808.0}, "-9223372036854775808"},
                      FormatCase{"%d", {std::numeric_limits<double>::infinity()}, "9223372036854775807"},
                      FormatCase{"%i", {std::numeric_limits<double>::quiet_NaN()}, "0"},
                      FormatCase{"%d", {std::numeric_limits<float>::quiet_NaN()}, "0"},
                      FormatCase{"%02d", {QStringLiteral("1e30")}, "9223372036854775807"},
                      FormatCase{"%d", {QStringLiteral("nan")}, "0"}, FormatCase{"%d", {-2.9}, "-2"}));

TEST(Format, AbsurdWidthFromABrokenTranslationStaysBounded)
{
    // Taken literally, this width would ask for almost a billion characters. The checks leave the
    // exact limit open and ask for less than 10000 characters with the digit still at the end.
    const QString out = formatList(QStringLiteral("%999999999d"), {1});
    EXPECT_TRUE(out.endsWith(QLatin1Char('1')));
    EXPECT_LT(out.size(), 10000);
}

TEST(Format, VariadicFormTakesPlainValuesAndLiterals)
{
    EXPECT_EQ(format(QStringLiteral("%@ %d %0.1lf %@"), QStringLiteral("a"), 2, 3.26, "lit"),
              QStringLiteral("a 2 3.3 lit"));
}

} // namespace
