/*
 * Builds small PDF files byte by byte for the tests. Page methods append content-stream operators
 * and queue forms, images, shadings and annotations under generated names. Document::fileBytes
 * reserves the catalog and page tree, adds the shared fonts, writes each page's resources and
 * content as numbered objects, and then has ObjectTable::serialize lay out the objects, the
 * cross-reference table and the trailer, encrypting streams with 40-bit RC4 when a password is
 * given. The file identifier is hashed from the page count and page contents, so equal documents
 * give equal bytes, keys included. Helpers also write files whose cross-reference offsets are
 * shifted, whose body is overwritten, or that are cut in half.
 */
#include "test_pdf.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace gridwise::testpdf {
namespace {

// ---- number and string formatting -----------------------------------------

std::string num(double value) {
    char buffer[64];
    // Formats with four decimals, then drops trailing zeros, a bare point and the sign of negative
    // zero: 12 gives "12.0000" and then "12", 0.5 gives "0.5", and -0.00001 gives "-0.0000", then
    // "-0", then "0".
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

// Uses the PDF rectangle order of left, bottom, right, top, not the Box field order.
std::string boxArray(const Box& box) {
    return "[" + num(box.left) + " " + num(box.bottom) + " " + num(box.right) + " " + num(box.top) + "]";
}

// Writes two upper-case digits per byte, high nibble first: the bytes 0x01 0xAB give "01AB".
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Decodes UTF-8 into code points; a malformed byte stands for itself.
std::u32string codePoints(std::string_view utf8) {
    std::u32string points;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Takes the sequence length from the lead byte. For "é" (C3 A9), 0xC3 >> 5 is 6, so the
        // length is 2.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // ASCII, stray continuation bytes, unknown leads and sequences cut short by the end of the
        // input are each copied as one code point of their own value.
        if (length == 1 || i + length > utf8.size()) {
            points += lead;
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For a length of 2 the mask is 0x7F >> 2 = 0x1F,
        // so 0xC3 gives 3; shifting in 0xA9 & 0x3F then gives (3 << 6) | 0x29 = 0xE9.
        char32_t point = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points += point;
        i += length;
    }
    return points;
}

std::string literalString(std::string_view utf8) {
    std::string text = "(";
    for (char32_t point : codePoints(utf8)) {
        // Code points up to 0xFF are written as single bytes and anything larger as '?'.
        // Parentheses and backslashes are escaped so that they cannot end the string early.
        const char byte = static_cast<char>(point <= 0xFF ? point : '?');
        if (byte == '(' || byte == ')' || byte == '\\') text += '\\';
        text += byte;
    }
    return text + ")";
}

std::string cjkHexString(std::string_view utf8) {
    std::string codes;
    for (char32_t point : codePoints(utf8)) {
        // Each code point becomes a big-endian two-byte code, and points beyond 0xFFFF become
        // 0xFFFD: "é" gives <00E9>.
        const char32_t code = point <= 0xFFFF ? point : 0xFFFD;
        codes += static_cast<char>(code >> 8);
        codes += static_cast<char>(code & 0xFF);
    }
    return "<" + hex(codes) + ">";
}

// ---- MD5 and RC4, for the standard security handler -------------------------

std::array<uint8_t, 16> md5(std::string_view message) {
    // The 64 per-step constants; step i adds k[i].
    static const uint32_t k[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    // The rotation amounts, four per round, picked by step i % 4.
    static const int shifts[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
    std::string data(message);
    const uint64_t bitLength = static_cast<uint64_t>(message.size()) * 8;
    // Pads with 0x80, then with zeros up to 56 mod 64, then with the bit length as 8 little-endian
    // bytes. A 3-byte message fills one 64-byte block; a 56-byte message needs 128 bytes (57,
    // zero-padded to 120, plus 8).
    data += static_cast<char>(0x80);
    while (data.size() % 64 != 56) data += '\0';
    for (int i = 0; i < 8; ++i) data += static_cast<char>(bitLength >> (8 * i));
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t block = 0; block < data.size(); block += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            // Each message word is read little-endian from four bytes.
            for (int b = 3; b >= 0; --b) w[i] = (w[i] << 8) | static_cast<uint8_t>(data[block + 4 * i + b]);
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            const int round = i / 16;
            uint32_t f;
            int g;
            // Steps 0–15, 16–31, 32–47 and 48–63 each use their own mixing function and their own
            // order of message words g.
            if (round == 0) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (round == 1) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (round == 2) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const uint32_t sum = a + f + k[i] + w[g];
            const int s = shifts[round * 4 + i % 4];
            a = d;
            d = c;
            c = b;
            // Rotates left by s. s is always between 4 and 23, so neither shift is by 32.
            b = b + ((sum << s) | (sum >> (32 - s)));
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    std::array<uint8_t, 16> digest{};
    // The four state words are emitted little-endian, h[0] first.
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return digest;
}

// The key schedule cycles through the key, so the key must not be empty. The same call both
// encrypts and decrypts.
std::string rc4(std::string_view key, std::string_view data) {
    uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<uint8_t>(key[i % key.size()])) & 255;
        std::swap(s[i], s[j]);
    }
    std::string out(data);
    // XORs each byte with the next keystream byte, so the output is as long as the input.
    for (size_t n = 0, i = 0, j = 0; n < out.size(); ++n) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        out[n] = static_cast<char>(out[n] ^ s[(s[i] + s[j]) & 255]);
    }
    return out;
}

// The first `count` digest bytes; `count` must be at most 16.
std::string bytesOf(const std::array<uint8_t, 16>& digest, size_t count) {
    return std::string(reinterpret_cast<const char*>(digest.data()), count);
}

constexpr std::string_view kPasswordPadding(
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
    32);
// Written as /P and also hashed into the file key as four little-endian bytes; the two must agree,
// or readers derive a different key.
constexpr int32_t kPermissions = -44;

// Truncates to 32 bytes, then fills up to 32 from the padding: "abc" takes 29 padding bytes, while
// a 40-byte password keeps only its first 32.
std::string padPassword(std::string_view password) {
    std::string padded(password.substr(0, 32));
    padded += kPasswordPadding.substr(0, 32 - padded.size());
    return padded;
}

// RC4 40-bit encryption (revision 2). Without an owner password of its own
// the owner password is the user's.
struct Security {
    std::string key;    // the 5-byte file key
    std::string owner;  // the /O entry
    std::string user;   // the /U entry

    // /O is computed first because the file-key seed includes it.
    Security(std::string_view password, std::string_view ownerPassword, std::string_view fileId) {
        const std::string padded = padPassword(password);
        // The RC4 key is the first 5 MD5 bytes of the padded owner password, or of the user
        // password if there is none; it encrypts the padded user password.
        owner = rc4(bytesOf(md5(padPassword(ownerPassword.empty() ? password : ownerPassword)), 5), padded);
        std::string seed = padded + owner;
        // Appends the permissions as four little-endian bytes, matching the /P written in
        // serialize.
        for (int i = 0; i < 4; ++i) seed += static_cast<char>(static_cast<uint32_t>(kPermissions) >> (8 * i));
        seed += fileId;
        // Five key bytes make the 40-bit file key.
        key = bytesOf(md5(seed), 5);
        // /U is the padding encrypted with the file key, which a reader re-derives from a
        // candidate password and compares.
        user = rc4(key, kPasswordPadding);
    }

    // The object key is MD5 of the file key plus the low three bytes of the object number
    // (little-endian) and a zero generation of two bytes. Its first 10 bytes (5 + 5) are used:
    // object 7 appends 07 00 00 00 00.
    std::string encrypt(int objectNumber, std::string_view data) const {
        std::string seed = key;
        for (int i = 0; i < 3; ++i) seed += static_cast<char>(objectNumber >> (8 * i));
        seed += std::string(2, '\0');
        return rc4(bytesOf(md5(seed), 10), data);
    }
};

// ---- objects and the file ---------------------------------------------------

struct Object {
    // The dictionary text, which must end in ">>" when a stream is present.
    std::string dict;
    // Raw, unencrypted stream bytes; serialize adds /Length and encrypts them.
    std::optional<std::string> stream;
};

class ObjectTable {
public:
    // Appends an empty slot and returns its 1-based number, which equals the new size; the first
    // call gives 1. A caller can thus refer to an object before writing it with set.
    int reserve() {
        objects_.emplace_back();
        return static_cast<int>(objects_.size());
    }
    void set(int number, std::string dict, std::optional<std::string> stream = std::nullopt) {
        // `number` must come from reserve or add; the slot is replaced whole.
        objects_[number - 1] = {std::move(dict), std::move(stream)};
    }
    int add(std::string dict, std::optional<std::string> stream = std::nullopt) {
        const int number = reserve();
        set(number, std::move(dict), std::move(stream));
        return number;
    }

    // With `offsetShift`, every offset of the cross-reference table and the
    // one after startxref is that many bytes off.
    std::string serialize(int root, const std::string& fileId, const Security* security, int offsetShift) {
        // The Encrypt dictionary is added as the last object, after all the others are numbered.
        int encryptNumber = 0;
        if (security) {
            encryptNumber = add("<< /Filter /Standard /V 1 /R 2 /O <" + hex(security->owner) + "> /U <" +
                                hex(security->user) + "> /P " + std::to_string(kPermissions) + " >>");
        }
        std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects_.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            // Each offset points at the start of the "N 0 obj" line, which is where a
            // cross-reference entry must point.
            offsets.push_back(file.size());
            const Object& object = objects_[i];
            file += std::to_string(number) + " 0 obj\n";
            if (object.stream) {
                const std::string data =
                    security && number != encryptNumber ? security->encrypt(number, *object.stream) : *object.stream;
                std::string dict = object.dict;
                // Inserts /Length before the closing ">>": "<< >>" with 42 bytes of data becomes
                // "<< /Length 42 >>".
                dict.insert(dict.size() - 2, "/Length " + std::to_string(data.size()) + " ");
                file += dict + "\nstream\n" + data + "\nendstream";
            } else {
                file += object.dict;
            }
            file += "\nendobj\n";
        }
        const size_t xref = file.size();
        // The subsection starts at object 0 and includes the free entry, so 12 objects give "0
        // 13", and /Size is likewise one more than the object count.
        file += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char entry[24];
            // Each entry is exactly 20 bytes, as the cross-reference format requires; offsetShift
            // moves each offset by the same amount.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset + offsetShift);
            file += entry;
        }
        file += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " + std::to_string(root) +
                " 0 R /ID [<" + hex(fileId) + "> <" + hex(fileId) + ">]";
        if (encryptNumber) file += " /Encrypt " + std::to_string(encryptNumber) + " 0 R";
        file += " >>\nstartxref\n" + std::to_string(xref + offsetShift) + "\n%%EOF\n";
        return file;
    }

private:
    std::vector<Object> objects_;
};

// A ToUnicode map that sends every two-byte code outside the surrogates to
// the same Unicode value.
std::string identityToUnicode() {
    std::string ranges;
    int count = 0;
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto flush = [&] {
        if (count) cmap += std::to_string(count) + " beginbfrange\n" + ranges + "endbfrange\n";
        ranges.clear();
        count = 0;
    };
    // Writes one bfrange per high byte, such as <4E00> <4EFF> <4E00>, skipping D8–DF, which gives
    // 248 ranges.
    for (int high = 0; high < 256; ++high) {
        if (high >= 0xD8 && high <= 0xDF) continue;
        const std::string first = hex(std::string{static_cast<char>(high), '\0'});
        const std::string last = hex(std::string{static_cast<char>(high), '\xFF'});
        ranges += "<" + first + "> <" + last + "> <" + first + ">\n";
        // A bfrange block holds at most 100 entries, so the 248 ranges go out as 100, 100 and 48.
        if (++count == 100) flush();
    }
    flush();
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

struct FontEntry {
    Font font;
    const char* resource;
    const char* baseFont;
};

constexpr FontEntry kSimpleFonts[] = {
    {Font::kHelvetica, "Helv", "Helvetica"},        {Font::kHelveticaBold, "HelvB", "Helvetica-Bold"},
    {Font::kHelveticaOblique, "HelvI", "Helvetica-Oblique"}, {Font::kTimes, "Times", "Times-Roman"},
    {Font::kTimesBold, "TimesB", "Times-Bold"},     {Font::kCourier, "Cour", "Courier"},
    {Font::kSymbol, "Sym", "Symbol"},
};

struct FontObject {
    std::string resource;
    int number;
};

// Writes the fonts that pages and forms share.
std::vector<FontObject> addFonts(ObjectTable& objects, const Security* security) {
    std::vector<FontObject> fonts;
    for (const FontEntry& entry : kSimpleFonts) {
        std::string dict = std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + entry.baseFont;
        // Symbol gets no /Encoding and so keeps its built-in one.
        if (entry.font != Font::kSymbol) dict += " /Encoding /WinAnsiEncoding";
        fonts.push_back({entry.resource, objects.add(dict + " >>")});
    }
    // The ToUnicode stream is encrypted in serialize like any other stream.
    const int toUnicode = objects.add("<< >>", identityToUnicode());
    const int descriptor = objects.add(
        "<< /Type /FontDescriptor /FontName /TestSans-CJK /Flags 4 /FontBBox [0 -120 1000 880] /ItalicAngle 0 "
        "/Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 >>");
    // The CID font is reserved before its dictionary is built, because its strings must be
    // encrypted with its own object number.
    const int cidFont = objects.reserve();
    auto stringObject = [&](std::string_view text) {
        // When encrypted, strings go out as hex, since RC4 output may hold bytes that a literal
        // string would need escaped.
        return security ? "<" + hex(security->encrypt(cidFont, text)) + ">" : "(" + std::string(text) + ")";
    };
    objects.set(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestSans-CJK /CIDSystemInfo << /Registry " +
                             stringObject("Adobe") + " /Ordering " + stringObject("Identity") +
                             " /Supplement 0 >> /FontDescriptor " + std::to_string(descriptor) +
                             " 0 R /DW 1000 /CIDToGIDMap /Identity >>");
    // With Identity-H and an identity CIDToGIDMap, each two-byte code from cjkHexString is both
    // CID and glyph id, and the ToUnicode map sends it back to the same value, so the text
    // extracts as written.
    const int type0 = objects.add("<< /Type /Font /Subtype /Type0 /BaseFont /TestSans-CJK /Encoding /Identity-H "
                                  "/DescendantFonts [" +
                                  std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    fonts.push_back({"Cjk", type0});
    // Shares the descendant font but has no ToUnicode, so readers have no map from its codes to
    // Unicode.
    const int unmapped = objects.add("<< /Type /Font /Subtype /Type0 /BaseFont /TestSans-CJK /Encoding /Identity-H "
                                     "/DescendantFonts [" + std::to_string(cidFont) + " 0 R] >>");
    fonts.push_back({"CjkRaw", unmapped});
    return fonts;
}

// The font resources of a content stream: the fonts its text names, so a
// reader loads no font that the content does not use.
std::string fontResources(const std::vector<FontObject>& fonts, std::string_view content) {
    std::string dict = "<<";
    for (const FontObject& font : fonts) {
        const std::string name = "/" + font.resource;
        // A match counts only if no letter or digit follows. In "/HelvB 14 Tf", "/Helv" is found
        // but followed by 'B', so only HelvB is listed.
        for (size_t at = content.find(name); at != std::string_view::npos; at = content.find(name, at + 1)) {
            const size_t after = at + name.size();
            if (after == content.size() || !std::isalnum(static_cast<unsigned char>(content[after]))) {
                dict += " " + name + " " + std::to_string(font.number) + " 0 R";
                break;
            }
        }
    }
    return dict + " >>";
}

std::string formDict(const Box& bbox, const std::vector<FontObject>& fonts, std::string_view content) {
    return "<< /Type /XObject /Subtype /Form /BBox " + boxArray(bbox) + " /Resources << /Font " +
           fontResources(fonts, content) + " >> >>";
}

// How far a broken cross-reference table's offsets are off: into the
// middle of the "N 0 obj" line, so no entry finds its object.
constexpr int kBrokenOffsetShift = 3;

// A box with no area; fileBytes leaves out such a crop box.
bool isEmpty(const Box& box) { return box.right <= box.left || box.top <= box.bottom; }

// Sixteen MD5 bytes of the seed; the same seed gives the same identifier.
std::string fileIdentifier(const std::string& seed) { return bytesOf(md5(seed), 16); }

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closes before checking, so a failure while flushing also raises the runtime_error.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string_view resourceName(Font font) {
    for (const FontEntry& entry : kSimpleFonts)
        if (entry.font == font) return entry.resource;
    // Apart from the table's fonts, kCjkNoUnicode maps to "CjkRaw" and every other font maps to
    // "Cjk".
    return font == Font::kCjkNoUnicode ? "CjkRaw" : "Cjk";
}

std::string stringOperand(Font font, std::string_view text) {
    return font == Font::kCjk || font == Font::kCjkNoUnicode ? cjkHexString(text) : literalString(text);
}

void Page::text(Font font, double size, double x, double y, std::string_view utf8) {
    // Each call gets its own BT/ET, so Td starts from the origin and x, y are absolute page
    // coordinates.
    content += "BT /" + std::string(resourceName(font)) + " " + num(size) + " Tf " + num(x) + " " + num(y) + " Td " +
               stringOperand(font, utf8) + " Tj ET\n";
}

void Page::line(double x1, double y1, double x2, double y2, double width) {
    // The line width is set again for each line, so lines drawn earlier do not affect it.
    content += num(width) + " w " + num(x1) + " " + num(y1) + " m " + num(x2) + " " + num(y2) + " l S\n";
}

void Page::fillRect(const Box& box, double grey) {
    // q/Q confine the grey fill colour to this rectangle; re takes a width and height, not a
    // second corner.
    content += "q " + num(grey) + " g " + num(box.left) + " " + num(box.bottom) + " " + num(box.right - box.left) +
               " " + num(box.top - box.bottom) + " re f Q\n";
}

void Page::ruledTable(const RuledTable& table) {
    double width = 0;
    for (double column : table.columnWidths) width += column;
    // The first row of cells (such as a header) counts as a row like any other.
    const double height = table.rowHeight * static_cast<double>(table.cells.size());
    const double right = table.left + width;
    const double bottom = table.top - height;
    // Draws rows + 1 horizontal rules, including the top and bottom edges.
    for (size_t row = 0; row <= table.cells.size(); ++row) {
        const double y = table.top - table.rowHeight * static_cast<double>(row);
        line(table.left, y, right, y, table.lineWidth);
    }
    double x = table.left;
    for (size_t column = 0; column <= table.columnWidths.size(); ++column) {
        // Inner vertical rules are always drawn; the outer ones only when leftSide or rightSide is
        // set.
        const bool drawn = column == 0 ? table.leftSide : column < table.columnWidths.size() || table.rightSide;
        if (drawn) line(x, table.top, x, bottom, table.lineWidth);
        if (column < table.columnWidths.size()) x += table.columnWidths[column];
    }
    for (size_t row = 0; row < table.cells.size(); ++row) {
        // Places the baseline at the row middle minus 0.35 of the font size. With top 690,
        // rowHeight 20 and fontSize 10, row 0 gives 690 − 10 − 3.5 = 676.5.
        const double baseline = table.top - table.rowHeight * (static_cast<double>(row) + 0.5) - table.fontSize * 0.35;
        double cellLeft = table.left;
        // Cells beyond the column count are dropped and empty cells are skipped; text starts 3
        // points in from the cell's left edge.
        for (size_t column = 0; column < table.cells[row].size() && column < table.columnWidths.size(); ++column) {
            if (!table.cells[row][column].empty())
                text(table.font, table.fontSize, cellLeft + 3, baseline, table.cells[row][column]);
            cellLeft += table.columnWidths[column];
        }
    }
}

std::string Page::addForm(std::string formContent, const Box& bbox) {
    // Names run Fm1, Fm2, … in call order, and fileBytes writes them under these same names.
    std::string name = "Fm" + std::to_string(forms_.size() + 1);
    forms_.push_back({name, std::move(formContent), bbox});
    return name;
}

std::string Page::addImage(int width, int height, std::string grey, std::string softMask) {
    std::string name = "Im" + std::to_string(images_.size() + 1);
    images_.push_back({name, width, height, std::move(grey), std::move(softMask)});
    return name;
}

std::string Page::addShading(double x0, double y0, double x1, double y1) {
    shadings_.push_back("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [" + num(x0) + " " + num(y0) + " " +
                        num(x1) + " " + num(y1) +
                        "] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> /Extend [true true] >>");
    // Returns Sh plus the 1-based index, which fileBytes rebuilds the same way for the resource
    // dictionary.
    return "Sh" + std::to_string(shadings_.size());
}

void Page::addAnnotation(const Box& rect, std::string appearanceContent) {
    annotations_.push_back({rect, std::move(appearanceContent)});
}

Page& Document::addPage(double width, double height) {
    Page& page = pages_.emplace_back();
    // The media box starts at the origin.
    page.mediaBox = {0, 0, width, height};
    return page;
}

// Uses only the user password; the owner password is then taken to be the same.
std::string Document::bytes(const SaveOptions& options) const { return fileBytes(options.userPassword, {}, 0); }

std::string Document::fileBytes(std::string_view userPassword, std::string_view ownerPassword, int offsetShift) const {
    // Hashes the page count and contents into the identifier, so the same pages always give the
    // same file ID and keys.
    std::string seed = std::to_string(pages_.size());
    for (const Page& page : pages_) seed += page.content;
    const std::string fileId = fileIdentifier(seed);
    std::optional<Security> security;
    // Encryption applies only when some password is given.
    if (!userPassword.empty() || !ownerPassword.empty()) security.emplace(userPassword, ownerPassword, fileId);

    ObjectTable objects;
    // The catalog and page tree are reserved first, as objects 1 and 2, and written once the page
    // numbers are known.
    const int catalog = objects.reserve();
    const int pageTree = objects.reserve();
    const std::vector<FontObject> fonts = addFonts(objects, security ? &*security : nullptr);
    std::string kids;
    for (const Page& page : pages_) {
        // The page object is reserved before its resources so that /Kids lists pages in order; its
        // dictionary is set last, once every referenced number exists.
        const int pageNumber = objects.reserve();
        kids += std::to_string(pageNumber) + " 0 R ";
        std::string xobjects;
        for (const Page::Form& form : page.forms_) {
            const int number = objects.add(formDict(form.bbox, fonts, form.content), form.content);
            xobjects += " /" + form.name + " " + std::to_string(number) + " 0 R";
        }
        for (const Page::Image& image : page.images_) {
            const std::string size = " /Width " + std::to_string(image.width) + " /Height " +
                                     std::to_string(image.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8";
            std::string dict = "<< /Type /XObject /Subtype /Image" + size;
            // The soft mask is a second grey image of the same size, linked through /SMask.
            if (!image.softMask.empty()) {
                const int mask = objects.add("<< /Type /XObject /Subtype /Image" + size + " >>", image.softMask);
                dict += " /SMask " + std::to_string(mask) + " 0 R";
            }
            const int number = objects.add(dict + " >>", image.grey);
            xobjects += " /" + image.name + " " + std::to_string(number) + " 0 R";
        }
        std::string shadings;
        for (size_t i = 0; i < page.shadings_.size(); ++i)
            shadings += " /Sh" + std::to_string(i + 1) + " " + std::to_string(objects.add(page.shadings_[i])) + " 0 R";
        std::string annots;
        for (const Page::Annotation& annotation : page.annotations_) {
            // The appearance form uses the annotation rectangle as its bounding box.
            const int appearance = objects.add(formDict(annotation.rect, fonts, annotation.appearance), annotation.appearance);
            const int number = objects.add("<< /Type /Annot /Subtype /Square /F 4 /Rect " + boxArray(annotation.rect) +
                                           " /AP << /N " + std::to_string(appearance) + " 0 R >> >>");
            annots += std::to_string(number) + " 0 R ";
        }
        // "<< >>" receives its /Length in serialize.
        const int contents = objects.add("<< >>", page.content);
        std::string dict = "<< /Type /Page /Parent " + std::to_string(pageTree) + " 0 R /MediaBox " +
                           boxArray(page.mediaBox) + " /Resources << /Font " + fontResources(fonts, page.content);
        if (!xobjects.empty()) dict += " /XObject <<" + xobjects + " >>";
        if (!shadings.empty()) dict += " /Shading <<" + shadings + " >>";
        dict += " >> /Contents " + std::to_string(contents) + " 0 R";
        if (!isEmpty(page.cropBox)) dict += " /CropBox " + boxArray(page.cropBox);
        // /Rotate is written only when it is non-zero.
        if (page.rotate) dict += " /Rotate " + std::to_string(page.rotate);
        if (!annots.empty()) dict += " /Annots [" + annots + "]";
        objects.set(pageNumber, dict + " >>");
    }
    objects.set(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>");
    objects.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");
    // Serialize adds the Encrypt object, so it comes after every page object.
    return objects.serialize(catalog, fileId, security ? &*security : nullptr, offsetShift);
}

void Document::save(const std::string& path, const SaveOptions& options) const { writeFile(path, bytes(options)); }

void Document::saveOwnerLocked(const std::string& path, std::string_view ownerPassword) const {
    // The user password is empty, so the file opens without one but is still encrypted under the
    // owner password.
    writeFile(path, fileBytes({}, ownerPassword, 0));
}

void Document::saveWithBrokenCrossReference(const std::string& path) const {
    writeFile(path, fileBytes({}, {}, kBrokenOffsetShift));
}

void writeDamagedPdf(const std::string& path) {
    Document document;
    document.addPage().text(Font::kHelvetica, 12, 72, 700, "lost");
    std::string bytes = document.bytes();
    // Keep the header line; overwrite every byte after it, so neither the
    // objects nor the cross-reference data can be recovered.
    const size_t body = bytes.find('\n') + 1;
    // Fills the body with a repeating run of seven printable characters.
    for (size_t i = body; i < bytes.size(); ++i) bytes[i] = static_cast<char>('#' + (i % 7));
    writeFile(path, bytes);
}

void writeTruncatedPdf(const std::string& path, const Document& document) {
    const std::string bytes = document.bytes();
    // Keeps only the first half, which loses the cross-reference table and the trailer at the end
    // of the file.
    writeFile(path, std::string_view(bytes).substr(0, bytes.size() / 2));
}

void writeTextFile(const std::string& path, std::string_view text) { writeFile(path, text); }

Document tableReport(int pageCount, int rows) {
    static const char* const kItems[] = {"Bolts M8", "Washers", "Hinges", "Brackets", "Cable ties", "Sealant"};
    Document document;
    for (int p = 0; p < pageCount; ++p) {
        Page& page = document.addPage();
        page.text(Font::kHelveticaBold, 14, 72, 740, "Inventory report, page " + std::to_string(p + 1));
        page.text(Font::kTimes, 10, 72, 720, "The stock below was counted at the end of the quarter and");
        page.text(Font::kTimes, 10, 72, 708, "checked against the orders that were open on that day.");
        RuledTable table;
        table.top = 690;
        table.columnWidths = {50, 150, 90, 90, 80};
        table.cells.push_back({"No.", "Item", "Count", "Price", "Total"});
        // Row 0 is the header, so `rows` counts it. For page 0 and r = 1: count 13 % 500 + 1 = 14,
        // price 37 % 90 + 10 = 47, item "Washers", total "658.00".
        for (int r = 1; r < rows; ++r) {
            const int count = (p * 7 + r * 13) % 500 + 1;
            const int price = (r * 37 + p) % 90 + 10;
            table.cells.push_back({std::to_string(r), kItems[(r + p) % 6], std::to_string(count),
                                   std::to_string(price) + ".00", std::to_string(count * price) + ".00"});
        }
        page.ruledTable(table);
        // Places the footnote 20 points below the table's bottom edge.
        const double below = table.top - table.rowHeight * rows - 20;
        page.text(Font::kTimes, 10, 72, below, "Figures are in euros; totals include no tax.");
    }
    return document;
}

}  // namespace gridwise::testpdf
