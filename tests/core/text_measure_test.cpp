/*
 * Tests the measuring of UTF-8 text. The cases show that wide code points count two columns and
 * others count one. Each byte that is not part of a well-formed sequence counts one on its own,
 * and a combining mark counts as a column. BeginsWithWide and EndsWithWide look only at the first
 * and last code point, and a bad byte there is never wide. WellFormedUtf8 keeps valid text
 * unchanged and turns each bad byte into one replacement sequence.
 */
#include <gtest/gtest.h>

#include "text_measure.h"

namespace gridwise {
namespace {

TEST(TextMeasure, WidthBeginningAndEnd)
{
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t width;
        bool beginsWide, endsWide;
    };
    // "cut-off Han" is two bytes of an incomplete sequence and so counts 2. The encoded surrogate
    // counts 3, one per byte. "\xFF中" counts 1 plus 2.
    const Case cases[] = {
        {"empty", "", 0, false, false},
        {"ASCII", "abc", 3, false, false},
        {"Han", "中文", 4, true, true},
        {"Han then Latin", "中a", 3, true, false},
        {"Latin then Han", "a中", 3, false, true},
        {"Hangul syllable", "한", 2, true, true},
        {"Hiragana", "ひらがな", 8, true, true},
        {"fullwidth Latin", "\xEF\xBC\xA1", 2, true, true},
        {"ideographic space", "\xE3\x80\x80", 2, true, true},
        {"halfwidth katakana", "\xEF\xBD\xB1", 1, false, false},
        {"Latin with accent", "é", 1, false, false},
        {"combining mark counts one", "e\xCC\x81", 2, false, false},
        {"emoji", "\xF0\x9F\x98\x80", 2, true, true},
        {"supplementary ideograph", "\xF0\xA0\x80\x80", 2, true, true},
        {"Greek", "αβ", 2, false, false},
        {"stray continuation byte", "\x80", 1, false, false},
        {"cut-off Han", "\xE4\xB8", 2, false, false},
        {"Han then cut-off Han", "中\xE4\xB8", 4, true, false},
        {"overlong encoding", "\xC0\xAF", 2, false, false},
        {"encoded surrogate", "\xED\xA0\x80", 3, false, false},
        {"Han after stray byte", "\xFF中", 3, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.name;
        EXPECT_EQ(BeginsWithWide(c.text), c.beginsWide) << c.name;
        EXPECT_EQ(EndsWithWide(c.text), c.endsWide) << c.name;
    }
}

// Each range is checked at its edges with a code point just inside and one just outside. For
// example, 0x1100 to 0x115F is wide and 0x1160 is not.
TEST(TextMeasure, WideRangeBoundaries)
{
    struct Case {
        char32_t code;
        bool wide;
    };
    const Case cases[] = {
        {0x10FF, false}, {0x1100, true},   {0x115F, true},   {0x1160, false}, {0x2E7F, false},
        {0x2E80, true},  {0x303E, true},   {0x303F, false},  {0x4E00, true},  {0x9FFF, true},
        {0xABFF, false}, {0xAC00, true},   {0xD7A3, true},   {0xD7A4, false}, {0xFF00, false},
        {0xFF01, true},  {0xFF60, true},   {0xFF61, false},  {0xFFE6, true},  {0xFFE7, false},
        {0x1F600, true}, {0x20000, true},  {0x3FFFD, true},  {0x3FFFE, false}, {0x41, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWideCodePoint(c.code), c.wide) << std::hex << uint32_t(c.code);
}

TEST(TextMeasure, WellFormedUtf8ReplacesOnlyTheBadBytes)
{
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"caf\xc3\xa9 \xe4\xb8\xad", "caf\xc3\xa9 \xe4\xb8\xad"},
        {"a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"\xc3", "\xef\xbf\xbd"},                      // cut off
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"\xc0\xaf!", "\xef\xbf\xbd\xef\xbf\xbd!"},       // overlong
    };
    for (const auto& c : cases)
        EXPECT_EQ(WellFormedUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace gridwise
