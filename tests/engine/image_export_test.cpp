// Image export: numbering and de-duplication, the folder and file names,
// the raw and bitmap file formats byte by byte, and the file checksum.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cksummer.h"
#include "engine_library.h"
#include "image_export.h"
#include "path_names.h"
#include "test_files.h"

namespace gridwise_test {
namespace {

using gridwise::ImagePixels;

// Little-endian: the loop runs from byte at+3 down to byte at, so the last byte ends in the top
// bits; bytes 28 00 00 00 give 40. The caller keeps at+3 inside the string.
uint32_t ReadU32(const std::string& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + std::size_t(k)]);
    return v;
}

// Little-endian 16 bits, low byte first: 01 00 gives 1.
uint16_t ReadU16(const std::string& bytes, std::size_t at)
{
    return uint16_t(static_cast<unsigned char>(bytes[at]) |
                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The checksum computed bit by bit, without a table: the reflected CRC-32
// register with no final complement, where a step through table index 0
// XORs in 0x01235201 (the standard table holds 0 there).
uint32_t ReferenceFileCrc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        // The table index is the register's low byte XOR the input byte.
        const uint32_t index = (crc ^ b) & 0xFF;
        uint32_t entry = index;
        // Eight reflected shift steps compute the standard table entry for that index on the fly.
        for (int k = 0; k < 8; ++k)
            entry = (entry & 1) ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
        crc = (index == 0 ? 0x01235201u : entry) ^ (crc >> 8);
    }
    // With no final complement, an empty input returns the starting value 0xFFFFFFFF unchanged.
    return crc;
}

TEST(FileChecksum, IsTheCrc32RegisterWithTheChangedEntryZero)
{
    ScratchFolder folder;
    // A long pattern that does not repeat, so the file checksum must carry its register across
    // read blocks instead of restarting on each one.
    std::string big(200000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) >> 3);
    struct Case {
        const char* name;
        std::string content;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0xFFFFFFFFu},
        // Never reaches entry 0: the complement of the CRC-32 check value 0xCBF43926.
        {"check string", "123456789", 0x340BC6D9u},
        // 0xFFFFFFFF ^ 0xFF selects entry 0: 0x01235201 ^ 0x00FFFFFF.
        {"one byte through entry 0", std::string("\xFF", 1), 0x01DCADFEu},
        {"entry 0 then a zero byte", std::string("\xFF\0", 2), 0x5A0403B6u},
        {"more than one read block", big, ReferenceFileCrc(big)},
        {"zeros", std::string(70000, '\0'), ReferenceFileCrc(std::string(70000, '\0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(folder / "f.bin", c.content);
        // The engine's result is checked against the literal and the reference is checked too; for
        // the first four cases this pins the reference itself, while the last two have only the
        // reference to compare with.
        EXPECT_EQ(gridwise::GetFileCRC32(folder / "f.bin"), c.expected);
        EXPECT_EQ(ReferenceFileCrc(c.content), c.expected);
    }
}

TEST(FileChecksum, AMissingFileRaisesTheError)
{
    try {
        gridwise::GetFileCRC32("/nonexistent/temp.dat");
        FAIL() << "no error";
    } catch (const gridwise::CrcError& error) {
        // The message joins its two parts with a carriage return and ends with the path as given.
        EXPECT_STREQ(error.what(), "Error while getting CRC32\rFile: /nonexistent/temp.dat");
    }
}

TEST(ImageNames, KeysNumbersFoldersAndRowSizes)
{
    // Width and height are written in hex, each right-aligned to four characters, then the
    // checksum in hex: 100 gives "  64", 50 gives "  32".
    EXPECT_EQ(gridwise::ImageKey(100, 50, 0x1234abcdu), "  64  321234abcd");
    // Wider values widen their field (0x12345 gives "12345"), and the checksum is not padded (0xf
    // gives "f").
    EXPECT_EQ(gridwise::ImageKey(0x12345, 1, 0xf), "12345   1   f");
    // The number is padded to four digits and grows past them: 1 gives "0001", 10000 gives
    // "10000".
    EXPECT_EQ(gridwise::ImageBaseName("/d/report", 1), "/d/report/0001");
    EXPECT_EQ(gridwise::ImageBaseName("/d/report", 10000), "/d/report/10000");

    struct Folder {
        const char* pdf;
        const char* folder;
    };
    // The folder is the PDF path with its last extension removed, but only when the dot lies in
    // the final component after the last '\' or '/'. "a.b" as a directory keeps the path whole;
    // "x.tar.pdf" loses only ".pdf".
    for (const Folder& f : {Folder{"C:\\docs\\report.pdf", "C:\\docs\\report"},
                            Folder{"D:\\in\\a.b\\c", "D:\\in\\a.b\\c"},
                            Folder{"/in/a.b/c", "/in/a.b/c"}, Folder{"/in/x.tar.pdf", "/in/x.tar"},
                            Folder{"C:name.pdf", "C:name"}, Folder{"C:.x/y", "C:.x/y"}}) {
        SCOPED_TRACE(f.pdf);
        gridwise::ImageExport state;
        // Presetting both fields shows that SetFileName clears imageFolderMade but keeps imageKeys
        // as they are.
        state.imageFolderMade = true;
        state.imageKeys = {"kept"};
        gridwise::SetFileName(state, f.pdf);
        EXPECT_EQ(state.currentPdfPath, f.pdf);
        EXPECT_EQ(state.imageFolder, f.folder);
        EXPECT_FALSE(state.imageFolderMade);
        EXPECT_EQ(state.imageKeys, std::vector<std::string>{"kept"});
    }

    struct Row {
        int32_t width, depth, bytes;
    };
    // Only depths 1 and 8 give a size. Depth 1 rounds up to whole bytes (9 pixels give 2); depth 8
    // counts three bytes a pixel (10 give 30). Any other depth, and a width of zero or below,
    // gives 0.
    for (const Row r : {Row{9, 1, 2}, Row{8, 1, 1}, Row{1, 1, 1}, Row{10, 8, 30}, Row{10, 4, 0},
                        Row{10, 0, 0}, Row{0, 1, 0}, Row{-3, 1, 0}}) {
        // Width and depth combined into one label: 10 and 8 give 1008.
        SCOPED_TRACE(r.width * 100 + r.depth);
        EXPECT_EQ(gridwise::RowBytes(r.width, r.depth), r.bytes);
    }
}

class ImageExport : public ::testing::Test {
protected:
    ScratchFolder folder;
    gridwise::ImageExport state;
    std::vector<std::string> errors;
    // Collect goes to the engine as a plain function pointer with no context, so it reaches the
    // fixture's error list through this static, which SetUp points at the current test.
    static inline std::vector<std::string>* sink = nullptr;
    static void Collect(const char* message) { sink->push_back(message); }

    void SetUp() override
    {
        sink = &errors;
        // Every test starts from report.pdf in the scratch folder, so its images go under
        // "report".
        gridwise::SetFileName(state, folder / "report.pdf");
    }
    int32_t Save(const std::vector<unsigned char>& bytes, int32_t depth, int32_t width, int32_t height)
    {
        return gridwise::SaveImage(state, {bytes.data(), int32_t(bytes.size()), depth, width, height},
                                   Collect);
    }
    std::vector<std::string> FolderFiles() const
    {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(folder.path() / "report"))
            for (const auto& e : std::filesystem::directory_iterator(folder.path() / "report"))
                names.push_back(e.path().filename().string());
        // Sorted because directory_iterator order is unspecified; a missing folder gives an empty
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ImageExport, NumbersEachDistinctImageOnceAndWritesItOnce)
{
    const std::vector<unsigned char> pixels = {0xF0, 0x0F, 0xAA, 0x55};
    const std::vector<unsigned char> other = {0x01, 0x02, 0x03, 0x04};
    // Depth 1 at 16 wide is 2 bytes a row, and 2 rows use all 4 bytes. The repeat finds its key
    // and returns the same number without writing again.
    EXPECT_EQ(Save(pixels, 1, 16, 2), 1);
    EXPECT_EQ(Save(pixels, 1, 16, 2), 1);  // same pixels, same size: same number
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"0001.bmp"});
    // The same bytes at 8 by 4 make a different key, because width and height are part of it.
    EXPECT_EQ(Save(pixels, 1, 8, 4), 2);  // another width: a second image
    EXPECT_EQ(Save(other, 1, 16, 2), 3);  // other pixels
    EXPECT_EQ(Save(pixels, 1, 8, 4), 2);
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"0001.bmp", "0002.bmp", "0003.bmp"}));
    // temp.dat sits beside the PDF, not in the image folder, and holds the bytes of the latest
    // call.
    EXPECT_EQ(ReadWholeFile(folder / "temp.dat"), std::string("\xF0\x0F\xAA\x55"));
    EXPECT_EQ(state.imageKeys.size(), 3u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageExport, DepthEightGetsANumberAndTheFolderButNoFile)
{
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "report"));
    // Six bytes are 2 pixels at three bytes each. At this depth the default settings make the
    // folder and a number, but no file.
    EXPECT_EQ(Save({1, 2, 3, 4, 5, 6}, 8, 2, 1), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "report"));
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageExport, ImageTypesAndSettingsDecideTheFile)
{
    struct Case {
        const char* name;
        gridwise::ImageSettings settings;
        std::vector<std::string> files;
        bool folderMade;
    };
    const std::vector<Case> cases = {
        {"raw", {true, 0, true}, {"0001.dat"}, true},
        {"bitmap", {true, 1, true}, {"0001.bmp"}, true},
        {"no writer for this type", {true, 2, true}, {}, true},
        {"conversion off", {false, 1, true}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder and keys and setting the name again restarts numbering at 1 and
        // makes the next save create the folder again.
        std::filesystem::remove_all(folder.path() / "report");
        state.imageKeys.clear();
        gridwise::SetFileName(state, folder / "report.pdf");
        state.settings = c.settings;
        EXPECT_EQ(Save({0x80}, 1, 1, 1), 1);
        EXPECT_EQ(FolderFiles(), c.files);
        EXPECT_EQ(std::filesystem::exists(folder.path() / "report"), c.folderMade);
    }
}

TEST_F(ImageExport, RawFileHoldsDepthHeightWidthThenThePixels)
{
    state.settings.imageType = 0;
    const std::vector<unsigned char> pixels = {9, 8, 7, 6, 5, 4};
    // The header is three little-endian 32-bit values, depth 8, height 1 and width 2, followed by
    // the buffer unchanged.
    ASSERT_EQ(Save(pixels, 8, 2, 1), 1);
    const std::string expected = std::string("\x08\0\0\0" "\x01\0\0\0" "\x02\0\0\0", 12) +
                                 std::string(pixels.begin(), pixels.end());
    EXPECT_EQ(ReadWholeFile(folder / "report/0001.dat"), expected);
}

TEST_F(ImageExport, BitmapFileIsAStandardOneBitBmpBottomUpAndInverted)
{
    // 9 pixels wide (2 bytes a row), 3 rows: the first buffer row is the
    // bottom row of the picture, which a bottom-up file stores first.
    const std::vector<unsigned char> pixels = {0x80, 0x80, 0xFF, 0x00, 0x0F, 0x7F};
    ASSERT_EQ(Save(pixels, 1, 9, 3), 1);
    const std::string bmp = ReadWholeFile(folder / "report/0001.bmp");
    const std::size_t rowStride = 4;  // 2 bytes padded to 4
    // 14 bytes of file header, 40 of info header and two 4-byte colour entries come to 62, and 3
    // padded rows of 4 bytes bring the total to 74.
    ASSERT_EQ(bmp.size(), 14u + 40u + 8u + 3 * rowStride);

    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(ReadU32(bmp, 2), bmp.size());
    EXPECT_EQ(ReadU32(bmp, 6), 0u);
    EXPECT_EQ(ReadU32(bmp, 10), 14u + 40u + 8u);  // pixels after the colour table
    EXPECT_EQ(ReadU32(bmp, 14), 40u);             // info header size
    EXPECT_EQ(ReadU32(bmp, 18), 9u);              // width
    EXPECT_EQ(ReadU32(bmp, 22), 3u);              // positive height: bottom-up
    EXPECT_EQ(ReadU16(bmp, 26), 1u);              // planes
    EXPECT_EQ(ReadU16(bmp, 28), 1u);              // bits per pixel
    EXPECT_EQ(ReadU32(bmp, 30), 0u);              // no compression
    EXPECT_EQ(ReadU32(bmp, 34), 3 * rowStride);   // image size
    EXPECT_EQ(ReadU32(bmp, 46), 2u);              // colours used
    // Colour table: index 0 black, index 1 white (blue, green, red, 0).
    EXPECT_EQ(bmp.substr(54, 8), std::string("\0\0\0\0\xFF\xFF\xFF\0", 8));

    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Rows start at offset 62 in buffer order, because a bottom-up file stores the bottom row
        // first.
        const std::string stored = bmp.substr(62 + row * rowStride, rowStride);
        // Every pixel inverted: a set bit in the buffer is black (index 0).
        EXPECT_EQ(static_cast<unsigned char>(stored[0]), static_cast<unsigned char>(~pixels[2 * row]));
        // Of the second byte only the first pixel lies inside the width; the
        // bits past it and the row padding are zero.
        EXPECT_EQ(static_cast<unsigned char>(stored[1]), ~pixels[2 * row + 1] & 0x80);
        EXPECT_EQ(stored.substr(2), std::string(2, '\0'));
    }
    // A standard decoder has y 0 at the top. Buffer row 0 (80 80) lands at y 2, with pixels 0 and
    // 8 set and shown black; row 2 (0F 7F) lands at y 0, where pixel 4 is set and pixels 3 and 8
    // are clear.
    const QImage picture(QString::fromStdString(folder / "report/0001.bmp"));
    ASSERT_FALSE(picture.isNull());
    // Buffer row 0 (0x80 0x80) is the bottom row; row 2 (0x0F 0x7F) the top.
    EXPECT_EQ(picture.pixel(0, 2), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1, 2), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(8, 2), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(8, 0), qRgb(255, 255, 255));
}

TEST_F(ImageExport, BitmapsThatCannotBeBuiltAreReportedNotWritten)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> pixels;
        int32_t depth, width, height;
    };
    // At depth 1, 16 wide, each row is 2 bytes, so 2 rows need 4 bytes but only 2 are given; depth
    // 0 has no row size; height 0 has no rows.
    const std::vector<Case> cases = {
        {"fewer bytes than rows", {0xFF, 0xFF}, 1, 16, 2},
        {"no row size at depth 0", {0xFF}, 0, 8, 1},
        {"no rows", {0xFF}, 1, 8, 0},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Keys are not cleared between cases and each case makes a new key, so the numbers keep
        // counting up even though no file is written.
        EXPECT_EQ(Save(c.pixels, c.depth, c.width, c.height), ++number);
        EXPECT_EQ(errors, std::vector<std::string>{"Convert Pic Error!"});
    }
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(ImageExport, UnwritableScratchOrImageFiles)
{
    // A directory in the way of the scratch file: no number, no key.
    std::filesystem::create_directory(folder.path() / "temp.dat");
    // The scratch write fails, so 0 is returned and no key is kept. rfind at position 0 checks
    // only the message's prefix.
    EXPECT_EQ(Save({0x80}, 1, 1, 1), 0);
    EXPECT_TRUE(state.imageKeys.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Cannot write temp.dat: ", 0), 0u) << errors[0];
    std::filesystem::remove(folder.path() / "temp.dat");

    // A file where the image folder should be: the number stays valid.
    WriteWholeFile(folder / "report", "not a folder");
    // The image file cannot be written, yet numbers are still handed out and the blocking file
    // stays as it was.
    EXPECT_EQ(Save({0x80}, 1, 1, 1), 1);
    EXPECT_EQ(Save({0x40}, 1, 1, 1), 2);
    EXPECT_EQ(ReadWholeFile(folder / "report"), "not a folder");
}

TEST(ImageExportThroughTheEngine, NumbersRestartWithEveryDocument)
{
    ScratchFolder folder;
    EngineLibrary engine;
    const std::string pdf = folder / "scan.pdf";
    const unsigned char pixels[] = {0xAA, 0x55};
    // The arguments are buffer, byte count, depth, width and height; with no document set the call
    // returns 0.
    EXPECT_EQ(engine.SaveImage(pixels, 2, 1, 8, 2), 0);  // no document open
    for (int document = 0; document < 2; ++document) {
        SCOPED_TRACE(document);
        ASSERT_EQ(engine.SetFileName(pdf.c_str()), 0);
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        EXPECT_EQ(engine.SaveImage(pixels, 2, 1, 8, 2), 1);
        // 16 by 1 uses the same bytes under a new key, so it is a second image.
        EXPECT_EQ(engine.SaveImage(pixels, 2, 1, 16, 1), 2);
        EXPECT_EQ(engine.SaveImage(pixels, 2, 1, 8, 2), 1);
        ASSERT_EQ(engine.EndPdfConvert(), 0);
    }
    // Both documents share one path and each restarts at 1, so only two files exist, not four.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "scan/0001.bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "scan/0002.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scan/0003.bmp"));
}

}  // namespace
}  // namespace gridwise_test
