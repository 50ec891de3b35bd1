/*
 * Reads a cell's text as a number and a display format code. The number may have parentheses, a
 * minus, a currency sign, digits that are plain or grouped by threes, decimals and a percent sign,
 * in either decimal-point or decimal-comma style. ReadNumber parses the text left to right with
 * Take helpers that consume a prefix of `rest` only when it matches, and any text left over
 * rejects the cell. StyleOf picks the style under which more texts read one way only.
 */
#include "cell_number.h"

#include <cctype>
#include <charconv>

namespace gridwise {

namespace {

// A double keeps 15 significant decimal digits exactly.
constexpr std::size_t kMostDigits = 15;

// Signs are compared as UTF-8 byte prefixes, so a multibyte sign matches only as a whole.
constexpr std::string_view kCurrencySigns[] = {"$", "\u20ac", "\u00a3", "\u00a5"};
constexpr std::string_view kMinusSigns[] = {"-", "\u2212"};

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool Take(std::string_view& rest, std::string_view prefix)
{
    if (rest.substr(0, prefix.size()) != prefix)
        return false;
    rest.remove_prefix(prefix.size());
    return true;
}

bool TakeMinus(std::string_view& rest)
{
    for (const std::string_view minus : kMinusSigns)
        if (Take(rest, minus))
            return true;
    return false;
}

// The currency sign with the blank after it, as printed, or "".
std::string TakeCurrency(std::string_view& rest)
{
    for (const std::string_view sign : kCurrencySigns)
        if (Take(rest, sign))
            return std::string(sign) + (Take(rest, " ") ? " " : "");
    return {};
}

std::string_view TakeDigits(std::string_view& rest)
{
    std::size_t count = 0;
    while (count < rest.size() && IsDigit(rest[count]))
        ++count;
    const std::string_view digits = rest.substr(0, count);
    rest.remove_prefix(count);
    return digits;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The digits of a number as printed: plain or grouped, then decimals.
struct Digits {
    std::string whole;  // without group signs
    std::string decimals;
    bool grouped = false;
};

std::optional<Digits> TakeNumberDigits(std::string_view& rest, NumberStyle style)
{
    // The styles swap the two characters, so "1.234,5" read with a decimal comma gives whole
    // "1234" and decimals "5".
    const char group = style == NumberStyle::kDecimalPoint ? ',' : '.';
    const char decimal = style == NumberStyle::kDecimalPoint ? '.' : ',';
    Digits digits;
    digits.whole = std::string(TakeDigits(rest));
    // A leading zero is rejected unless it is the only whole digit: "007" fails, while "0.5"
    // reads.
    if (digits.whole.empty() || (digits.whole.size() > 1 && digits.whole.front() == '0'))
        return std::nullopt;
    if (!rest.empty() && rest.front() == group) {
        // The first group may hold at most three digits and each later group exactly three, so
        // "1234,567" and "1,23" both fail in point style.
        if (digits.whole.size() > 3)
            return std::nullopt;
        digits.grouped = true;
        while (!rest.empty() && rest.front() == group) {
            rest.remove_prefix(1);
            const std::string_view three = TakeDigits(rest);
            if (three.size() != 3)
                return std::nullopt;
            digits.whole += three;
        }
    }
    if (!rest.empty() && rest.front() == decimal) {
        rest.remove_prefix(1);
        digits.decimals = std::string(TakeDigits(rest));
        if (digits.decimals.empty())
            return std::nullopt;
    }
    // Whole and decimal digits together may not pass 15, so 12 whole digits with 4 decimals are
    // rejected.
    if (digits.whole.size() + digits.decimals.size() > kMostDigits)
        return std::nullopt;
    return digits;
}

// The display format of one sign: grouping, decimals, percent, currency.
std::string Format(const Digits& digits, bool percent, const std::string& currency)
{
    // For example, "1,234.50" gives "#,##0.00", a percent adds "%", and a currency comes first in
    // quotes, as in "\"$\"#,##0.00".
    std::string format = digits.grouped ? "#,##0" : "0";
    if (!digits.decimals.empty())
        format.append(".").append(digits.decimals.size(), '0');
    if (percent)
        format += "%";
    if (currency.empty())
        return format;
    std::string quoted = "\"";
    quoted.append(currency).append("\"").append(format);
    return quoted;
}

}  // namespace

std::optional<CellNumber> ReadNumber(std::string_view text, NumberStyle style)
{
    std::string_view rest = Trimmed(text);
    const bool parenthesised = Take(rest, "(");
    bool negative = TakeMinus(rest);
    const std::string currency = TakeCurrency(rest);
    // The minus may come before or after the currency sign, so both "-$5" and "$-5" read, but
    // never more than one minus.
    if (!negative && !currency.empty())
        negative = TakeMinus(rest);
    const std::optional<Digits> digits = TakeNumberDigits(rest, style);
    if (!digits)
        return std::nullopt;
    const bool percent = Take(rest, "%");
    // Parentheses already mark the number as negative, so a minus inside them is rejected, and the
    // closing parenthesis must come after any percent sign.
    if (parenthesised && (negative || !Take(rest, ")")))
        return std::nullopt;
    if (!rest.empty())
        return std::nullopt;

    // Read in exact decimal notation; a percentage is the number over 100.
    std::string decimal = negative || parenthesised ? "-" : "";
    // For example, "12.5%" builds "12.5e-2", which reads as 0.125, and "(1,234)" builds "-1234.0".
    decimal.append(digits->whole).append(".").append(digits->decimals.empty() ? "0" : digits->decimals);
    if (percent)
        decimal.append("e-2");
    CellNumber number;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), number.value);
    const std::string shown = Format(*digits, percent, currency);
    number.format = shown;
    // The second section of the format shows negative values in parentheses, so "(1,234)" gets
    // "#,##0;(#,##0)".
    if (parenthesised)
        number.format.append(";(").append(shown).append(")");
    return number;
}

NumberStyle StyleOf(const std::vector<std::string>& texts)
{
    // Texts that read under both styles, such as "1,234", count for neither. "1,5" counts only for
    // the comma style, because its group is not three digits long. On a tie, including when no
    // text reads, the decimal point wins.
    int pointOnly = 0, commaOnly = 0;
    for (const std::string& text : texts) {
        const bool point = ReadNumber(text, NumberStyle::kDecimalPoint).has_value();
        const bool comma = ReadNumber(text, NumberStyle::kDecimalComma).has_value();
        pointOnly += point && !comma;
        commaOnly += comma && !point;
    }
    return commaOnly > pointOnly ? NumberStyle::kDecimalComma : NumberStyle::kDecimalPoint;
}

}  // namespace gridwise
