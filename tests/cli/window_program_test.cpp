// quillbox-window takes the options as quillbox does: it answers --help and --version with
// no display, and opens its window on the folder that --data-folder or QUILLBOX_HOME names,
// as a shell would have named it.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/eventually.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

using testing::EnvironmentWith;
using testing::ProgramRun;
using testing::RunProgram;

// A display that is not there: a program that loaded Qt's X11 platform would end at once.
std::vector<std::string> noDisplay(const std::string& dataFolder) {
    return EnvironmentWith({{"QUILLBOX_HOME", dataFolder},
                            {"DISPLAY", ":97"},
                            {"WAYLAND_DISPLAY", ""},
                            {"QT_QPA_PLATFORM", "xcb"}});
}

TEST(WindowProgram, AnswersAsQuillboxDoesWithoutADisplay) {
    const testing::TemporaryFolder data;
    const struct {
        std::vector<std::string> options;
        int status;
    } cases[] = {
        {{"--help"}, 0},           {{"-h"}, 0},      {{"--version"}, 0},
        {{"-V", "--list"}, 0},     {{"--bogus"}, 2}, {{"--data-folder"}, 2},
        {{"--data-folder=~x"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"quillbox"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun window = RunProgram(QUILLBOX_WINDOW, arguments, noDisplay(data.folder()));
        const ProgramRun quillbox = RunProgram(QUILLBOX_CLI, arguments, noDisplay(data.folder()));
        SCOPED_TRACE(c.options.front());
        EXPECT_EQ(window.exitStatus, c.status) << window;
        EXPECT_EQ(window.out, quillbox.out);
        EXPECT_EQ(window.err, quillbox.err);
        EXPECT_EQ(quillbox.exitStatus, c.status);
    }
    EXPECT_TRUE(testing::FolderContents(data.folder()).empty());
}

TEST(WindowProgram, OpensOnTheDataFolderAShellWouldHaveNamed) {
    const struct {
        const char* option;  // "" for none
        const char* variable;
        const char* folder;  // in the home folder
    } cases[] = {
        {"--data-folder=~/news", "/not/this", "news"},
        {"", "~/mail", "mail"},
        {"--data-folder=relative/", "", "relative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " QUILLBOX_HOME=" + c.variable);
        const testing::TemporaryFolder home;  // the home folder, and the one it runs in
        ASSERT_TRUE(testing::MakeFolders(home.path("run")));
        ASSERT_EQ(::chmod(home.path("run").c_str(), 0700), 0);
        std::vector<std::string> arguments = {"quillbox"};
        if (*c.option) {
            arguments.push_back(c.option);
        }
        const pid_t window =
            testing::StartProgram(QUILLBOX_WINDOW, arguments,
                                  EnvironmentWith({{"HOME", home.folder()},
                                                   {"QUILLBOX_HOME", c.variable},
                                                   {"QT_QPA_PLATFORM", "offscreen"},
                                                   {"XDG_RUNTIME_DIR", home.path("run")},
                                                   {"XDG_STATE_HOME", home.path("state")}}),
                                  home.folder());
        ASSERT_GT(window, 0);
        // A first start writes the configuration into its data folder.
        const std::string configuration = home.path(std::string(c.folder) + "/quillbox.INI");
        EXPECT_TRUE(testing::Eventually([&] { return testing::PathExists(configuration); }));
        testing::EndProgram(window);
        EXPECT_FALSE(testing::PathExists(home.path("~")));
    }
}

}  // namespace
}  // namespace qbx
