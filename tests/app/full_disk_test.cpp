// Every file the program writes either ends up whole and new or stays exactly as it was,
// when the disk is full; the failure is said, never reported as a success. The limit on
// file sizes makes every write past it fail as a full disk would, for root as well.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/editor.h"
#include "app/editor_view.h"
#include "app/header_footer.h"
#include "app/header_footer_editing.h"
#include "app/switching.h"
#include "support/child_process.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Runs the check in a child process whose files may not grow past limit bytes.
void withFileSizeLimit(unsigned long limit, const std::function<void()>& check) {
    EXPECT_EQ(testing::RunInChild([limit] { return testing::LimitFileSizes(limit); }, check),
              testing::ChildOutcome::Passed)
        << "see the child's failures above";
}

TEST(FullDisk, EveryWriterKeepsTheOldFileAndSaysWhy) {
    const std::string big(600, 'x');
    const struct {
        const char* writer;
        const char* file;
        std::function<void(App&)> write;
        const char* said;
    } cases[] = {
        {"a switch", "sigfile.txt", [](App& app) { SwitchSignatureNow(app, 2); },
         " The signature file "},
        {"Save Configuration", "quillbox.INI",
         [](App& app) { app.mainWindow.userMenu(app.mainWindow.mnuSave); },
         " The configuration could not be saved to "},
        {"saving the header", "header.dat",
         [&big](App& app) {
             EditBlock(app, signatures::EditedBlock::Header);
             app.mainWindow.txtSignature.setText(big);
             SaveHeaderAndFooter(app);
         },
         " The block file "},
        {"saving a signature", "qbx.dat",
         [](App& app) {
             LoadSignature(app, 1);
             app.mainWindow.txtSignature.setText("changed\r\n");
             SaveSignature(app);
         },
         " The signature could not be saved to "},
        {"deleting a signature", "qbx.dat",
         [](App& app) {
             LoadSignature(app, 1);
             DeleteSignature(app);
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
            EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(c.said, 0), 0u)
                << c.writer << ": " << app.mainWindow.lblMessage.text();
            EXPECT_NE(app.mainWindow.lblMessage.text().find("File too large"), std::string::npos)
                << c.writer << ": " << app.mainWindow.lblMessage.text();
        });
        // Nothing half-written lies about.
        EXPECT_EQ(t.readFile(c.file), before) << c.writer;
    }
}

// A first run on a full disk writes nothing it cannot finish, so the next start is a
// first run again; no file is left empty in place of one that could not be written.
TEST(FullDisk, AFirstRunThatCannotWriteLeavesNoEmptyFilesAndIsAFirstRunAgain) {
    TestApp t;
    withFileSizeLimit(1, [&] {
        App& app = t.start();
        for (const char* file : {"quillbox.INI", "qbx.dat", "header.dat", "footer.dat"}) {
            EXPECT_FALSE(t.exists(file)) << file << ": " << t.readFile(file).size() << " bytes";
        }
        EXPECT_EQ(
            app.state.status.failures().at(0).sentence.rfind("The first signature database ", 0),
            0u);
    });
    App& app = t.start();
    EXPECT_TRUE(t.exists("quillbox.INI"));
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), std::vector<std::string>{"Welcome to QBX!"});
}

}  // namespace
}  // namespace qbx
