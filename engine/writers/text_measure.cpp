/*
 * Measures UTF-8 text in display columns for the fixed-grid writers. DecodeAt reads one character
 * at a time. It falls back to a single byte whenever a sequence is ill-formed, cut off, overlong,
 * a surrogate or beyond U+10FFFF, so every loop that calls it moves ahead by at least one byte. A
 * valid code point takes two columns when a binary search finds it in kWideRanges. BeginsWithWide,
 * EndsWithWide, DisplayWidth and WellFormedUtf8 all build on this one decoder.
 */
#include "text_measure.h"

#include <algorithm>
#include <array>

namespace gridwise {

namespace {

// An inclusive range of code points; IsWideCodePoint's search needs the table sorted by first and
// disjoint.
struct CodeRange {
    char32_t first, last;
};

// East Asian Width W and F, sorted and disjoint.
constexpr std::array kWideRanges = {
    CodeRange{0x1100, 0x115F},   CodeRange{0x231A, 0x231B},   CodeRange{0x2329, 0x232A},
    CodeRange{0x23E9, 0x23EC},   CodeRange{0x23F0, 0x23F0},   CodeRange{0x23F3, 0x23F3},
    CodeRange{0x25FD, 0x25FE},   CodeRange{0x2614, 0x2615},   CodeRange{0x2648, 0x2653},
    CodeRange{0x267F, 0x267F},   CodeRange{0x2693, 0x2693},   CodeRange{0x26A1, 0x26A1},
    CodeRange{0x26AA, 0x26AB},   CodeRange{0x26BD, 0x26BE},   CodeRange{0x26C4, 0x26C5},
    CodeRange{0x26CE, 0x26CE},   CodeRange{0x26D4, 0x26D4},   CodeRange{0x26EA, 0x26EA},
    CodeRange{0x26F2, 0x26F3},   CodeRange{0x26F5, 0x26F5},   CodeRange{0x26FA, 0x26FA},
    CodeRange{0x26FD, 0x26FD},   CodeRange{0x2705, 0x2705},   CodeRange{0x270A, 0x270B},
    CodeRange{0x2728, 0x2728},   CodeRange{0x274C, 0x274C},   CodeRange{0x274E, 0x274E},
    CodeRange{0x2753, 0x2755},   CodeRange{0x2757, 0x2757},   CodeRange{0x2795, 0x2797},
    CodeRange{0x27B0, 0x27B0},   CodeRange{0x27BF, 0x27BF},   CodeRange{0x2B1B, 0x2B1C},
    CodeRange{0x2B50, 0x2B50},   CodeRange{0x2B55, 0x2B55},   CodeRange{0x2E80, 0x2E99},
    CodeRange{0x2E9B, 0x2EF3},   CodeRange{0x2F00, 0x2FD5},   CodeRange{0x2FF0, 0x2FFF},
    CodeRange{0x3000, 0x303E},   CodeRange{0x3041, 0x3096},   CodeRange{0x3099, 0x30FF},
    CodeRange{0x3105, 0x312F},   CodeRange{0x3131, 0x318E},   CodeRange{0x3190, 0x31E3},
    CodeRange{0x31EF, 0x321E},   CodeRange{0x3220, 0x3247},   CodeRange{0x3250, 0x4DBF},
    CodeRange{0x4E00, 0xA48C},   CodeRange{0xA490, 0xA4C6},   CodeRange{0xA960, 0xA97C},
    CodeRange{0xAC00, 0xD7A3},   CodeRange{0xF900, 0xFAFF},   CodeRange{0xFE10, 0xFE19},
    CodeRange{0xFE30, 0xFE52},   CodeRange{0xFE54, 0xFE66},   CodeRange{0xFE68, 0xFE6B},
    CodeRange{0xFF01, 0xFF60},   CodeRange{0xFFE0, 0xFFE6},   CodeRange{0x16FE0, 0x16FE4},
    CodeRange{0x16FF0, 0x16FF1}, CodeRange{0x17000, 0x187F7}, CodeRange{0x18800, 0x18CD5},
    CodeRange{0x18D00, 0x18D08}, CodeRange{0x1AFF0, 0x1AFF3}, CodeRange{0x1AFF5, 0x1AFFB},
    CodeRange{0x1AFFD, 0x1AFFE}, CodeRange{0x1B000, 0x1B122}, CodeRange{0x1B132, 0x1B132},
    CodeRange{0x1B150, 0x1B152}, CodeRange{0x1B155, 0x1B155}, CodeRange{0x1B164, 0x1B167},
    CodeRange{0x1B170, 0x1B2FB}, CodeRange{0x1F004, 0x1F004}, CodeRange{0x1F0CF, 0x1F0CF},
    CodeRange{0x1F18E, 0x1F18E}, CodeRange{0x1F191, 0x1F19A}, CodeRange{0x1F200, 0x1F202},
    CodeRange{0x1F210, 0x1F23B}, CodeRange{0x1F240, 0x1F248}, CodeRange{0x1F250, 0x1F251},
    CodeRange{0x1F260, 0x1F265}, CodeRange{0x1F300, 0x1F320}, CodeRange{0x1F32D, 0x1F335},
    CodeRange{0x1F337, 0x1F37C}, CodeRange{0x1F37E, 0x1F393}, CodeRange{0x1F3A0, 0x1F3CA},
    CodeRange{0x1F3CF, 0x1F3D3}, CodeRange{0x1F3E0, 0x1F3F0}, CodeRange{0x1F3F4, 0x1F3F4},
    CodeRange{0x1F3F8, 0x1F43E}, CodeRange{0x1F440, 0x1F440}, CodeRange{0x1F442, 0x1F4FC},
    CodeRange{0x1F4FF, 0x1F53D}, CodeRange{0x1F54B, 0x1F54E}, CodeRange{0x1F550, 0x1F567},
    CodeRange{0x1F57A, 0x1F57A}, CodeRange{0x1F595, 0x1F596}, CodeRange{0x1F5A4, 0x1F5A4},
    CodeRange{0x1F5FB, 0x1F64F}, CodeRange{0x1F680, 0x1F6C5}, CodeRange{0x1F6CC, 0x1F6CC},
    CodeRange{0x1F6D0, 0x1F6D2}, CodeRange{0x1F6D5, 0x1F6D7}, CodeRange{0x1F6DC, 0x1F6DF},
    CodeRange{0x1F6EB, 0x1F6EC}, CodeRange{0x1F6F4, 0x1F6FC}, CodeRange{0x1F7E0, 0x1F7EB},
    CodeRange{0x1F7F0, 0x1F7F0}, CodeRange{0x1F90C, 0x1F93A}, CodeRange{0x1F93C, 0x1F945},
    CodeRange{0x1F947, 0x1F9FF}, CodeRange{0x1FA70, 0x1FA7C}, CodeRange{0x1FA80, 0x1FA88},
    CodeRange{0x1FA90, 0x1FABD}, CodeRange{0x1FABF, 0x1FAC5}, CodeRange{0x1FACE, 0x1FADB},
    CodeRange{0x1FAE0, 0x1FAE8}, CodeRange{0x1FAF0, 0x1FAF8}, CodeRange{0x20000, 0x2FFFD},
    CodeRange{0x30000, 0x3FFFD},
};

// One decoded character: its code point (or the lone byte) and its length.
struct Decoded {
    char32_t code;
    // Bytes consumed, from 1 to 4 and never 0, so callers adding it always advance.
    std::size_t length;
    // False only for a lone byte taken from a bad sequence; ASCII is valid.
    bool valid;
};

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the character starting at text[at]; an ill-formed or cut-off
// sequence yields its first byte alone.
Decoded DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Returned on every failure below, so the caller steps over just the lead byte and tries again
    // at the next one.
    const Decoded lone{lead, 1, false};
    std::size_t length;
    char32_t code;
    char32_t lowest;
    if (lead < 0x80)
        return {lead, 1, true};
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        // Continuation bytes and leads 0xC0, 0xC1 and 0xF5 to 0xFF cannot start a character.
        return lone;
    }
    // The sequence is cut off by the end of the text; at is below size here, so the subtraction
    // cannot wrap.
    if (text.size() - at < length)
        return lone;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte))
            return lone;
        // Each continuation byte adds six bits. For E2 82 AC: the lead gives 0x2, then
        // (0x2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
        code = (code << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), code points past U+10FFFF, and
    // UTF-16 surrogates.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return lone;
    return {code, length, true};
}

// Only a valid decode is looked up, so a stray byte always counts as narrow.
bool IsWideCharacter(const Decoded& decoded)
{
    return decoded.valid && IsWideCodePoint(decoded.code);
}

}  // namespace

bool IsWideCodePoint(char32_t code)
{
    // Finds the first range starting above code; only the range just before it can hold code.
    const auto after = std::upper_bound(kWideRanges.begin(), kWideRanges.end(), code,
                                        [](char32_t value, const CodeRange& range) { return value < range.first; });
    return after != kWideRanges.begin() && code <= std::prev(after)->last;
}

bool BeginsWithWide(std::string_view text)
{
    return !text.empty() && IsWideCharacter(DecodeAt(text, 0));
}

bool EndsWithWide(std::string_view text)
{
    // A character is at most 4 bytes: find the last one that starts there
    // and runs exactly to the end.
    const std::size_t earliest = text.size() >= 4 ? text.size() - 4 : 0;
    // Walks back over at most the last four bytes, skipping continuation bytes, to reach the last
    // lead byte.
    for (std::size_t at = text.size(); at-- > earliest;) {
        if (IsContinuation(static_cast<unsigned char>(text[at])))
            continue;
        const Decoded decoded = DecodeAt(text, at);
        // That character must end exactly at the text's end. For "ab" followed by E3 81, the lead
        // E3 decodes as a lone byte ending before the end, so the result is false. If all four
        // bytes are continuations, the loop ends and the result is false too.
        return at + decoded.length == text.size() && IsWideCharacter(decoded);
    }
    return false;
}

std::size_t DisplayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        // A wide character takes two grid columns and anything else, lone bytes included, takes
        // one. For example, "a" followed by one three-byte wide character measures 3.
        width += IsWideCharacter(decoded) ? 2 : 1;
        at += decoded.length;
    }
    return width;
}

std::string WellFormedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        // Each byte of a bad sequence is replaced on its own by U+FFFD; valid characters are
        // copied byte for byte.
        out += decoded.valid ? text.substr(at, decoded.length) : std::string_view("\uFFFD");
        at += decoded.length;
    }
    return out;
}

}  // namespace gridwise
