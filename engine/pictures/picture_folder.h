#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

// The folder of a document's page pictures: its text file's path without
// the extension, followed by "-tables".
std::string PicturesFolder(const std::string& textPath);

// "page-0001.png" for the first page: the page number with at least four
// digits.
std::string PictureFileName(int32_t pageIndex);

// Makes the folder when it is missing and removes the page pictures an
// earlier run left in it (the files named page-<digits>.png); every other
// file stays. False with the reason when the folder cannot be made or a
// picture cannot be removed.
bool PreparePicturesFolder(const std::string& folder, std::string& reason);

// Draws the analysed page (DrawPagePicture, with what the white-space
// search weighed when given) and writes its picture into the folder, named
// by the page's position in the document. False with the reason when the
// file cannot be written.
bool WritePagePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables, int32_t pageIndex,
                      const std::string& folder, std::string& reason, const WhitespaceFindings* whitespace = nullptr);

}  // namespace gridwise
