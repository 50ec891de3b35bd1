#include "page_walk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace gridwise::plugin {

namespace {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
// A malloc block the plug-in still owns; release() hands it to the engine.
template <typename T>
using Block = std::unique_ptr<T, FreeBlock>;

// One zeroed malloc block. The engine frees what it keeps with free, so the
// records and texts must come from malloc.
template <typename T>
Block<T> AllocateBlock(size_t bytes = sizeof(T)) {
    void* block = std::malloc(bytes);
    if (block == nullptr) throw ASHostException(kASErrGeneral, "Out of memory while reading the page.");
    std::memset(block, 0, bytes);
    return Block<T>(static_cast<T*>(block));
}

// Hands a record over; the plug-in keeps and frees it when the engine
// answers 1, otherwise the engine owns it (and its text).
template <typename T>
void HandOver(int32_t result, Block<T>& record) {
    if (result != 1) record.release();
}

// What one walk has acquired from the host and told the engine.
struct PageWalk {
    PDPage page = nullptr;
    PDEContent content = nullptr;
    ASFixedRect box{};
    bool announced = false;
};

void AnnouncePage(PageWalk& walk, int32_t pageIndex, const EngineEntries& engine) {
    auto record = AllocateBlock<PageRecord>();
    record->pageIndex = pageIndex;
    record->boxLeft = RoundFixed(walk.box.left);
    record->boxTop = RoundFixed(walk.box.top);
    record->boxRight = RoundFixed(walk.box.right);
    record->boxBottom = RoundFixed(walk.box.bottom);
    walk.announced = true;
    HandOver(engine.AddPageInfo(record.get()), record);
}

void HandOverTextRun(PDEText text, int32_t runIndex, int32_t elementIndex, int32_t pageIndex,
                     ASFixed boxTop, const EngineEntries& engine) {
    auto record = AllocateBlock<TextRecord>();
    const int32_t byteCount = std::max<int32_t>(0, PDETextGetNumBytes(text, kPDETextRun, runIndex));
    auto bytes = AllocateBlock<char>(static_cast<size_t>(byteCount) + 1);
    record->text = bytes.get();
    PDETextGetText(text, kPDETextRun, runIndex, reinterpret_cast<ASUns8*>(bytes.get()));
    bytes.get()[byteCount] = '\0';

    ASFixedMatrix matrix{};
    PDETextGetTextMatrix(text, kPDETextRun, runIndex, &matrix);
    record->scaleX = RoundFixed(matrix.a);
    record->scaleY = RoundFixed(matrix.d);

    ASFixedQuad quad{};
    PDETextGetQuad(text, kPDETextRun, runIndex, &quad);
    record->x1 = RoundFixed(quad.tl.h);
    record->y1 = FromTop(boxTop, quad.tl.v);
    record->x2 = RoundFixed(quad.br.h);
    record->y2 = FromTop(boxTop, quad.br.v);

    record->runIndex = runIndex;
    record->elementIndex = elementIndex;
    record->pageIndex = pageIndex;

    const int32_t result = engine.AddTextInfo(pageIndex, record.get());
    HandOver(result, bytes);
    HandOver(result, record);
}

void HandOverPath(PDEPath path, int32_t elementIndex, int32_t pageIndex, ASFixed boxTop,
                  const EngineEntries& engine) {
    auto record = AllocateBlock<PathRecord>();
    ASFixedRect bounds{};
    PDEElementGetBBox(path, &bounds);
    record->x1 = RoundFixed(bounds.left);
    record->y1 = FromTop(boxTop, bounds.top);
    record->x2 = RoundFixed(bounds.right);
    record->y2 = FromTop(boxTop, bounds.bottom);
    record->paint = PDEPathGetPaintOp(path);
    record->elementIndex = elementIndex;
    record->pageIndex = pageIndex;
    HandOver(engine.AddPathInfo(pageIndex, record.get()), record);
}

void WalkPage(PDDoc doc, int32_t pageIndex, const EngineEntries& engine, PageWalk& walk) {
    walk.page = PDDocAcquirePage(doc, pageIndex);
    PDPageGetCropBox(walk.page, &walk.box);
    walk.content = PDPageAcquirePDEContent(walk.page, gExtensionID);
    const int32_t elementCount = PDEContentGetNumElems(walk.content);
    AnnouncePage(walk, pageIndex, engine);

    for (int32_t elementIndex = 0; elementIndex < elementCount; ++elementIndex) {
        const PDEElement element = PDEContentGetElem(walk.content, elementIndex);
        switch (PDEObjectGetType(element)) {
            case kPDEText: {
                const int32_t runCount = PDETextGetNumRuns(element);
                for (int32_t runIndex = 0; runIndex < runCount; ++runIndex)
                    HandOverTextRun(element, runIndex, elementIndex, pageIndex, walk.box.top, engine);
                break;
            }
            case kPDEPath:
                HandOverPath(element, elementIndex, pageIndex, walk.box.top, engine);
                break;
            default:
                break;  // other kinds give no record but use up their index
        }
    }
}

// Releases what the walk acquired, content first; each handle is cleared
// before its release so that a release that raises is not repeated.
void ReleaseAcquired(PageWalk& walk) {
    if (walk.content != nullptr) {
        walk.content = nullptr;
        PDPageReleasePDEContent(walk.page, gExtensionID);
    }
    if (walk.page != nullptr) {
        const PDPage page = walk.page;
        walk.page = nullptr;
        PDPageRelease(page);
    }
}

}  // namespace

int32_t RoundFixed(ASFixed value) {
    // Unsigned arithmetic wraps where the signed sum would overflow; the
    // conversions back to signed are modular.
    const auto rounded = static_cast<int32_t>(static_cast<uint32_t>(value) + 0x8000u);
    return static_cast<int16_t>(rounded >> 16);
}

int32_t FromTop(ASFixed boxTop, ASFixed value) {
    return RoundFixed(static_cast<ASFixed>(static_cast<uint32_t>(boxTop) - static_cast<uint32_t>(value)));
}

void ExtractPage(PDDoc doc, int32_t pageIndex, const EngineEntries& engine) {
    PageWalk walk;
    try {
        WalkPage(doc, pageIndex, engine, walk);
    } catch (...) {
        if (!walk.announced) AnnouncePage(walk, pageIndex, engine);
        ReleaseAcquired(walk);
        throw;
    }
    ReleaseAcquired(walk);
}

}  // namespace gridwise::plugin
