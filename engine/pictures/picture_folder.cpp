/*
 * Names the folder of a document's page pictures, clears it and writes one PNG per analysed page
 * into it. PreparePicturesFolder must run before a run's pictures are written: it removes the
 * pictures an earlier run left, recognising them by the name pattern PictureFileName produces.
 * WritePagePicture then encodes DrawPagePicture's image under that name. The two functions that
 * touch the disk report failure as false with a reason string.
 */
#include "picture_folder.h"

#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "page_picture.h"
#include "path_names.h"

namespace gridwise {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "page-";
constexpr std::string_view kSuffix = ".png";
constexpr int kPngQuality = 80;

// Whether the name is one PictureFileName gives.
bool IsPictureName(std::string_view name)
{
    // "page-.png" is 9 characters, exactly prefix plus suffix, so the <= test rejects it and at
    // least one digit is required.
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return false;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Any number of digits matches, so "page-7.png" is removed as well as "page-0007.png";
    // "page-12a.png" fails here.
    return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string PicturesFolder(const std::string& textPath)
{
    return StripExtension(textPath) + "-tables";
}

std::string PictureFileName(int32_t pageIndex)
{
    char name[32];
    // Index 0 gives "page-0001.png" and index 12344 gives "page-12345.png", since 4 is only a
    // minimum width; widening before the +1 keeps INT32_MAX from overflowing.
    std::snprintf(name, sizeof name, "page-%04lld.png", static_cast<long long>(pageIndex) + 1);
    return name;
}

bool PreparePicturesFolder(const std::string& folder, std::string& reason)
{
    std::error_code error;
    // The error_code overload reports failures instead of throwing, and an existing folder is not
    // an error.
    fs::create_directories(folder, error);
    // Names first, removal after: a folder is not changed while it is read.
    std::vector<fs::path> pictures;
    if (!error) {
        // A failure when opening or advancing the iterator ends the loop, skips every removal and
        // is reported below.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            // A directory whose name looks like a picture is kept.
            if (IsPictureName(entry->path().filename().string()) && !entry->is_directory(error))
                pictures.push_back(entry->path());
        }
    }
    // Removal stops at the first failure; files removed before it stay removed.
    for (std::size_t i = 0; !error && i < pictures.size(); ++i)
        fs::remove(pictures[i], error);
    if (error)
        reason = error.message();
    return !error;
}

bool WritePagePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables, int32_t pageIndex,
                      const std::string& folder, std::string& reason, const WhitespaceFindings* whitespace)
{
    // decodeName turns the local 8-bit path into a QString so non-ASCII paths keep their
    // characters; the format is given explicitly rather than taken from the extension.
    QImageWriter writer(QFile::decodeName((folder + "/" + PictureFileName(pageIndex)).c_str()), "png");
    // A light compression: files hardly larger than the default level's,
    // written in three quarters of the time.
    writer.setQuality(kPngQuality);
    if (writer.write(DrawPagePicture(page, writtenTables, whitespace)))
        return true;
    reason = writer.errorString().toStdString();
    return false;
}

}  // namespace gridwise
