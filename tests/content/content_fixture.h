#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "page_content.h"
#include "test_pdf.h"

// Helpers shared by the content-model tests: a folder for the PDFs a test
// writes, and elements reduced to what the plug-in hands on (kind, paint,
// text, and the box in whole points measured down from the page box's top).
namespace content_test {

namespace fs = std::filesystem;

// Halves round up, as the plug-in rounds its fixed-point values.
inline int roundPoint(double value) { return static_cast<int>(std::floor(value + 0.5)); }

struct PointBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PointBox&) const = default;
};

inline PointBox recordBox(const pdfhost::Rect& pageBox, const pdfhost::Rect& box) {
    return {roundPoint(box.left), roundPoint(pageBox.top - box.top), roundPoint(box.right),
            roundPoint(pageBox.top - box.bottom)};
}

inline PointBox recordBox(const pdfhost::Rect& pageBox, const pdfhost::Quad& quad) {
    return {roundPoint(quad.tl.h), roundPoint(pageBox.top - quad.tl.v), roundPoint(quad.br.h),
            roundPoint(pageBox.top - quad.br.v)};
}

// One element or one run as the plug-in sees it. A text element is listed
// as one entry per run, with the run's text and quadrilateral.
struct Seen {
    int kind = 0;
    int paint = 0;
    std::string text;
    PointBox box;
    bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{kind " << seen.kind << ", paint " << seen.paint << ", \"" << seen.text << "\", " << seen.box.x1
               << " " << seen.box.y1 << " " << seen.box.x2 << " " << seen.box.y2 << "}";
}

inline std::vector<Seen> seen(const pdfhost::PageContent& page) {
    std::vector<Seen> all;
    for (const pdfhost::Element& element : page.elements) {
        if (element.kind != pdfhost::kTextElement) {
            all.push_back({element.kind, element.paint, "", recordBox(page.box, element.box)});
            continue;
        }
        for (const pdfhost::TextRun& run : element.runs)
            all.push_back({element.kind, 0, run.text, recordBox(page.box, run.quad)});
    }
    return all;
}

inline std::vector<std::string> runTexts(const pdfhost::PageContent& page) {
    std::vector<std::string> texts;
    for (const pdfhost::Element& element : page.elements)
        for (const pdfhost::TextRun& run : element.runs) texts.push_back(run.text);
    return texts;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("gridwise-content-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    std::unique_ptr<pdfhost::Document> open(const gridwise::testpdf::Document& pdf, const std::string& name = "t.pdf") {
        pdf.save(file(name));
        return pdfhost::Document::Open(file(name));
    }

    // The first page of a one-page document drawn by `content` on a 612 x 792 page.
    pdfhost::PageContent readContent(const std::string& content) {
        gridwise::testpdf::Document pdf;
        pdf.addPage().content = content;
        return open(pdf)->readPage(0);
    }

private:
    fs::path folder_;
};

}  // namespace content_test
