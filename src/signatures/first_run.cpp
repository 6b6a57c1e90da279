/*
 * Prepares the data folder for a first start by writing two files in a fixed order. WriteFirstRun
 * takes the writers' lock, measures the database, and puts the welcome record there only if no
 * record is counted. The configuration file follows once that step has succeeded, and each failure
 * returns at once with a sentence for the user.
 */
#include "signatures/first_run.h"

#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/text.h"
#include "formats/database_file.h"
#include "signatures/database_journal.h"

namespace qbx::signatures {

formats::SigRecord WelcomeRecord(const std::string& programVersion) {
    formats::SigRecord record;
    record.Reserved = -1;
    record.MarkedForDeletion = formats::kKept;
    record.Title = "Welcome to QBX!";
    record.Text =
        JoinLines({"Welcome to Quillbox!", "", "You can specify your settings on the Setup tab,",
                   "and also import and export Forte Agent style", "signature databases.", "",
                   "Thank you for trying QBX version" + programVersion});
    return record;
}

Outcome WriteFirstRun(const ProgramFiles& files, const FileStamp& stamp) {
    const std::string database = DefaultSettings(files.dataFolder).SigDBaseFile;
    std::string error;
    {
        // Held while the database is looked at, so that no record another writer adds
        // then is written over.
        DatabaseWriting writing;
        if (!writing.begin(database, Creation::MayCreate, &error)) {
            return Failure{"The first signature database " + database +
                           " could not be written: " + error + "."};
        }
        // Measured only after begin, which may have cut an unfinished import off the database and
        // so changed its length.
        const std::optional<long long> length = FileLength(database, &error);
        // A database that is there but cannot be read is the user's: never written over.
        if (!length && !NothingAt(database)) {
            return Failure{"The signature database " + database + " could not be read: " + error +
                           "."};
        }
        // A missing database counts as length 0. One whose length makes no whole record is
        // replaced too, whatever bytes it holds.
        const bool hasRecords = formats::RecordCountForLength(length.value_or(0)) > 0;
        if (!hasRecords &&
            !ReplaceWholeFile(database, formats::encodeRecord(WelcomeRecord(stamp.ProgramVersion)),
                              &error)) {
            return Failure{"The first signature database " + database +
                           " could not be written: " + error + "."};
        }
    }
    // Reached also when the database already had records. If this write fails, the welcome record
    // stays, and the next attempt finds it and does not write it again.
    if (!ReplaceWholeFile(files.ConfigFile, DefaultSettingsFileBytes(files.dataFolder, stamp),
                          &error)) {
        return Failure{"The configuration file " + files.ConfigFile +
                       " could not be created: " + error + "."};
    }
    return Done{};
}

}  // namespace qbx::signatures
