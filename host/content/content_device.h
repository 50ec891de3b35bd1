#pragma once

#include <OutputDev.h>

#include <vector>

#include "page_content.h"
#include "text_runs.h"

// An output device that draws nothing: it records what a page's content
// stream paints as page-content elements, in Poppler's device space at
// 72 dpi (points, y upward, the page's /Rotate applied, origin at the lower
// left corner of the displayed crop box).
namespace pdfhost {

// How many glyphs of a page run each way, in device space.
struct TextDirections {
    long right = 0, up = 0, left = 0, down = 0;
};

class ContentDevice final : public OutputDev {
public:
    bool upsideDown() override { return false; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }
    bool useTilingPatternFill() override { return true; }
    bool useShadedFills(int) override { return true; }

    void startPage(int pageNumber, GfxState* state, XRef* xref) override;
    void endPage() override;

    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;
    void clip(GfxState* state) override;
    void eoClip(GfxState* state) override;
    void clipToStrokePath(GfxState* state) override;

    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* pattern, const double* matrix,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;
    bool functionShadedFill(GfxState* state, GfxFunctionShading* shading) override;
    bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax) override;
    bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax) override;
    bool gouraudTriangleShadedFill(GfxState* state, GfxGouraudTriangleShading* shading) override;
    bool patchMeshShadedFill(GfxState* state, GfxPatchMeshShading* shading) override;

    void beginTextObject(GfxState* state) override;
    void endTextObject(GfxState* state) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int nBytes, const Unicode* u, int uLen) override;

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert, bool interpolate,
                       bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                         bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

    void beginTransparencyGroup(GfxState* state, const double* bbox, GfxColorSpace* blendingColorSpace, bool isolated,
                                bool knockout, bool forSoftMask) override;
    void endTransparencyGroup(GfxState* state) override;

    // What the last page painted, in device space; the device starts over.
    std::vector<Element> takeElements();
    const TextDirections& directions() const { return directions_; }
    double pageWidth() const { return pageWidth_; }
    double pageHeight() const { return pageHeight_; }
    // The finest resolution of the last page's images, in pixels an inch;
    // 0 when it has none.
    double imageDpi() const { return imageDpi_; }

private:
    // The subpaths a paint or clip operation worked on, and the elements it made.
    struct LastPaint {
        std::vector<Rect> subpaths;
        size_t firstElement = 0;
        size_t endElement = 0;
        int paint = 0;
    };

    bool recording() const { return softMaskDepth_ == 0; }
    void paintPath(GfxState* state, int paint);
    void clipPath(GfxState* state);
    bool isRepeatOfLastPaint(const std::vector<Rect>& subpaths) const;
    void addShading(GfxState* state);
    void addImage(GfxState* state, int width, int height);
    void finishTextElement();

    std::vector<Element> elements_;
    LastPaint lastPaint_;
    RunBuilder runs_;
    TextDirections directions_;
    std::vector<bool> groupIsSoftMask_;
    int softMaskDepth_ = 0;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    double imageDpi_ = 0;
};

}  // namespace pdfhost
