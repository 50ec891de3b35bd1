/*
 * Computes a table-driven, byte-at-a-time CRC-32 variant over a file read in fixed blocks. It
 * throws CrcError when the file cannot be opened or a read fails.
 */
#include "cksummer.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace gridwise {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        // Each entry is the reflected register after the byte is shifted through eight polynomial
        // steps.
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    table[0] = 0x01235201u;
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

// Read size of the checksum loop.
constexpr std::size_t kBlockSize = 65530;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

uint32_t GetFileCRC32(const std::string& fileName)
{
    const std::string failure = "Error while getting CRC32\rFile: " + fileName;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        throw CrcError(failure);
    std::vector<unsigned char> buffer(kBlockSize);
    uint32_t crc = 0xFFFFFFFFu;
    // A short read ends the loop. ferror tells a read failure from end of file, so an empty file
    // returns the start value 0xFFFFFFFF.
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        for (std::size_t k = 0; k < got; ++k)
            crc = kTable[(crc ^ buffer[k]) & 0xFF] ^ (crc >> 8);
        if (got < buffer.size()) {
            if (std::ferror(file.get()))
                throw CrcError(failure);
            break;
        }
    }
    return crc;
}

}  // namespace gridwise
