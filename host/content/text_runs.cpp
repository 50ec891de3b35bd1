/*
 * Groups glyphs into text runs and measures each run's box. RunBuilder::add tests each glyph
 * against the open run with continues(). It either extends that run or closes it and starts a new
 * one from the glyph. close() projects the run's end onto its baseline and stores a TextRun whose
 * quad comes from runQuad. take() closes any open run and hands back every finished run. All
 * geometry uses dot and cross products with the run's unit baseline direction.
 */
#include "text_runs.h"

#include <cmath>

namespace pdfhost {
namespace {

constexpr double kSameLine = 0.25;  // of the text size: baseline tolerance
constexpr double kWordGap = 0.2;    // of the text size: the largest gap inside a run
constexpr double kSameDirection = 0.999;

double dot(Point a, Point b) { return a.h * b.h + a.v * b.v; }
double cross(Point a, Point b) { return a.h * b.v - a.v * b.h; }
Point minus(Point a, Point b) { return {a.h - b.h, a.v - b.v}; }

}  // namespace

void appendUtf8(std::string& out, unsigned codePoint) {
    // Code points below 0x20, including 0 and line breaks, become a space, so a run's text holds
    // no control characters.
    if (codePoint < 0x20) codePoint = ' ';
    // Surrogates and values above U+10FFFF become U+FFFD, so the four-byte branch never sees more
    // than 21 bits.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

Quad runQuad(Point start, Point end, Point direction, double size) {
    // `up` is the direction turned a quarter turn counterclockwise; with y growing upward,
    // direction (1,0) gives up (0,1).
    const Point up{-direction.v, direction.h};
    auto shifted = [&](Point p, double amount) { return Point{p.h + up.h * amount, p.v + up.v * amount}; };
    // The corners come in the order tl, tr, bl, br. For example, start (0,0), end (10,0),
    // direction (1,0) and size 12 give (0,9), (10,9), (0,-3) and (10,-3).
    return {shifted(start, 0.75 * size), shifted(end, 0.75 * size), shifted(start, -0.25 * size),
            shifted(end, -0.25 * size)};
}

bool RunBuilder::continues(const Glyph& glyph) const {
    if (!open_) return false;
    const OpenRun& run = current_;
    // For unit vectors, a dot product of at least 0.999 keeps the two directions within about 2.6
    // degrees of each other.
    if (dot(glyph.direction, run.direction) < kSameDirection) return false;
    const double limit = kWordGap * run.size;
    // The cross product is the origin's distance across the run's baseline through `start`; with
    // size 10 it may be up to 2.5.
    const bool sameLine = std::abs(cross(run.direction, minus(glyph.origin, run.start))) <= kSameLine * run.size;
    // `gap` is negative when the glyph starts inside the run, so any overlap passes. `step` lets a
    // glyph move back by at most `limit` from the previous origin. With size 10 the limit is 2: a
    // glyph starting 3 past the end opens a new run.
    const double gap = dot(run.direction, minus(glyph.origin, run.end));
    const double step = dot(run.direction, minus(glyph.origin, run.lastOrigin));
    return sameLine && gap <= limit && step >= -limit;
}

void RunBuilder::add(const Glyph& glyph) {
    OpenRun& run = current_;
    if (continues(glyph)) {
        // The end only ever moves forward, so a shorter or backward glyph never shrinks the run.
        if (dot(run.direction, minus(glyph.end, run.end)) > 0) run.end = glyph.end;
        run.lastOrigin = glyph.origin;
    } else {
        close();
        run.start = run.lastOrigin = glyph.origin;
        // A glyph whose end lies behind its origin starts its run at zero length instead of a
        // negative one.
        run.end = dot(glyph.direction, minus(glyph.end, glyph.origin)) < 0 ? glyph.origin : glyph.end;
        run.direction = glyph.direction;
        run.size = glyph.size;
        run.text.clear();
        run.matrix = glyph.textMatrix;
        open_ = true;
    }
    // The text is appended whether the glyph extended the run or opened it.
    for (int i = 0; i < glyph.unicodeLength; ++i) appendUtf8(run.text, glyph.unicode[i]);
}

void RunBuilder::close() {
    if (!open_) return;
    OpenRun& run = current_;
    // The run ends where its furthest glyph ends, measured along its own baseline.
    const double length = dot(run.direction, minus(run.end, run.start));
    // The end is projected onto the baseline through `start`, so a glyph slightly off the line
    // does not tilt the quad.
    const Point end{run.start.h + run.direction.h * length, run.start.v + run.direction.v * length};
    // The text is moved out here; add() clears it before the next run reuses it.
    runs_.push_back({std::move(run.text), runQuad(run.start, end, run.direction, run.size), run.matrix});
    open_ = false;
}

std::vector<TextRun> RunBuilder::take() {
    close();
    std::vector<TextRun> runs;
    // Swapping leaves runs_ empty, so the builder starts over.
    runs.swap(runs_);
    return runs;
}

}  // namespace pdfhost
