/*
 * Checks ReadNumber, which turns a cell's text into a value and a format string that prints it the
 * way it was written. Also checks StyleOf, which picks decimal point or decimal comma for a page's
 * texts.
 */
#include <gtest/gtest.h>

#include "cell_number.h"

namespace gridwise {
namespace {

constexpr NumberStyle kPoint = NumberStyle::kDecimalPoint;
constexpr NumberStyle kComma = NumberStyle::kDecimalComma;

TEST(ReadNumber, NumbersGetTheirValueAndAFormatThatShowsThemAsPrinted)
{
    struct Case {
        const char* text;
        NumberStyle style;
        double value;
        const char* format;
    };
    // Parentheses make a value negative and add a second format section, as "(12)" gives -12 and
    // "0;(0)". A percent divides by 100, so "-3.5%" gives -0.035 with one decimal in "0.0%". Under
    // kComma, "1,234" is 1.234 with three decimals.
    const Case cases[] = {
        {"1,234.50", kPoint, 1234.5, "#,##0.00"},
        {"1234.50", kPoint, 1234.5, "0.00"},
        {"  42 ", kPoint, 42, "0"},
        {"0", kPoint, 0, "0"},
        {"0.25", kPoint, 0.25, "0.00"},
        {"(12)", kPoint, -12, "0;(0)"},
        {"(1,234.5)", kPoint, -1234.5, "#,##0.0;(#,##0.0)"},
        {"-3.5%", kPoint, -0.035, "0.0%"},
        {"45%", kPoint, 0.45, "0%"},
        {"\u2212" "7", kPoint, -7, "0"},
        {"\u20ac 12", kPoint, 12, "\"\u20ac \"0"},
        {"$1,200", kPoint, 1200, "\"$\"#,##0"},
        {"-$1,200.00", kPoint, -1200, "\"$\"#,##0.00"},
        {"$-5", kPoint, -5, "\"$\"0"},
        {"(\u00a3 3.10)", kPoint, -3.1, "\"\u00a3 \"0.00;(\"\u00a3 \"0.00)"},
        {"1,234,567", kPoint, 1234567, "#,##0"},
        {"1.234,50", kComma, 1234.5, "#,##0.00"},
        {"12,5%", kComma, 0.125, "0.0%"},
        {"1,234", kComma, 1.234, "0.000"},
        {"1.234", kPoint, 1.234, "0.000"},
        {"123456789012345", kPoint, 123456789012345.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CellNumber> number = ReadNumber(c.text, c.style);
        ASSERT_TRUE(number.has_value());
        // EXPECT_DOUBLE_EQ allows a few units of rounding, so values such as -0.035 need not be
        // bit-exact.
        EXPECT_DOUBLE_EQ(number->value, c.value);
        EXPECT_EQ(number->format, c.format);
    }
}

TEST(ReadNumber, TextsThatOnlyLookLikeNumbersStayText)
{
    struct Case {
        const char* text;
        NumberStyle style;
    };
    // Here separators must fit the style, and leading zeros, signs before the number, exponents
    // and groups that are not three digits are refused; sixteen digits are refused, though fifteen
    // are read above.
    const Case cases[] = {
        {"", kPoint},           {"   ", kPoint},        {"12-14", kPoint},      {"00123", kPoint},
        {"01.5", kPoint},       {"2024-01-05", kPoint}, {"05/01/2024", kPoint}, {"1.2.2024", kPoint},
        {"1.2.2024", kComma},   {"1.234,50", kPoint},   {"1,234.50", kComma},   {"1,23", kPoint},
        {"1234,567", kPoint},   {"12.", kPoint},        {".5", kPoint},         {"+5", kPoint},
        {"(12", kPoint},        {"12)", kPoint},        {"(-12)", kPoint},      {"12 %x", kPoint},
        {"$", kPoint},          {"12 \u20ac", kPoint},  {"P-1001", kPoint},     {"1e5", kPoint},
        {"1234567890123456", kPoint}, {"0.1234567890123456", kPoint},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadNumber(c.text, c.style).has_value()) << c.text;
}

TEST(StyleOf, TheDecimalCommaOnlyWhenThePagesNumbersUseIt)
{
    struct Case {
        std::vector<std::string> texts;
        NumberStyle style;
    };
    // In these cases the style with more texts that read only one way wins: in the last two, one
    // comma-only text loses to two point-only ones and beats one. An empty list gives kPoint.
    const Case cases[] = {
        {{}, kPoint},
        {{"Part", "1.234,50", "12,5", "1.234"}, kComma},
        {{"1,234.50", "3.5", "12"}, kPoint},
        // Read either way: 1,234 and 1.234 decide nothing.
        {{"1,234", "1.234", "7"}, kPoint},
        {{"1.234,50", "0.5", "2.25"}, kPoint},
        {{"1.234,50", "9,99", "0.5"}, kComma},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleOf(c.texts), c.style) << testing::PrintToString(c.texts);
}

}  // namespace
}  // namespace gridwise
