#include "page_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid_cells.h"
#include "open_sides.h"
#include "whitespace_findings.h"

namespace gridwise {

namespace {

const QColor kPathColour(128, 128, 128);
const QColor kVerticalColour(214, 39, 40, 150);
const QColor kHorizontalColour(31, 119, 180, 150);
const QColor kFreeTextColour(128, 128, 128);
const QColor kWordColour(30, 30, 30);
// The white-space search's marks, in hues no table takes.
const QColor kHintColour(200, 0, 200);
const QColor kAreaColour(60, 60, 200);
const QColor kCorridorColour(240, 180, 0, 90);
const QColor kRejectedColour(220, 20, 80);
constexpr int kRejectedFillAlpha = 45;
// How strongly a text run's box is tinted: faint, so that lines stay visible.
constexpr int kTextFillAlpha = 60;
// Thinnest ruling line, in pixels: a hairline rule still shows.
constexpr double kRuleMinWidth = 3;
// Cells are drawn this far inside their box, so that neighbouring cells,
// and a cell that spans several, show as boxes of their own.
constexpr double kCellInset = 4;
constexpr double kNodeRadius = 2.5;
// Texts lower than this many pixels get their box but no words.
constexpr double kSmallestWords = 4;

const std::array<QColor, 8> kTableColours = {
    QColor(44, 160, 44),   QColor(148, 103, 189), QColor(255, 127, 14), QColor(23, 190, 207),
    QColor(140, 86, 75),   QColor(227, 119, 194), QColor(188, 189, 34), QColor(0, 110, 110),
};

enum class Axis { kVertical, kHorizontal };

// Maps page points (x as the host measures it, y down from the box top)
// to pixels.
struct PictureFrame {
    double left = 0;
    double scale = 1;

    QPointF At(double x, double y) const { return {(x - left) * scale, y * scale}; }
    QRectF Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        return QRectF(At(x1, y1), At(x2, y2)).normalized();
    }
};

// The page box scaled so that its longer side is kPictureLongSide pixels;
// an empty box (a page that could not be read) counts as one point square.
PictureFrame FrameOf(const PageRecord& page, QSize& size)
{
    const double width = std::max(std::abs(double(page.boxRight) - page.boxLeft), 1.0);
    const double height = std::max(std::abs(double(page.boxTop) - page.boxBottom), 1.0);
    PictureFrame frame;
    frame.left = std::min(page.boxLeft, page.boxRight);
    frame.scale = kPictureLongSide / std::max(width, height);
    size = QSize(std::max(1, int(std::lround(width * frame.scale))),
                 std::max(1, int(std::lround(height * frame.scale))));
    return frame;
}

bool CanDrawWords()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// A table the page walk passes: one with cells.
struct NumberedTable {
    const Table* table;
    int number;    // 1, 2, ... in walk order
    bool written;  // as rows; otherwise its texts went out as free text
    QColor colour;
};

std::vector<NumberedTable> NumberedTables(const PageRecord& page, const std::vector<const Table*>& writtenTables)
{
    std::vector<NumberedTable> tables;
    for (const Table* table : page.tables->items) {
        if (table->cells.empty())
            continue;
        const int number = int(tables.size()) + 1;
        const bool written = std::find(writtenTables.begin(), writtenTables.end(), table) != writtenTables.end();
        tables.push_back({table, number, written, TableColour(number)});
    }
    return tables;
}

// For each text in a cell of a table written as rows, the first such table.
std::unordered_map<const TextRecord*, const NumberedTable*> TextTables(const std::vector<NumberedTable>& tables)
{
    std::unordered_map<const TextRecord*, const NumberedTable*> holders;
    for (const NumberedTable& table : tables)
        if (table.written)
            for (const Cell* cell : table.table->cells)
                for (const TextRecord* text : cell->texts)
                    holders.emplace(text, &table);
    return holders;
}

void DrawPathRecord(QPainter& painter, const PictureFrame& frame, const PathRecord& path)
{
    QPen pen(kPathColour, 1, path.paint == 0 ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.Box(path.x1, path.y1, path.x2, path.y2));
}

// A stroke along the middle of the box, as thick as the box is across.
void DrawBar(QPainter& painter, const QRectF& box, Axis axis, const QColor& colour, Qt::PenStyle style)
{
    const bool vertical = axis == Axis::kVertical;
    const double across = std::max(vertical ? box.width() : box.height(), kRuleMinWidth);
    painter.setPen(QPen(colour, across, style, Qt::FlatCap));
    const QPointF middle = box.center();
    painter.drawLine(vertical ? QLineF(middle.x(), box.top(), middle.x(), box.bottom())
                              : QLineF(box.left(), middle.y(), box.right(), middle.y()));
}

// A ruling line as a bar; a side added to a table with open sides is
// dashed.
void DrawRulingLine(QPainter& painter, const PictureFrame& frame, const RulingLine& line, Axis axis)
{
    DrawBar(painter, frame.Box(line.x1, line.y1, line.x2, line.y2), axis,
            axis == Axis::kVertical ? kVerticalColour : kHorizontalColour,
            line.addedSide ? Qt::DashLine : Qt::SolidLine);
}

// A hint of the white-space search as a bar along its longer side.
void DrawHint(QPainter& painter, const PictureFrame& frame, const Hint& hint)
{
    const QRectF box = frame.Box(hint.x1, hint.y1, hint.x2, hint.y2);
    DrawBar(painter, box, box.height() > box.width() ? Axis::kVertical : Axis::kHorizontal, kHintColour,
            Qt::SolidLine);
}

// The area of a block of the white-space search: a table's outlined and
// dashed, that of a block that is not a table tinted.
void DrawBlockArea(QPainter& painter, const PictureFrame& frame, const Rect& area, Rejection rejection)
{
    const bool table = rejection == Rejection::kNone;
    const QColor& colour = table ? kAreaColour : kRejectedColour;
    painter.setPen(QPen(colour, 1.5, table ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(table ? QBrush(Qt::NoBrush) : QBrush(WithAlpha(colour, kRejectedFillAlpha)));
    painter.drawRect(frame.Box(area.x1, area.y1, area.x2, area.y2));
}

// A corridor as a band down its block's area.
void DrawCorridor(QPainter& painter, const PictureFrame& frame, const Corridor& corridor, const Rect& area)
{
    painter.fillRect(frame.Box(corridor.x1, area.y1, corridor.x2, area.y2), kCorridorColour);
}

// A cell of a table whose rows were not written is dashed.
void DrawCell(QPainter& painter, const PictureFrame& frame, const Cell& cell, const QColor& colour, bool written)
{
    QRectF box = frame.Box(cell.x1, cell.y1, cell.x2, cell.y2);
    if (box.width() > 3 * kCellInset && box.height() > 3 * kCellInset)
        box.adjust(kCellInset, kCellInset, -kCellInset, -kCellInset);
    painter.setPen(QPen(colour, 1, written ? Qt::SolidLine : Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

void DrawGridNode(QPainter& painter, const PictureFrame& frame, const GridNode& node, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(frame.At(node.x, node.y), kNodeRadius, kNodeRadius);
}

enum class TabSide { kLeftOfCorner, kRightOfCorner };
enum class TabEdge { kTopAtCorner, kBottomAtCorner };

// The label in white on a tab of the colour whose top (or bottom) edge
// starts or ends at the corner.
void DrawTab(QPainter& painter, const QPointF& corner, TabSide side, const QString& label, const QColor& colour,
             TabEdge edge = TabEdge::kTopAtCorner)
{
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(label) + 6, metrics.height());
    const double left = side == TabSide::kLeftOfCorner ? std::max(0.0, corner.x() - size.width()) : corner.x();
    const double top = edge == TabEdge::kTopAtCorner ? corner.y() : std::max(0.0, corner.y() - size.height());
    const QRectF tab(QPointF(left, top), size);
    painter.fillRect(tab, colour);
    painter.setPen(Qt::white);
    painter.drawText(tab, Qt::AlignCenter, label);
}

// The table's number in a tab of its colour, left of its top-left corner;
// a table whose rows were not written says so.
void DrawTableNumber(QPainter& painter, const PictureFrame& frame, const NumberedTable& numbered)
{
    const QString label = QString::number(numbered.number) + (numbered.written ? "" : " not written");
    DrawTab(painter, frame.At(numbered.table->x1, numbered.table->y1), TabSide::kLeftOfCorner, label,
            numbered.colour);
}

// Why a block is not a table, in a tab standing on its top-left corner, so
// that the block's first line stays in view.
void DrawRejection(QPainter& painter, const PictureFrame& frame, const WhitespaceBlock& block)
{
    const std::string_view reason = RejectionReason(block.rejection);
    DrawTab(painter, frame.At(block.area.x1, block.area.y1), TabSide::kRightOfCorner,
            "not a table: " + QString::fromUtf8(reason.data(), int(reason.size())), kRejectedColour,
            TabEdge::kBottomAtCorner);
}

// The run's words in the box, the font as high as most of the box and
// squeezed to its width when the font runs wider than the PDF's did.
void DrawWords(QPainter& painter, const QRectF& box, const char* text)
{
    if (!text || box.height() < kSmallestWords || box.width() < 1)
        return;
    const QString words = QString::fromUtf8(text);
    QFont font = painter.font();
    font.setBold(false);
    font.setPixelSize(std::max(1, int(box.height() * 0.8)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(words);
    const double squeeze = advance > box.width() ? box.width() / advance : 1.0;
    painter.save();
    painter.translate(box.left(), box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent());
    painter.scale(squeeze, 1);
    painter.setPen(kWordColour);
    painter.drawText(QPointF(0, 0), words);
    painter.restore();
}

void DrawTextRun(QPainter& painter, const PictureFrame& frame, const TextRecord& text, const QColor& colour,
                 bool words)
{
    const QRectF box = frame.Box(text.x1, text.y1, text.x2, text.y2);
    painter.fillRect(box, WithAlpha(colour, kTextFillAlpha));
    if (words)
        DrawWords(painter, box, text.text);
}

// Layer: every path record as received, before it became ruling lines.
void DrawPaths(QPainter& painter, const PictureFrame& frame, const PageRecord& page)
{
    for (const PathRecord* path : page.paths->items)
        DrawPathRecord(painter, frame, *path);
}

// Layer: every text run, tinted with the colour of the table whose rows
// hold it, or grey as free text.
void DrawTexts(QPainter& painter, const PictureFrame& frame, const PageRecord& page,
               const std::vector<NumberedTable>& tables, bool words)
{
    const auto holders = TextTables(tables);
    for (const TextRecord* text : page.texts->items) {
        const auto found = holders.find(text);
        DrawTextRun(painter, frame, *text, found == holders.end() ? kFreeTextColour : found->second->colour, words);
    }
}

// Layer: the joined ruling lines; every one belongs to some table, with
// cells or without.
void DrawRulingLines(QPainter& painter, const PictureFrame& frame, const PageRecord& page)
{
    for (const Table* table : page.tables->items) {
        for (const RulingLine* line : table->verticals)
            DrawRulingLine(painter, frame, *line, Axis::kVertical);
        for (const RulingLine* line : table->horizontals)
            DrawRulingLine(painter, frame, *line, Axis::kHorizontal);
    }
}

// Layer: the cells of each table with cells, in the table's colour.
void DrawCells(QPainter& painter, const PictureFrame& frame, const std::vector<NumberedTable>& tables)
{
    for (const NumberedTable& table : tables)
        for (const Cell* cell : table.table->cells)
            DrawCell(painter, frame, *cell, table.colour, table.written);
}

// Layer: each table's grid nodes and number, over its ruling lines.
void DrawTableMarks(QPainter& painter, const PictureFrame& frame, const std::vector<NumberedTable>& tables,
                    bool words)
{
    for (const NumberedTable& table : tables) {
        std::vector<GridNode> nodes;
        if (FindNodes(*table.table, kGridNodeBudget, nodes)) {
            for (const GridNode& node : nodes)
                DrawGridNode(painter, frame, node, table.colour);
        }
        if (words)
            DrawTableNumber(painter, frame, table);
    }
}

// Layer: the areas and corridors of the blocks the white-space search
// weighed, under the texts they hold.
void DrawWhitespaceAreas(QPainter& painter, const PictureFrame& frame, const WhitespaceFindings& whitespace)
{
    for (const WhitespaceBlock& block : whitespace.blocks) {
        DrawBlockArea(painter, frame, block.area, block.rejection);
        for (const Corridor& corridor : block.corridors)
            DrawCorridor(painter, frame, corridor, block.area);
    }
}

// Layer: the white-space search's hints and why each block that is not a
// table is not one, over everything else.
void DrawWhitespaceMarks(QPainter& painter, const PictureFrame& frame, const WhitespaceFindings& whitespace,
                         bool words)
{
    for (const Hint& hint : whitespace.hints.horizontals)
        DrawHint(painter, frame, hint);
    for (const Hint& hint : whitespace.hints.verticals)
        DrawHint(painter, frame, hint);
    if (!words)
        return;
    for (const WhitespaceBlock& block : whitespace.blocks)
        if (block.rejection != Rejection::kNone)
            DrawRejection(painter, frame, block);
}

// The legend's samples, each drawn in a box of pixels by the function that
// draws the real thing.
const PictureFrame kPixels;

void PathSample(QPainter& painter, const QRect& r, int32_t paint)
{
    DrawPathRecord(painter, kPixels, PathRecord{0, r.left(), r.top() + 3, r.right(), r.bottom() - 3, paint, 0, 0});
}

void TextSample(QPainter& painter, const QRect& r, const QColor& colour)
{
    DrawTextRun(painter, kPixels, TextRecord{nullptr, r.left(), r.top() + 3, r.right(), r.bottom() - 3, 0, 0, 0, 0, 0, {}},
                colour, false);
}

Rect AreaOf(const QRect& r)
{
    return Rect{r.left(), r.top(), r.right(), r.bottom()};
}

struct LegendEntry {
    const char* label;
    void (*sample)(QPainter&, const QRect&);
};

// The entries for what every picture may show.
const LegendEntry kLegend[] = {
    {"path", [](QPainter& p, const QRect& r) { PathSample(p, r, 1); }},
    {"path, paint 0", [](QPainter& p, const QRect& r) { PathSample(p, r, 0); }},
    {"vertical ruling line",
     [](QPainter& p, const QRect& r) {
         const int32_t x = r.center().x();
         DrawRulingLine(p, kPixels, RulingLine{x, r.top(), x, r.bottom()}, Axis::kVertical);
     }},
    {"horizontal ruling line",
     [](QPainter& p, const QRect& r) {
         const int32_t y = r.center().y();
         DrawRulingLine(p, kPixels, RulingLine{r.left(), y, r.right(), y}, Axis::kHorizontal);
     }},
    {"table 1, 2, ...: cell, grid node",
     [](QPainter& p, const QRect& r) {
         DrawCell(p, kPixels, Cell{r.left(), r.top(), r.right(), r.bottom(), {}}, TableColour(1), true);
         DrawGridNode(p, kPixels, GridNode{r.left(), r.top(), 0, 0}, TableColour(1));
     }},
    {"cell of a table not written as rows",
     [](QPainter& p, const QRect& r) {
         DrawCell(p, kPixels, Cell{r.left(), r.top(), r.right(), r.bottom(), {}}, TableColour(1), false);
     }},
    {"text in a row of table 1", [](QPainter& p, const QRect& r) { TextSample(p, r, TableColour(1)); }},
    {"free text", [](QPainter& p, const QRect& r) { TextSample(p, r, kFreeTextColour); }},
};

// Shown when a table of the page was given a side because its rules stop
// short.
const LegendEntry kAddedSideEntry = {"side added to an open table", [](QPainter& p, const QRect& r) {
                                         const int32_t x = r.center().x();
                                         DrawRulingLine(p, kPixels, RulingLine{x, r.top(), x, r.bottom(), true},
                                                        Axis::kVertical);
                                     }};

bool HasAddedSide(const PageRecord& page)
{
    return std::any_of(page.tables->items.begin(), page.tables->items.end(),
                       [](const Table* table) { return HasAddedSide(*table); });
}

// The entries for the white-space search's marks, each shown when the
// picture has such a mark.
struct WhitespaceLegendEntry {
    LegendEntry entry;
    bool (*shown)(const WhitespaceFindings&);
};

bool HasTableBlock(const WhitespaceFindings& whitespace)
{
    return std::any_of(whitespace.blocks.begin(), whitespace.blocks.end(),
                       [](const WhitespaceBlock& block) { return block.rejection == Rejection::kNone; });
}

bool HasRejectedBlock(const WhitespaceFindings& whitespace)
{
    return std::any_of(whitespace.blocks.begin(), whitespace.blocks.end(),
                       [](const WhitespaceBlock& block) { return block.rejection != Rejection::kNone; });
}

const WhitespaceLegendEntry kWhitespaceLegend[] = {
    {{"white-space hint",
      [](QPainter& p, const QRect& r) {
          const int32_t y = r.center().y();
          DrawHint(p, kPixels, Hint{r.left(), y - 1, r.right(), y + 1});
      }},
     [](const WhitespaceFindings& w) { return !w.hints.horizontals.empty() || !w.hints.verticals.empty(); }},
    {{"white-space table's area",
      [](QPainter& p, const QRect& r) { DrawBlockArea(p, kPixels, AreaOf(r), Rejection::kNone); }},
     HasTableBlock},
    {{"corridor",
      [](QPainter& p, const QRect& r) {
          DrawCorridor(p, kPixels, Corridor{r.left() + 6, r.right() - 6}, AreaOf(r));
      }},
     [](const WhitespaceFindings& w) { return !w.blocks.empty(); }},
    {{"block that is not a table, and why",
      [](QPainter& p, const QRect& r) { DrawBlockArea(p, kPixels, AreaOf(r), Rejection::kProse); }},
     HasRejectedBlock},
};

// The entries for what this picture may show.
std::vector<const LegendEntry*> LegendOf(const PageRecord& page, const WhitespaceFindings* whitespace)
{
    std::vector<const LegendEntry*> entries;
    for (const LegendEntry& entry : kLegend)
        entries.push_back(&entry);
    if (HasAddedSide(page))
        entries.push_back(&kAddedSideEntry);
    if (whitespace)
        for (const WhitespaceLegendEntry& entry : kWhitespaceLegend)
            if (entry.shown(*whitespace))
                entries.push_back(&entry.entry);
    return entries;
}

constexpr int kLegendRow = 18;
constexpr int kLegendSample = 26;
constexpr int kLegendGap = 16;

QFont LegendFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// Where each legend entry starts in a band `width` pixels wide, the entries
// flowing left to right and on to a new row when a row is full.
std::vector<QPoint> LayOutLegend(const std::vector<const LegendEntry*>& entries, int width)
{
    const QFontMetrics metrics(LegendFont());
    std::vector<QPoint> places;
    QPoint next(kLegendGap / 2, 4);
    for (const LegendEntry* entry : entries) {
        const int entryWidth = kLegendSample + 6 + metrics.horizontalAdvance(entry->label);
        if (next.x() > kLegendGap / 2 && next.x() + entryWidth > width)
            next = QPoint(kLegendGap / 2, next.y() + kLegendRow);
        places.push_back(next);
        next.rx() += entryWidth + kLegendGap;
    }
    return places;
}

int LegendHeight(const std::vector<QPoint>& places)
{
    return places.back().y() + kLegendRow + 4;
}

// Layer: what each mark means, in a band below the page, where it hides
// nothing of the page.
void DrawLegend(QPainter& painter, const std::vector<const LegendEntry*>& entries, const std::vector<QPoint>& places,
                int top, int width)
{
    painter.fillRect(QRect(0, top, width, LegendHeight(places)), QColor(245, 245, 245));
    painter.setFont(LegendFont());
    for (std::size_t k = 0; k < places.size(); ++k) {
        const QPoint at = places[k] + QPoint(0, top);
        entries[k]->sample(painter, QRect(at.x(), at.y() + 3, kLegendSample, kLegendRow - 6));
        painter.setPen(kWordColour);
        painter.drawText(QRect(at.x() + kLegendSample + 6, at.y(), width, kLegendRow), Qt::AlignVCenter,
                         entries[k]->label);
    }
}

}  // namespace

QColor TableColour(int number)
{
    return kTableColours[std::size_t(std::max(number - 1, 0)) % kTableColours.size()];
}

QImage DrawPagePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables,
                       const WhitespaceFindings* whitespace)
{
    QSize size;
    const PictureFrame frame = FrameOf(page, size);
    const bool words = CanDrawWords();
    const std::vector<const LegendEntry*> entries = LegendOf(page, whitespace);
    const std::vector<QPoint> legend = words ? LayOutLegend(entries, size.width()) : std::vector<QPoint>{};
    QImage picture(size.width(), size.height() + (words ? LegendHeight(legend) : 0), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const std::vector<NumberedTable> tables = NumberedTables(page, writtenTables);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (whitespace)
        DrawWhitespaceAreas(painter, frame, *whitespace);
    DrawTexts(painter, frame, page, tables, words);
    DrawPaths(painter, frame, page);
    DrawCells(painter, frame, tables);
    DrawRulingLines(painter, frame, page);
    DrawTableMarks(painter, frame, tables, words);
    if (whitespace)
        DrawWhitespaceMarks(painter, frame, *whitespace, words);
    if (words)
        DrawLegend(painter, entries, legend, size.height(), size.width());
    return picture;
}

}  // namespace gridwise
