// Times the walk of a 500-page table document through the host's content
// model against `pdftotext -layout` on the same file, in one run, and prints
// pages per second for both and the ratio of their times.
//
//   content_walk_bench [pages] [repetitions]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "page_content.h"
#include "test_pdf.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The best of `repetitions` timings, in seconds: the least disturbed by
// other work on the machine.
double bestTime(int repetitions, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

size_t walkAllPages(const std::string& path) {
    const auto document = pdfhost::Document::Open(path);
    size_t elements = 0;
    for (int page = 0; page < document->pageCount(); ++page) {
        // As the plug-in does: the page's box first, then its content.
        document->pageBox(page);
        elements += document->readPage(page).elements.size();
    }
    return elements;
}

void runPdftotext(const std::string& path) {
    const char* argv[] = {"pdftotext", "-layout", path.c_str(), "/dev/null", nullptr};
    pid_t child;
    if (posix_spawnp(&child, "pdftotext", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        throw std::runtime_error("cannot run pdftotext (install poppler-utils)");
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("pdftotext failed");
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::atoi(argv[1]) : 500;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gridwise-walk-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "report.pdf").string();
    int status = 0;
    try {
        gridwise::testpdf::tableReport(pages).save(path);
        size_t elements = 0;
        const double walk = bestTime(repetitions, [&] { elements = walkAllPages(path); });
        const double reference = bestTime(repetitions, [&] { runPdftotext(path); });
        std::printf("document: %d pages, %zu elements, %ju bytes\n", pages, elements,
                    static_cast<uintmax_t>(std::filesystem::file_size(path)));
        std::printf("content walk:      %8.3f s  %8.0f pages/s\n", walk, pages / walk);
        std::printf("pdftotext -layout: %8.3f s  %8.0f pages/s\n", reference, pages / reference);
        std::printf("walk / pdftotext:  %8.2f  (target: at most 0.50)\n", walk / reference);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content_walk_bench: %s\n", error.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
