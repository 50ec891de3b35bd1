/*
 * Builds page records for tests without a host. TestPage owns its path and text records and their
 * strings, and points the PageRecord's lists at its own members, so detection reads and writes
 * them directly. Tables that detection hangs on the page are released in the destructor. LayOut
 * turns a fixed-pitch drawing into runs and rules. The free helpers make one-point lines and turn
 * lines and cells into Boxes that tests can compare.
 */
#include "test_page.h"

#include "detect_tables.h"

namespace gridwise::test {

TestPage::TestPage()
{
    // The record stores the addresses of these members, which is why TestPage cannot be copied.
    page_.texts = &texts_;
    page_.paths = &paths_;
    page_.images = &images_;
    page_.tables = &tables_;
}

TestPage::~TestPage()
{
    // Only the tables are released here. Texts and paths are freed by the unique_ptr vectors.
    ReleaseTables(tables_.items);
}

void TestPage::AddPath(Box box, int32_t paint)
{
    auto path = std::make_unique<PathRecord>();
    *path = PathRecord{0, box.x1, box.y1, box.x2, box.y2, paint, 0, 0};
    paths_.items.push_back(path.get());
    pathRecords_.push_back(std::move(path));
}

TextRecord* TestPage::AddText(const std::string& text, Box box)
{
    auto record = std::make_unique<TextRecord>();
    // strings_ is a deque, so adding a string never moves earlier ones and each record's text
    // pointer stays valid.
    record->text = strings_.emplace_back(text).data();
    record->x1 = box.x1;
    record->y1 = box.y1;
    record->x2 = box.x2;
    record->y2 = box.y2;
    texts_.items.push_back(record.get());
    textRecords_.push_back(std::move(record));
    return texts_.items.back();
}

void TestPage::LayOut(const std::vector<std::string>& drawing, int32_t top)
{
    constexpr int32_t kPitch = 5, kLine = 12, kHeight = 10;
    int32_t y = top;
    for (const std::string& line : drawing) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) {
            y += kLine;
            continue;
        }
        // A line of only dashes and blanks becomes a rule one point high just above y, from the
        // first dash to one past the last, and does not advance y. For example, "  ---" gives x 10
        // to 25.
        if (line.find_first_not_of("- ") == std::string::npos) {
            const std::size_t end = line.find_last_of('-') + 1;
            AddPath({int32_t(start) * kPitch, y - 1, int32_t(end) * kPitch, y});
            continue;
        }
        for (std::size_t at = start; at != std::string::npos;) {
            // A run ends at the next double blank or at the end of the line. Its box is 5 points
            // per character: "ab  cd" gives "ab" at 0 to 10 and "cd" at 20 to 30.
            std::size_t end = line.find("  ", at);
            if (end == std::string::npos)
                end = line.size();
            const int32_t x1 = int32_t(at) * kPitch;
            AddText(line.substr(at, end - at), {x1, y, x1 + int32_t(end - at) * kPitch, y + kHeight});
            // The next run starts at the first non-blank after the gap. npos ends the line.
            at = line.find_first_not_of(' ', end);
        }
        y += kLine;
    }
}

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.x1 << ", " << box.y1 << ", " << box.x2 << ", " << box.y2 << ")";
}

Box V(int32_t x, int32_t top, int32_t bottom)
{
    // One point wide, from top to bottom.
    return {x, top, x + 1, bottom};
}

Box H(int32_t y, int32_t left, int32_t right)
{
    // One point high, from left to right.
    return {left, y, right, y + 1};
}

Box BoxOf(const RulingLine& line)
{
    return {line.x1, line.y1, line.x2, line.y2};
}

Box BoxOf(const Cell& cell)
{
    return {cell.x1, cell.y1, cell.x2, cell.y2};
}

std::vector<Box> Boxes(const std::vector<RulingLine*>& lines)
{
    std::vector<Box> boxes;
    for (const RulingLine* line : lines)
        boxes.push_back(BoxOf(*line));
    return boxes;
}

std::vector<Box> Boxes(const std::vector<Cell*>& cells)
{
    std::vector<Box> boxes;
    for (const Cell* cell : cells)
        boxes.push_back(BoxOf(*cell));
    return boxes;
}

// Only for lines allocated with new. It deletes each line and then clears the list so no dangling
// pointers remain.
void FreeLines(std::vector<RulingLine*>& lines)
{
    for (RulingLine* line : lines)
        delete line;
    lines.clear();
}

}  // namespace gridwise::test
