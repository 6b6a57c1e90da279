// Without an option quillbox becomes the window program beside it, under its own name;
// the name it runs under names the configuration file; and it loads no Qt.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "program_run.h"
#include "support/temporary_folder.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::CopyProgram;
using testing::EnvironmentWith;
using testing::ProgramRun;
using testing::RunProgram;
using testing::RunQuillbox;
using testing::TemporaryFolder;

// A copy of quillbox in a folder of its own: the launcher looks beside the executable
// itself, wherever argv[0] points.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyProgram(QUILLBOX_CLI, launcher())); }
    std::string launcher() const { return programs.path("quillbox"); }
    std::string window() const { return programs.path("quillbox-window"); }
    ProgramRun launch(const std::string& argv0) {
        return RunProgram(launcher(), {argv0}, EnvironmentWith({{"QUILLBOX_HOME", data.folder()}}));
    }

    TemporaryFolder programs;
    TemporaryFolder data;
};

TEST_F(Launcher, BecomesTheWindowProgramKeepingItsOwnArgumentZero) {
    ASSERT_TRUE(CopyProgram(WINDOW_STAND_IN, window()));
    for (const std::string& argv0 :
         {std::string("quillbox"), launcher(), std::string("/somewhere/else/quillbox")}) {
        const ProgramRun run = launch(argv0);
        // The stand-in's own status shows that it replaced the launcher.
        EXPECT_EQ(run.exitStatus, 3) << run;
        EXPECT_EQ(run.out, argv0 + "\nQUILLBOX_HOME=" + data.folder() + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(Launcher, ADataFolderAloneOpensTheWindowOnThatFolder) {
    ASSERT_TRUE(CopyProgram(WINDOW_STAND_IN, window()));
    for (const std::string& folder : {std::string("/some/other folder"), data.folder()}) {
        const ProgramRun run = RunProgram(launcher(), {"quillbox", "--data-folder=" + folder},
                                          EnvironmentWith({{"QUILLBOX_HOME", "/not/this/one"}}));
        EXPECT_EQ(run.exitStatus, 3) << run;
        EXPECT_EQ(run.out, "quillbox\nQUILLBOX_HOME=" + folder + "\n");
        EXPECT_EQ(run.err, "");
    }
}

// The window gets the folder a shell would have named: its ~ expanded, and absolute.
TEST_F(Launcher, ADataFolderWithATildeOrARelativeOneReachesTheWindowAbsolute) {
    ASSERT_TRUE(CopyProgram(WINDOW_STAND_IN, window()));
    const struct {
        const char* written;
        std::string folder;
    } cases[] = {
        {"~/news", data.path("news")},
        {"~", data.folder()},
        {"news/", data.path("news")},
        {"./news/../news", data.path("news/../news")},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(
            launcher(), {"quillbox", std::string("--data-folder=") + c.written},
            EnvironmentWith({{"HOME", data.folder()}, {"QUILLBOX_HOME", "/not/this/one"}}), false,
            data.folder());
        EXPECT_EQ(run.exitStatus, 3) << c.written << "\n" << run;
        EXPECT_EQ(run.out, "quillbox\nQUILLBOX_HOME=" + c.folder + "\n") << c.written;
    }
    EXPECT_FALSE(testing::PathExists(data.path("~")));
}

TEST_F(Launcher, AWindowProgramThatCannotBeStartedIsOneSentenceAndStatusOne) {
    const struct {
        const char* situation;
        const char* mode;  // nullptr: no window program at all
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "No such file or directory"},
        {"not executable", "0644", "Permission denied"},
    };
    for (const auto& c : cases) {
        if (c.mode) {
            ASSERT_TRUE(CopyProgram(WINDOW_STAND_IN, window()));
            ASSERT_EQ(::chmod(window().c_str(), static_cast<mode_t>(std::stoi(c.mode, nullptr, 8))),
                      0);
        }
        const ProgramRun run = launch("quillbox");
        EXPECT_EQ(run.exitStatus, 1) << c.situation << "\n" << run;
        EXPECT_EQ(run.out, "") << c.situation;
        EXPECT_EQ(run.err,
                  "The window program " + window() + " could not be started: " + c.reason + ".\n")
            << c.situation;
    }
}

// A menu, a script or a user may start the program under any name: the configuration keeps
// its one name, and a file named after the program is not read.
TEST(ConfigurationName, IsTheSameWhateverNameTheProgramRunsUnder) {
    testing::TestApp t;
    t.writeDatabase({testing::Record("Only", "only\r\n")});
    t.writeConfig({"SigTargetFile=named-other.txt"});
    for (const char* other : {"other.INI", "quillbox-window.INI"}) {
        t.writeFile(other, t.readFile("quillbox.INI"));
    }
    t.writeConfig({"SigTargetFile=named-quillbox.txt"});
    for (const char* argv0 :
         {"quillbox", "/no/such/folder/quillbox", "quillbox.bin", "other", "quillbox-window"}) {
        testing::RemoveAll(t.path("named-quillbox.txt"));
        const ProgramRun run = RunQuillbox(t.folder(), {"--next=1"}, argv0);
        EXPECT_EQ(run.exitStatus, 0) << argv0 << "\n" << run;
        EXPECT_EQ(t.readFile("named-quillbox.txt"), "only\n") << argv0;
        EXPECT_FALSE(t.exists("named-other.txt")) << argv0;
    }
}

TEST(Linking, TheCommandLineLoadsNoQtLibrary) {
    const ProgramRun ldd = RunProgram("ldd", {"ldd", QUILLBOX_CLI}, EnvironmentWith({}), true);
    if (!ldd.started) {
        GTEST_SKIP() << "ldd is not installed: " << ldd.startError;
    }
    const bool dynamic = ldd.err.find("not a dynamic executable") == std::string::npos;
    // Linked statically (any build without the sanitizers), it loads no library at all.
    ASSERT_EQ(dynamic, !QUILLBOX_CLI_STATIC) << ldd;
    if (!dynamic) {
        return;
    }
    ASSERT_EQ(ldd.exitStatus, 0) << ldd;
    EXPECT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd;
    EXPECT_EQ(ldd.out.find("libQt"), std::string::npos) << ldd;
}

}  // namespace
}  // namespace qbx
