// Every file the program writes either ends up whole and new or stays exactly as it was,
// when the disk is full; the failure is said, never reported as a success. The limit on
// file sizes makes every write past it fail as a full disk would, for root as well.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/header_footer.h"
#include "app/signatures.h"
#include "app/switching.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Runs the check in a child process whose files may not grow past limit bytes; the
// child's own assertions decide its exit status.
void withFileSizeLimit(rlim_t limit, const std::function<void()>& check) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            ::_exit(2);
        }
        check();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above (2: no limit)";
}

TEST(FullDisk, EveryWriterKeepsTheOldFileAndSaysWhy) {
    const std::string big(600, 'x');
    const struct {
        const char* writer;
        const char* file;
        std::function<void(App&)> write;
        const char* said;
    } cases[] = {
        {"a switch", "sigfile.txt", [](App& app) { SignatureRandomize(app, 2); },
         " The signature file "},
        {"Save Configuration", "quillbox.INI",
         [](App& app) { app.Form1.userMenu(app.Form1.mnuSave); },
         " The configuration could not be saved to "},
        {"saving the header", "header.dat",
         [&big](App& app) {
             app.state.EditingBlock = "Header";
             app.Form1.txtSignature.setText(big);
             HF_Save(app);
         },
         " The block file "},
        {"saving a signature", "qbx.dat",
         [](App& app) {
             app.state.CurrentSigNumber = 1;
             SigRead(app, SigReadMode::EditSig, 1);
             app.Form1.txtSignature.setText("changed\r\n");
             SigSave(app);
         },
         " The signature could not be saved to "},
        {"deleting a signature", "qbx.dat",
         [](App& app) {
             app.state.SkipSavingSigNumber = 1;
             SigSave(app);
         },
         " The signature could not be deleted from "},
    };
    for (const auto& c : cases) {
        TestApp t;
        t.writeConfig({"Headers_Enabled=True"});
        t.writeDatabase(
            {Record("One", big + "\r\n"), Record("Two", big + "\r\n"), Record("Three", "3\r\n")});
        t.writeFile("sigfile.txt", "old signature\r\n");
        t.writeFile("header.dat", "old header\r\n");
        App& app = t.start();
        const std::string before = t.readFile(c.file);
        // The database is already past the limit: any write into it fails.
        withFileSizeLimit(400, [&] {
            c.write(app);
            EXPECT_EQ(t.readFile(c.file), before) << c.writer;
            EXPECT_EQ(app.Form1.lblMessage.text().rfind(c.said, 0), 0u)
                << c.writer << ": " << app.Form1.lblMessage.text();
            EXPECT_NE(app.Form1.lblMessage.text().find("File too large"), std::string::npos)
                << c.writer << ": " << app.Form1.lblMessage.text();
        });
        // Nothing half-written lies about.
        EXPECT_EQ(t.readFile(c.file), before) << c.writer;
    }
}

}  // namespace
}  // namespace qbx
