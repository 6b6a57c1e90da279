// The layers include only what lies below them, so that no change can bring back a
// cycle between the window and the signatures: a table of folders and what each may
// include, checked against every source file.

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Every layer may use the interfaces to the outside world; only the front ends pick
// their implementations.
const std::string kInterfaces = "platform/services.h";
const std::string kWindowSystemChoice = "platform/window_system_factory.h";

const std::map<std::string, std::vector<std::string>> kMayInclude = {
    {"base", {"base/", kInterfaces}},
    {"formats", {"base/", "formats/"}},
    {"signatures", {"base/", "formats/", "signatures/", kInterfaces}},
    {"ui", {"ui/"}},
    {"app", {"base/", "formats/", "signatures/", "ui/", "app/", kInterfaces}},
    {"platform", {"platform/"}},
    {"cli",
     {"base/", "formats/", "signatures/", "cli/", "platform/posix/posix_services.h", kInterfaces}},
    {"qt", {"base/", "formats/", "signatures/", "ui/", "app/", "qt/", "platform/"}},
};

std::vector<std::string> sourceFiles(const std::string& folder) {
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return files;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder + "/" + name;
        if (entry->d_type == DT_DIR) {
            for (const std::string& inner : sourceFiles(path)) {
                files.push_back(inner);
            }
        } else if (std::regex_search(name, std::regex(R"(\.(h|cpp|h\.in)$)"))) {
            files.push_back(path);
        }
    }
    ::closedir(dir);
    return files;
}

bool allowed(const std::vector<std::string>& prefixes, const std::string& header) {
    for (const std::string& prefix : prefixes) {
        if (header.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

TEST(Layers, EveryIncludeComesFromTheSameLayerOrOneBelow) {
    const std::string source = QUILLBOX_SOURCE_DIR "/src";
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    int checked = 0;
    for (const auto& [layer, prefixes] : kMayInclude) {
        const std::vector<std::string> files = sourceFiles(source + "/" + layer);
        EXPECT_FALSE(files.empty()) << "no sources in " << layer;
        for (const std::string& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (std::regex_search(line, match, include)) {
                    ++checked;
                    EXPECT_TRUE(allowed(prefixes, match[1]))
                        << file << ":" << number << " includes " << match[1] << ", which the "
                        << layer << " layer may not use";
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(Layers, EverySourceFolderHasARule) {
    DIR* dir = ::opendir(QUILLBOX_SOURCE_DIR "/src");
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (entry->d_type == DT_DIR && name != "." && name != "..") {
            EXPECT_EQ(kMayInclude.count(name), 1u) << "src/" << name << " has no layer rule";
        }
    }
    ::closedir(dir);
}

}  // namespace
