#include "content_device.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <cmath>

namespace pdfhost {
namespace {

// The reach of one pixel at 72 dpi: painted boxes grow by it on every side,
// so rules that meet on the page still meet once rounded to whole points.
constexpr double kPaintReach = 0.5;
// A fill-only subpath wider and higher than this paints an area, not a rule.
constexpr double kAreaMinimum = 3.0;
constexpr double kAxisShare = 0.7;

Rect pointBounds(const Point* points, int count) {
    Rect box{points[0].h, points[0].v, points[0].h, points[0].v};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].h);
        box.right = std::max(box.right, points[i].h);
        box.bottom = std::min(box.bottom, points[i].v);
        box.top = std::max(box.top, points[i].v);
    }
    return box;
}

Rect united(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Rect grown(Rect box, double amount) {
    return {box.left - amount, box.top + amount, box.right + amount, box.bottom - amount};
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The device-space bounds of every subpath that has a segment.
std::vector<Rect> subpathBounds(const GfxState* state) {
    std::vector<Rect> bounds;
    const GfxPath* path = state->getPath();
    std::vector<Point> points;
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* subpath = path->getSubpath(i);
        if (subpath->getNumPoints() < 2) continue;
        points.resize(subpath->getNumPoints());
        for (int k = 0; k < subpath->getNumPoints(); ++k)
            state->transform(subpath->getX(k), subpath->getY(k), &points[k].h, &points[k].v);
        bounds.push_back(pointBounds(points.data(), subpath->getNumPoints()));
    }
    return bounds;
}

// A glyph whose origin lies outside the clip region's bounds is not painted
// (text running past a cell's clip into the next cell); the tolerance
// absorbs rounding in the numbers a producer writes.
bool insideClip(const GfxState* state, Point origin) {
    constexpr double kTolerance = 0.01;
    double xMin, yMin, xMax, yMax;
    state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
    return origin.h >= xMin - kTolerance && origin.h <= xMax + kTolerance && origin.v >= yMin - kTolerance &&
           origin.v <= yMax + kTolerance;
}

Point unit(double h, double v) {
    const double length = std::hypot(h, v);
    if (length == 0) return {1, 0};
    return {h / length, v / length};
}

}  // namespace

void ContentDevice::startPage(int, GfxState* state, XRef*) {
    elements_.clear();
    lastPaint_ = {};
    runs_.take();
    directions_ = {};
    groupIsSoftMask_.clear();
    softMaskDepth_ = 0;
    pageWidth_ = state->getPageWidth();
    pageHeight_ = state->getPageHeight();
    imageDpi_ = 0;
}

void ContentDevice::endPage() { finishTextElement(); }

std::vector<Element> ContentDevice::takeElements() {
    finishTextElement();
    // The next page likely has as many elements: room for them is made once.
    std::vector<Element> elements;
    elements.reserve(elements_.size());
    elements.swap(elements_);
    lastPaint_ = {};
    return elements;
}

bool ContentDevice::isRepeatOfLastPaint(const std::vector<Rect>& subpaths) const {
    return lastPaint_.endElement == elements_.size() && lastPaint_.endElement > lastPaint_.firstElement &&
           std::equal(subpaths.begin(), subpaths.end(), lastPaint_.subpaths.begin(), lastPaint_.subpaths.end(),
                      sameRect);
}

void ContentDevice::paintPath(GfxState* state, int paint) {
    if (!recording()) return;
    std::vector<Rect> subpaths = subpathBounds(state);
    // B and B* arrive as a fill and then a stroke of the same path.
    if (paint == kStroke && (lastPaint_.paint & (kFill | kEvenOddFill)) && isRepeatOfLastPaint(subpaths)) {
        for (size_t i = lastPaint_.firstElement; i < lastPaint_.endElement; ++i) {
            elements_[i].kind = kPathElement;
            elements_[i].paint |= kStroke;
        }
        lastPaint_.paint |= kStroke;
        return;
    }
    const size_t first = elements_.size();
    for (const Rect& bounds : subpaths) {
        const bool area = paint != kStroke && bounds.right - bounds.left > kAreaMinimum &&
                          bounds.top - bounds.bottom > kAreaMinimum;
        elements_.push_back({area ? kAreaElement : kPathElement, grown(bounds, kPaintReach), paint, {}});
    }
    lastPaint_ = {std::move(subpaths), first, elements_.size(), paint};
}

void ContentDevice::clipPath(GfxState* state) {
    if (!recording()) return;
    std::vector<Rect> subpaths = subpathBounds(state);
    // A path that is painted and also clips ("re W f") stays one painted element.
    if (lastPaint_.paint != 0 && isRepeatOfLastPaint(subpaths)) return;
    const size_t first = elements_.size();
    for (const Rect& bounds : subpaths) elements_.push_back({kPathElement, bounds, 0, {}});
    lastPaint_ = {std::move(subpaths), first, elements_.size(), 0};
}

void ContentDevice::stroke(GfxState* state) { paintPath(state, kStroke); }
void ContentDevice::fill(GfxState* state) { paintPath(state, kFill); }
void ContentDevice::eoFill(GfxState* state) { paintPath(state, kEvenOddFill); }
void ContentDevice::clip(GfxState* state) { clipPath(state); }
void ContentDevice::eoClip(GfxState* state) { clipPath(state); }
void ContentDevice::clipToStrokePath(GfxState* state) { clipPath(state); }

// A shading or pattern is one element covering the area it is clipped to;
// answering the fill here keeps Poppler from breaking it into many fills.
void ContentDevice::addShading(GfxState* state) {
    if (!recording()) return;
    double xMin, yMin, xMax, yMax;
    state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
    elements_.push_back({kShadingElement, {xMin, yMax, xMax, yMin}, 0, {}});
}

bool ContentDevice::tilingPatternFill(GfxState* state, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int,
                                      int, double, double) {
    addShading(state);
    return true;
}

bool ContentDevice::functionShadedFill(GfxState* state, GfxFunctionShading*) {
    addShading(state);
    return true;
}

bool ContentDevice::axialShadedFill(GfxState* state, GfxAxialShading*, double, double) {
    addShading(state);
    return true;
}

bool ContentDevice::radialShadedFill(GfxState* state, GfxRadialShading*, double, double) {
    addShading(state);
    return true;
}

bool ContentDevice::gouraudTriangleShadedFill(GfxState* state, GfxGouraudTriangleShading*) {
    addShading(state);
    return true;
}

bool ContentDevice::patchMeshShadedFill(GfxState* state, GfxPatchMeshShading*) {
    addShading(state);
    return true;
}

// An image fills the unit square of its matrix.
void ContentDevice::addImage(GfxState* state, int width, int height) {
    if (!recording()) return;
    Point corners[4];
    const double unitSquare[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) state->transform(unitSquare[i][0], unitSquare[i][1], &corners[i].h, &corners[i].v);
    const Rect box = pointBounds(corners, 4);
    elements_.push_back({kImageElement, box, 0, {}});
    // Along its own sides the image spans the lengths its matrix gives them.
    const double across = std::hypot(corners[1].h - corners[0].h, corners[1].v - corners[0].v);
    const double down = std::hypot(corners[2].h - corners[0].h, corners[2].v - corners[0].v);
    if (across > 0 && down > 0) imageDpi_ = std::max({imageDpi_, 72 * width / across, 72 * height / down});
    lastPaint_ = {};
}

// The base versions skip the data of inline images, which the content
// stream parser relies on.
void ContentDevice::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                  bool interpolate, bool inlineImg) {
    addImage(state, width, height);
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void ContentDevice::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                              GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) {
    addImage(state, width, height);
    OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

// Masked images are never inline, so there is no data to skip; the base
// versions would draw the image a second time through drawImage.
void ContentDevice::drawMaskedImage(GfxState* state, Object*, Stream*, int width, int height, GfxImageColorMap*, bool,
                                    Stream*, int, int, bool, bool) {
    addImage(state, width, height);
}

void ContentDevice::drawSoftMaskedImage(GfxState* state, Object*, Stream*, int width, int height, GfxImageColorMap*,
                                        bool, Stream*, int, int, GfxImageColorMap*, bool) {
    addImage(state, width, height);
}

// A soft mask's group is drawn to make the mask, not onto the page.
void ContentDevice::beginTransparencyGroup(GfxState*, const double*, GfxColorSpace*, bool, bool, bool forSoftMask) {
    groupIsSoftMask_.push_back(forSoftMask);
    if (forSoftMask) ++softMaskDepth_;
}

void ContentDevice::endTransparencyGroup(GfxState*) {
    if (groupIsSoftMask_.empty()) return;
    if (groupIsSoftMask_.back()) --softMaskDepth_;
    groupIsSoftMask_.pop_back();
}

void ContentDevice::beginTextObject(GfxState*) { finishTextElement(); }

void ContentDevice::endTextObject(GfxState*) { finishTextElement(); }

void ContentDevice::finishTextElement() {
    if (runs_.empty()) return;
    Element element{kTextElement, {}, 0, runs_.take()};
    for (size_t i = 0; i < element.runs.size(); ++i) {
        const Quad& quad = element.runs[i].quad;
        const Point corners[4] = {quad.tl, quad.tr, quad.bl, quad.br};
        const Rect bounds = pointBounds(corners, 4);
        element.box = i == 0 ? bounds : united(element.box, bounds);
    }
    elements_.push_back(std::move(element));
    lastPaint_ = {};
}

void ContentDevice::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                             double originY, CharCode code, int nBytes, const Unicode* u, int uLen) {
    if (!recording()) return;
    // Character and word spacing move the next glyph but are not part of this one.
    double spacing = state->getCharSpace();
    if (nBytes == 1 && code == 0x20) spacing += state->getWordSpace();
    const bool vertical = state->getFont() && state->getFont()->getWMode() == 1;
    double spacingX, spacingY;
    if (vertical)
        state->textTransformDelta(0, spacing, &spacingX, &spacingY);
    else
        state->textTransformDelta(spacing * state->getHorizScaling(), 0, &spacingX, &spacingY);

    Glyph glyph;
    state->transform(x - originX, y - originY, &glyph.origin.h, &glyph.origin.v);
    if (!insideClip(state, glyph.origin)) return;
    double advanceH, advanceV;
    state->transformDelta(dx - spacingX, dy - spacingY, &advanceH, &advanceV);
    glyph.end = {glyph.origin.h + advanceH, glyph.origin.v + advanceV};
    double textH, textV, baseH, baseV;
    state->textTransformDelta(vertical ? 0 : 1, vertical ? -1 : 0, &textH, &textV);
    state->transformDelta(textH, textV, &baseH, &baseV);
    glyph.direction = unit(baseH, baseV);
    glyph.size = state->getTransformedFontSize();
    glyph.unicode = u;
    glyph.unicodeLength = uLen;
    // Poppler keeps the line position apart from Tm; the matrix in force at
    // the glyph has the glyph's text-space origin as its translation.
    const double* tm = state->getTextMat();
    glyph.textMatrix = {tm[0], tm[1], tm[2], tm[3], x - originX, y - originY};

    if (glyph.direction.h > kAxisShare)
        ++directions_.right;
    else if (glyph.direction.h < -kAxisShare)
        ++directions_.left;
    else if (glyph.direction.v > kAxisShare)
        ++directions_.up;
    else if (glyph.direction.v < -kAxisShare)
        ++directions_.down;
    runs_.add(glyph);
}

}  // namespace pdfhost
