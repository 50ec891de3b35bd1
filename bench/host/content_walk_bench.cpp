// Times the walk of a 500-page table document through the host's content
// model against `pdftotext -layout` on the same file, in one run, and prints
// pages per second for both and the ratio of their times. Both wall-clock
// and processor time are given, the best of several repetitions each:
// processor time is the steadier figure on a machine shared with other work.
//
//   content_walk_bench [pages] [repetitions]
#include <spawn.h>
#include <sys/resource.h>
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

struct Timing {
    double wall = 1e300;       // seconds
    double processor = 1e300;  // seconds of user and system time
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double processorTime(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The best of `repetitions` timings: the least disturbed by other work.
// `who` is RUSAGE_SELF for work done in this process, RUSAGE_CHILDREN for a
// program it runs.
Timing bestTime(int repetitions, int who, const std::function<void()>& run) {
    Timing best;
    for (int i = 0; i < repetitions; ++i) {
        const double startProcessor = processorTime(who);
        const auto start = Clock::now();
        run();
        best.wall = std::min(best.wall, std::chrono::duration<double>(Clock::now() - start).count());
        best.processor = std::min(best.processor, processorTime(who) - startProcessor);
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
        const Timing walk = bestTime(repetitions, RUSAGE_SELF, [&] { elements = walkAllPages(path); });
        const Timing reference = bestTime(repetitions, RUSAGE_CHILDREN, [&] { runPdftotext(path); });
        std::printf("document: %d pages, %zu elements, %ju bytes\n", pages, elements,
                    static_cast<uintmax_t>(std::filesystem::file_size(path)));
        std::printf("%-18s %10s %12s %14s\n", "", "wall s", "pages/s", "processor s");
        std::printf("%-18s %10.3f %12.0f %14.3f\n", "content walk", walk.wall, pages / walk.wall, walk.processor);
        std::printf("%-18s %10.3f %12.0f %14.3f\n", "pdftotext -layout", reference.wall, pages / reference.wall,
                    reference.processor);
        std::printf("walk / pdftotext: %.2f wall, %.2f processor (target: at most 0.50)\n",
                    walk.wall / reference.wall, walk.processor / reference.processor);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content_walk_bench: %s\n", error.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
