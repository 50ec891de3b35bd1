#pragma once

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "table_types.h"

namespace gridwise::test {

struct Box {
    int32_t x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// A page as the record intake leaves it: it owns its paths, texts and the
// tables detection hangs on it, and frees them all.
class TestPage {
public:
    TestPage();
    ~TestPage();
    TestPage(const TestPage&) = delete;
    TestPage& operator=(const TestPage&) = delete;

    // A path with paint 1 (stroked), or with the paint given.
    void AddPath(Box box, int32_t paint = 1);
    TextRecord* AddText(const std::string& text, Box box);
    // Lays out text drawn as fixed-pitch lines, 5 points a character and
    // 12 points a line from `top` (runs 10 high): two or more blanks
    // separate runs. A line of only '-' and blanks is a rule (a path 1
    // point thick) between the lines around it; it takes no line. An empty
    // line leaves a line free.
    void LayOut(const std::vector<std::string>& drawing, int32_t top = 100);

    PageRecord& Record() { return page_; }
    std::vector<TextRecord*>& Texts() { return texts_.items; }
    std::vector<PathRecord*>& Paths() { return paths_.items; }
    std::vector<Table*>& Tables() { return tables_.items; }

private:
    // A letter-size page box as the host gives it: y upward, top 792.
    PageRecord page_{0, 0, 792, 612, 0, nullptr, nullptr, nullptr, nullptr};
    GwTextList texts_;
    GwPathList paths_;
    GwImageList images_;
    GwTableList tables_;
    std::deque<std::string> strings_;
    std::vector<std::unique_ptr<TextRecord>> textRecords_;
    std::vector<std::unique_ptr<PathRecord>> pathRecords_;
};

// Lines one point thick: a vertical at x from top to bottom, a horizontal
// at y from left to right.
Box V(int32_t x, int32_t top, int32_t bottom);
Box H(int32_t y, int32_t left, int32_t right);

Box BoxOf(const RulingLine& line);
Box BoxOf(const Cell& cell);
std::vector<Box> Boxes(const std::vector<RulingLine*>& lines);
std::vector<Box> Boxes(const std::vector<Cell*>& cells);
// Frees lines made by the line stages and empties the list.
void FreeLines(std::vector<RulingLine*>& lines);

}  // namespace gridwise::test
