// Drives the engine through its exported entries with a sequence of calls
// read from the input: pages, text, path and image records with any values
// and page indices, calls out of order (records before StartPdfConvert,
// saving after EndPdfConvert), and the text file written into a temporary
// folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gridwise/engine_api.h"
#include "record_input.h"

extern "C" {
int32_t GetPdfFileCount(void);
int32_t GetPdfFileName(int32_t index, char* out);
int32_t SetFileName(const char* pdfPath);
int32_t StartPdfConvert(void);
int32_t AddPageInfo(PageRecord* page);
int32_t AddTextInfo(int32_t pageIndex, TextRecord* text);
int32_t AddPathInfo(int32_t pageIndex, PathRecord* path);
int32_t AddImageInfo(int32_t pageIndex, ImageRecord* image);
int32_t SaveImage(const void* pixels, int32_t byteCount, int32_t depth, int32_t width,
                  int32_t height);
int32_t SaveToFile(int32_t mode);
int32_t EndPdfConvert(void);
}

namespace {

namespace fs = std::filesystem;
using namespace gridwise;

constexpr int kMaxCalls = 5000;
constexpr int32_t kWriteTextFile = 4;

// The folder every input works in: the text file and pictures go beside
// the PDF, the scratch image file into the current folder.
const fs::path& WorkFolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "gridwise-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// A page index: mostly one of the first pages, sometimes anything.
int32_t PageIndex(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1, 3)
                            : in.ConsumeIntegral<int32_t>();
}

// The document name: a PDF in the work folder, one in a folder that does not
// exist, an empty name or none.
void NameDocument(FuzzedDataProvider& in)
{
    static const std::string inFolder = (WorkFolder() / "doc.pdf").string();
    static const std::string noFolder = (WorkFolder() / "missing" / "doc.pdf").string();
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        SetFileName(noFolder.c_str());
        break;
    case 1:
        SetFileName("");
        break;
    case 2:
        SetFileName(nullptr);
        break;
    default:
        SetFileName(inFolder.c_str());
        break;
    }
}

template <class Record, class Add>
void Hand(Record* record, Add add, void (*release)(Record*))
{
    if (add(record) != 0)
        release(record);
}

// Page and path records own nothing else.
template <class Record>
void FreeRecord(Record* record)
{
    std::free(record);
}

void FreeImage(ImageRecord* record)
{
    std::free(record->data);
    std::free(record);
}

void AddPage(FuzzedDataProvider& in)
{
    auto* page = static_cast<PageRecord*>(std::calloc(1, sizeof(PageRecord)));
    page->pageIndex = PageIndex(in);
    page->boxLeft = fuzz::Coordinate(in);
    page->boxTop = fuzz::Coordinate(in);
    page->boxRight = fuzz::Coordinate(in);
    page->boxBottom = fuzz::Coordinate(in);
    Hand(page, AddPageInfo, FreeRecord<PageRecord>);
}

void AddText(FuzzedDataProvider& in)
{
    const int32_t index = PageIndex(in);
    Hand(fuzz::NewTextRecord(in, index), [&](TextRecord* r) { return AddTextInfo(index, r); },
         fuzz::FreeTextRecord);
}

void AddPath(FuzzedDataProvider& in)
{
    const int32_t index = PageIndex(in);
    Hand(fuzz::NewPathRecord(in, index), [&](PathRecord* r) { return AddPathInfo(index, r); },
         FreeRecord<PathRecord>);
}

void AddImage(FuzzedDataProvider& in)
{
    const int32_t index = PageIndex(in);
    auto* image = static_cast<ImageRecord*>(std::calloc(1, sizeof(ImageRecord)));
    if (in.ConsumeBool())
        image->data = std::malloc(in.ConsumeIntegralInRange(1, 64));
    Hand(image, [&](ImageRecord* r) { return AddImageInfo(index, r); }, FreeImage);
}

// Pixels of a small picture; the byte count never claims more than the
// buffer holds, the sizes and depth are anything.
void SavePicture(FuzzedDataProvider& in)
{
    const std::vector<unsigned char> pixels =
        in.ConsumeBytes<unsigned char>(in.ConsumeIntegralInRange(0, 256));
    const auto byteCount = in.ConsumeIntegralInRange<int32_t>(-1, int32_t(pixels.size()));
    const int32_t depth = in.PickValueInArray({0, 1, 2, 8, -1});
    const int32_t width = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 64)
                                           : in.ConsumeIntegral<int32_t>();
    const int32_t height = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 64)
                                            : in.ConsumeIntegral<int32_t>();
    // The engine writes its scratch copy of the pixels into the current
    // folder; the fuzzer's own paths may be relative to the one it started in.
    const fs::path started = fs::current_path();
    fs::current_path(WorkFolder());
    SaveImage(pixels.empty() ? nullptr : pixels.data(), byteCount, depth, width, height);
    fs::current_path(started);
}

void Save(FuzzedDataProvider& in)
{
    SaveToFile(in.ConsumeIntegralInRange(0, 3) == 0 ? in.ConsumeIntegral<int32_t>()
                                                    : kWriteTextFile);
}

void AskFileName(FuzzedDataProvider& in)
{
    char name[GRIDWISE_FILE_NAME_BUFFER];
    GetPdfFileCount();
    GetPdfFileName(in.ConsumeIntegral<int32_t>(), in.ConsumeBool() ? name : nullptr);
}

void Call(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0:
        StartPdfConvert();
        break;
    case 1:
        EndPdfConvert();
        break;
    case 2:
        Save(in);
        break;
    case 3:
        NameDocument(in);
        break;
    case 4:
        AddPage(in);
        break;
    case 5:
        AddImage(in);
        break;
    case 6:
        SavePicture(in);
        break;
    case 7:
        AskFileName(in);
        break;
    case 8:
    case 9:
    case 10:
        AddPath(in);
        break;
    default:
        AddText(in);
        break;
    }
}

void RemoveWorkFolder()
{
    std::error_code ignored;
    fs::remove_all(WorkFolder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WorkFolder();
    std::atexit(RemoveWorkFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    NameDocument(in);
    for (int n = 0; n < kMaxCalls && in.remaining_bytes() > 0; ++n)
        Call(in);
    EndPdfConvert();
    // Pictures of one input must not be found by the next.
    std::error_code ignored;
    fs::remove_all(WorkFolder() / "doc", ignored);
    return 0;
}
