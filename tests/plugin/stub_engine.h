// What the stub engine library (libgridwisedll.so built in the test tree)
// shares with the test program that loads it through the plug-in: the test
// scripts its answers and reads the calls it recorded.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gridwise::stub {

struct StubEngineScript {
    int32_t selectResult = 0;             // SelectPdfFile's answer
    std::vector<std::string> files;       // the files "chosen" in the dialog
    std::set<int32_t> unnamedFiles;       // GetPdfFileName answers 1 for these
    // Every call, and "load" and "unload" of the library, in order.
    std::vector<std::string>* events = nullptr;
    std::vector<const void*> refusedBlocks;  // records and texts answered with 1
};

}  // namespace gridwise::stub

// Defined by the test program, which exports it to the stub library.
extern "C" gridwise::stub::StubEngineScript* StubEngineScriptOf();
