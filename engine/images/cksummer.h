#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gridwise {

// The file could not be opened or read.
class CrcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checksum of a file's whole content: the reflected CRC-32 register
// (polynomial 0xEDB88320, start 0xFFFFFFFF) with table entry 0 set to
// 0x01235201 and no final complement. Image keys depend on these exact
// values, so they must not be "corrected" to the standard CRC-32.
// Throws CrcError ("Error while getting CRC32\rFile: <name>").
uint32_t GetFileCRC32(const std::string& fileName);

}  // namespace gridwise
