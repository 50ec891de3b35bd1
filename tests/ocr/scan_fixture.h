#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "grey_image.h"
#include "test_scan.h"

// Pages of the test writer rendered as scans, for the tests of the scan reader.
namespace ocr_test {

namespace fs = std::filesystem;

inline pdfhost::ocr::GreyImage greyImage(const gridwise::testpdf::ScanPicture& picture) {
    pdfhost::ocr::GreyImage image(picture.width, picture.height);
    image.pixels.assign(picture.grey.begin(), picture.grey.end());
    return image;
}

class ScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("gridwise-ocr-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The first page of `document` rendered at `dpi` and spoiled by `flaws`.
    pdfhost::ocr::GreyImage scanOf(const gridwise::testpdf::Document& document, int dpi,
                                   const gridwise::testpdf::ScanFlaws& flaws = {}) {
        const std::string path = (folder_ / "page.pdf").string();
        document.save(path);
        return greyImage(gridwise::testpdf::spoiled(gridwise::testpdf::renderPage(path, 0, dpi), flaws));
    }

    fs::path folder_;
};

}  // namespace ocr_test
