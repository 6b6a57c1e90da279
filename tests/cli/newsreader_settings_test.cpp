// The lines that point a newsreader at the signature: every command names a data folder
// that is not the default one, quoted so that the shell and each program's configuration
// give back the very folder.

#include "signatures/newsreader_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "base/text.h"
#include "program_run.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

TEST(PrintCommand, NamesTheDataFolderOnlyWhenItIsNotTheDefault) {
    const struct {
        const char* folder;
        const char* command;
    } cases[] = {
        {"/home/jo/.local/share/quillbox", "quillbox --print"},
        {"/home/jo/.local/share/quillbox-work",
         "quillbox --data-folder=/home/jo/.local/share/quillbox-work --print"},
        {"/home/jo/my news", "quillbox --data-folder='/home/jo/my news' --print"},
        {"/home/jo/it's", "quillbox --data-folder='/home/jo/it'\\''s' --print"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintCommand(c.folder, "/home/jo/.local/share/quillbox"), c.command);
    }
}

// A shell given the command runs quillbox with the folder as one argument, whatever it
// holds: a stand-in named quillbox, first in PATH, shows the arguments it got.
TEST(PrintCommand, AShellGivesTheProgramTheFolderUnchanged) {
    testing::TemporaryFolder bin;
    ASSERT_TRUE(testing::WriteBytes(bin.path("quillbox"), "#!/bin/sh\nprintf '%s\\n' \"$@\"\n"));
    ASSERT_EQ(::chmod(bin.path("quillbox").c_str(), 0755), 0);
    for (const std::string folder :
         {"/plain/folder", "/home/jo/my news", "/it's", "/a\"b$HOME`c`\\d", "/x;y|z&w*?[a]",
          "/tab\there", "/new\nline", "/~jo/caf\xC3\xA9"}) {
        const testing::ProgramRun run = testing::RunProgram(
            "/bin/sh", {"sh", "-c", PrintCommand(folder, "/default")},
            testing::EnvironmentWith({{"PATH", bin.folder() + ":/usr/bin:/bin"}}));
        EXPECT_EQ(run.exitStatus, 0) << run;
        EXPECT_EQ(run.out, "--data-folder=" + folder + "\n--print\n") << folder;
    }
}

TEST(NewsreaderSettingLines, EachProgramsLineIsQuotedAsItReadsIt) {
    const std::string file = "/data/a \"b\" $c `d` \\e/sigfile.txt";
    const std::string command = PrintCommand("/data/my news", "/default");
    const std::vector<std::string> lines = SplitLines(NewsreaderSettingLines(file, command));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mutt, in ~/.muttrc:",
                         "    set signature=\"/data/a \\\"b\\\" \\$c \\`d\\` \\\\e/sigfile.txt\"",
                         "    or set signature=\"quillbox --data-folder='/data/my news' --print|\"",
                         "tin, in ~/.tin/tinrc:",
                         "    sigfile=/data/a \"b\" $c `d` \\e/sigfile.txt",
                         "    or sigfile=!quillbox --data-folder='/data/my news' --print",
                         "slrn, in ~/.slrnrc:",
                         "    set signature \"/data/a \\\"b\\\" $c `d` \\\\e/sigfile.txt\"",
                         "Pan: Edit > Edit Posting Profiles > Signature:",
                         "    the file, or the command quillbox --data-folder='/data/my news' "
                         "--print",
                     }));
    EXPECT_NE(NewsreaderSettingLines(file, command).back(), '\n');
}

}  // namespace
}  // namespace qbx::signatures
