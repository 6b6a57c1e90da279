// The database read begun ahead of start-up's full read: it stands only for the file as it
// still is.

#include "signatures/table_read_ahead.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "signatures/database_journal.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

using testing::DatabaseBytes;
using testing::Record;

class TableReadAheadTest : public ::testing::Test {
protected:
    testing::TemporaryFolder dir;
    const std::string path = dir.path("qbx.dat");

    void write(const std::vector<std::string>& titles, const std::string& name = "qbx.dat") {
        std::vector<formats::SigRecord> records;
        for (const std::string& title : titles) {
            records.push_back(Record(title, "text"));
        }
        dir.writeFile(name, DatabaseBytes(records));
    }

    // What start-up shows: the read taken, or else a read made now.
    static SharedTexts shown(TableReadAhead& ahead, const std::string& path) {
        const std::optional<TableRead> early = ahead.take(path);
        return (early ? *early : ReadSignatureTable(path)).table.titles();
    }
};

TEST_F(TableReadAheadTest, TheReadOfAnUnchangedFileIsTakenOnce) {
    write({"One", "Two"});
    TableReadAhead ahead;
    ahead.start(path);
    const std::optional<TableRead> early = ahead.take(path);
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->read);
    EXPECT_EQ(early->table.titles(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(early->table.fileSize, 2 * formats::kRecordSize);
    // A later full read reads the file itself.
    EXPECT_FALSE(ahead.take(path));
}

TEST_F(TableReadAheadTest, NothingForAnotherFileAndTheFileAsItIsWhenItWasMissing) {
    write({"One"}, "other.dat");
    TableReadAhead ahead;
    ahead.start(dir.path("other.dat"));
    EXPECT_FALSE(ahead.take(path));

    // Whether the read ran before or after the file was made, what is shown is the file.
    TableReadAhead missing;
    missing.start(path);
    write({"Made"});
    EXPECT_EQ(shown(missing, path), (std::vector<std::string>{"Made"}));

    TableReadAhead never;
    EXPECT_FALSE(never.take(path));
}

TEST_F(TableReadAheadTest, AFileReplacedAfterTheStartShowsItsNewTitles) {
    write({"Old"});
    TableReadAhead ahead;
    ahead.start(path);
    // Replaced as every safe write replaces it: whenever the read ran, what is shown is
    // the new file.
    write({"New", "Newer"}, "qbx.dat.new");
    ASSERT_EQ(::rename(dir.path("qbx.dat.new").c_str(), path.c_str()), 0);
    EXPECT_EQ(shown(ahead, path), (std::vector<std::string>{"New", "Newer"}));
}

// A read made while an import was being written stops where the import began. The end of
// the import removes its journal and leaves the file as it is, so that such a read would
// stand for the whole file: it is not taken, and start-up reads the file again.
TEST_F(TableReadAheadTest, AReadThatLeftAnImportOutIsNotTaken) {
    write({"Old"});
    const long long before = formats::kRecordSize;
    write({"Old", "Imported"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const std::string journal = JournalPath(path);
    dir.writeFile(journal.substr(journal.rfind('/') + 1),
                  JournalBytes({before, info.st_dev, info.st_ino, before, ""}));
    TableReadAhead ahead;
    ahead.start(path);
    EXPECT_FALSE(ahead.take(path));
    EXPECT_EQ(ReadSignatureTable(path).table.titles(), std::vector<std::string>{"Old"});
    ASSERT_EQ(::unlink(journal.c_str()), 0);
    EXPECT_EQ(ReadSignatureTable(path).table.titles(),
              (std::vector<std::string>{"Old", "Imported"}));
}

}  // namespace
}  // namespace qbx::signatures
