#pragma once

#include <string>

#include "documents.h"

// The page tally of each document an unattended run closes, for the program
// that runs the host: one record per document, "TEXT READ SCANNED PATH"
// ended by a NUL (a path may hold any other byte), where TEXT counts the
// pages with text, READ those whose text was read from pixels, and SCANNED
// lists the scanned pages left unread, 1-based, joined by ",", or is "-".
namespace pdfhost {

std::string pageNoteRecord(const std::string& path, const PageTextTally& tally);

// Appends the record to `file` in one write; a file that cannot be written
// is reported on standard error once.
void appendPageNote(const std::string& file, const std::string& record);

}  // namespace pdfhost
