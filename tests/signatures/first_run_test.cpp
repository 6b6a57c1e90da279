// The files a first run writes, and the database it must never write over.

#include "signatures/first_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/database_file.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

TEST(FirstRun, NeverWritesOverADatabaseItCannotRead) {
    testing::TemporaryFolder folder;
    const std::string before = testing::DatabaseBytes({testing::Record("Mine", "one\r\n")});
    folder.writeFile("qbx.dat", before);
    ASSERT_EQ(::chmod(folder.path("qbx.dat").c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.folder().c_str(), 0777), 0);
    const ProgramFiles files{folder.folder(), folder.path("quillbox.INI"),
                             folder.path("header.dat"), folder.path("footer.dat")};

    const testing::ChildOutcome run = testing::RunInChild(testing::HonourFilePermissions, [&] {
        const Outcome written = WriteFirstRun(files, FileStamp{".99b4r1", "09-30-1996"});
        EXPECT_FALSE(written);
        EXPECT_EQ(
            written.failure().rfind(
                "The signature database " + folder.path("qbx.dat") + " could not be read: ", 0),
            0u)
            << written.failure();
    });
    EXPECT_EQ(run, testing::ChildOutcome::Passed);

    ASSERT_EQ(::chmod(folder.path("qbx.dat").c_str(), 0600), 0);
    EXPECT_EQ(folder.readFile("qbx.dat"), before);
    // Nor is a configuration written that would make the next start take it as set up.
    EXPECT_FALSE(folder.exists("quillbox.INI"));
}

}  // namespace
}  // namespace qbx::signatures
