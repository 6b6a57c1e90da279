// Modules are levelled: no module uses itself through others, so that each one can be
// read, changed and tested with only the modules below it. A module is a header with
// its source file; it uses another when its header or its source includes the other's
// header.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/source_includes.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

using Uses = std::map<std::string, std::set<std::string>>;

// The module a file belongs to: its path without the extension; "" for other files.
std::string ModuleOf(const std::string& file) {
    for (const std::string extension : {".h.in", ".h", ".cpp"}) {
        if (file.size() > extension.size() &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0) {
            return file.substr(0, file.size() - extension.size());
        }
    }
    return {};
}

bool IsHeader(const std::string& path) {
    return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
}

Uses ModuleUses(const std::string& root) {
    Uses uses;
    for (const std::string& file : testing::SourceFiles(root, "")) {
        const std::string module = ModuleOf(file);
        std::set<std::string>& used = uses[module];
        for (const testing::ProjectInclude& include : testing::ProjectIncludes(root, file)) {
            if (IsHeader(include.path) && ModuleOf(include.path) != module) {
                used.insert(ModuleOf(include.path));
            }
        }
    }
    return uses;
}

// The groups of modules that use each other, directly or through others, of more than
// one module each (Tarjan's strongly connected components).
class CircleSearch {
public:
    explicit CircleSearch(const Uses& uses) : uses_(uses) {
        for (const auto& entry : uses_) {
            if (order_.count(entry.first) == 0) {
                visit(entry.first);
            }
        }
    }
    const std::vector<std::vector<std::string>>& circles() const { return circles_; }

private:
    void visit(const std::string& module) {
        const int order = static_cast<int>(order_.size());
        order_[module] = order;
        lowest_[module] = order;
        stack_.push_back(module);
        onStack_.insert(module);
        const auto found = uses_.find(module);
        if (found != uses_.end()) {
            for (const std::string& used : found->second) {
                if (order_.count(used) == 0) {
                    visit(used);
                    lowest_[module] = std::min(lowest_[module], lowest_[used]);
                } else if (onStack_.count(used) != 0) {
                    lowest_[module] = std::min(lowest_[module], order_[used]);
                }
            }
        }
        if (lowest_[module] == order_[module]) {
            std::vector<std::string> group;
            std::string member;
            do {
                member = stack_.back();
                stack_.pop_back();
                onStack_.erase(member);
                group.push_back(member);
            } while (member != module);
            if (group.size() > 1) {
                std::sort(group.begin(), group.end());
                circles_.push_back(group);
            }
        }
    }

    const Uses& uses_;
    std::map<std::string, int> order_;
    std::map<std::string, int> lowest_;
    std::vector<std::string> stack_;
    std::set<std::string> onStack_;
    std::vector<std::vector<std::string>> circles_;
};

std::vector<std::vector<std::string>> Circles(const Uses& uses) {
    return CircleSearch(uses).circles();
}

// Each module of the circle with the modules of the circle it uses.
std::string Described(const Uses& uses, const std::vector<std::string>& circle) {
    std::string text = std::to_string(circle.size()) + " modules use each other:";
    for (const std::string& module : circle) {
        text += "\n  " + module + " uses";
        for (const std::string& used : uses.at(module)) {
            if (std::binary_search(circle.begin(), circle.end(), used)) {
                text += " " + used;
            }
        }
    }
    return text;
}

TEST(Modules, NoModuleUsesItselfThroughOthers) {
    const Uses uses = ModuleUses(QUILLBOX_SOURCE_DIR "/src");
    ASSERT_GT(uses.size(), 1u);
    for (const std::vector<std::string>& circle : Circles(uses)) {
        ADD_FAILURE() << Described(uses, circle);
    }
}

// The header and the source of a module count as one, whichever way an include is
// written; a module that only uses a circle is not part of it.
TEST(Modules, CirclesAreFoundThroughHeadersAndSources) {
    testing::TemporaryFolder tree;
    ASSERT_TRUE(testing::MakeFolders(tree.path("x")));
    tree.writeFile("x/a.h", "");
    tree.writeFile("x/a.cpp", "#include \"x/a.h\"\n#include \"x/b.h\"\n");
    tree.writeFile("x/b.h", "#include <x/c.h>\n");
    tree.writeFile("x/c.h", "");
    tree.writeFile("x/c.cpp", "#include \"a.h\"\n");
    tree.writeFile("x/d.cpp", "#include \"x/a.h\"\n");
    tree.writeFile("x/e.h", "#include \"x/f.h\"\n");
    tree.writeFile("x/f.h", "");

    const Uses uses = ModuleUses(tree.folder());
    const std::vector<std::vector<std::string>> expected = {{"x/a", "x/b", "x/c"}};
    EXPECT_EQ(Circles(uses), expected);
}

}  // namespace
}  // namespace qbx
