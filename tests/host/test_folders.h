#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace pdfhost::testing {

// A fresh folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pdfhost-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Copies the named test plug-ins ("alpha" gives alpha.api) into <folder>/plug_ins
// and answers that folder.
inline std::string plugInFolder(const TempFolder& folder, std::initializer_list<const char*> names) {
    const auto plugIns = folder.path() / "plug_ins";
    std::filesystem::create_directories(plugIns);
    for (const char* name : names) {
        const std::string file = std::string(name) + ".api";
        std::filesystem::copy_file(std::filesystem::path(HOST_TEST_PLUGINS) / file, plugIns / file);
    }
    return plugIns.string();
}

}  // namespace pdfhost::testing
