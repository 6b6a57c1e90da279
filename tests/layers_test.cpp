// The layers include only what lies below them, so that no change can bring back a
// cycle between the window and the signatures: a table of folders and what each may
// include, checked against every source file. The build already refuses a header of a
// library a target does not link; this test also keeps what the compiler cannot see: an
// include that climbs out of its folder ("../ui/window.h"), and which of the platform's
// headers each layer may use.

#include <gtest/gtest.h>

#include <dirent.h>

#include <map>
#include <string>
#include <vector>

#include "support/source_includes.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

// Every layer may use the interfaces to the outside world; only the front ends pick
// their implementations.
const std::string kInterfaces = "platform/services.h";
// The window model's lists hold the signature table's titles without a copy.
const std::string kSharedTexts = "base/shared_texts.h";

const std::map<std::string, std::vector<std::string>> kMayInclude = {
    {"base", {"base/", kInterfaces}},
    {"formats", {"base/", "formats/"}},
    {"signatures", {"base/", "formats/", "signatures/", kInterfaces}},
    {"ui", {"ui/", kSharedTexts}},
    {"app", {"base/", "formats/", "signatures/", "ui/", "app/", kInterfaces}},
    {"platform", {"platform/"}},
    {"cli",
     {"base/", "formats/", "signatures/", "cli/", "platform/posix/posix_services.h", kInterfaces}},
    // The window program answers the command line's options with its code.
    {"qt",
     {"base/", "formats/", "signatures/", "ui/", "app/", "qt/", "platform/", "cli/command_line.h"}},
};

bool allowed(const std::vector<std::string>& prefixes, const std::string& header) {
    for (const std::string& prefix : prefixes) {
        if (header.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

TEST(Layers, EveryIncludeComesFromTheSameLayerOrOneBelow) {
    const std::string root = QUILLBOX_SOURCE_DIR "/src";
    int checked = 0;
    for (const auto& [layer, prefixes] : kMayInclude) {
        const std::vector<std::string> files = testing::SourceFiles(root, layer);
        EXPECT_FALSE(files.empty()) << "no sources in " << layer;
        for (const std::string& file : files) {
            for (const testing::ProjectInclude& include : testing::ProjectIncludes(root, file)) {
                ++checked;
                EXPECT_TRUE(allowed(prefixes, include.path))
                    << "src/" << file << ":" << include.line << " includes " << include.written
                    << ", which the " << layer << " layer may not use";
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// The compiler finds a header however the include names it; so does the test.
TEST(Layers, IncludesAreReadAsTheCompilerFindsThem) {
    testing::TemporaryFolder tree;
    ASSERT_TRUE(testing::MakeFolders(tree.path("ui")));
    ASSERT_TRUE(testing::MakeFolders(tree.path("signatures")));
    tree.writeFile("ui/control.h", "");
    tree.writeFile("ui/window.h", "");
    tree.writeFile("signatures/switch.h", "");
    tree.writeFile("signatures/switch.cpp",
                   "#include \"signatures/switch.h\"\n"
                   "#include <vector>\n"
                   "#include <ui/control.h>\n"
                   "  #  include \"../ui/window.h\"\n"
                   "#include \"switch.h\"\n"
                   "#include <base/version.h>\n");
    ASSERT_TRUE(testing::MakeFolders(tree.path("base")));
    tree.writeFile("base/version.h.in", "");

    struct Expected {
        int line;
        std::string path;
    };
    const std::vector<Expected> expected = {
        {1, "signatures/switch.h"}, {3, "ui/control.h"},   {4, "ui/window.h"},
        {5, "signatures/switch.h"}, {6, "base/version.h"},  // generated in the build tree, under a
                                                            // folder of the root
    };
    const std::vector<testing::ProjectInclude> found =
        testing::ProjectIncludes(tree.folder(), "signatures/switch.cpp");
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line);
        EXPECT_EQ(found[i].path, expected[i].path) << found[i].written;
    }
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
}  // namespace qbx
