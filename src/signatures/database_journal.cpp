#include "signatures/database_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/file_replacement.h"
#include "base/hashing.h"
#include "base/text.h"
#include "formats/database_file.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kFirstLine = "quillbox journal 1\n";
// A journal holds at most the bytes of one record besides its numbers; anything longer is
// none of ours.
constexpr size_t kLongestJournal = 64 * 1024;

std::string hashText(std::string_view bytes) {
    return std::to_string(BytesHash(bytes));
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The bytes a HexWord holds; nullopt for anything else.
std::optional<std::string> bytesOfHexWord(std::string_view word) {
    if (word.empty() || word[0] != 'x' || word.size() % 2 != 1) {
        return std::nullopt;
    }
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string bytes;
    bytes.reserve(word.size() / 2);
    for (size_t at = 1; at < word.size(); at += 2) {
        const int high = digit(word[at]);
        const int low = digit(word[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

enum class Found { Nothing, Read, Unreadable };

// The journal's bytes, read without following a symbolic link: a link at its name is no
// journal of ours, and reads as a damaged one (no bytes).
Found readJournal(const std::string& path, std::string& bytes, int* code) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *code = errno;
        return *code == ENOENT ? Found::Nothing : *code == ELOOP ? Found::Read : Found::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[4096];
        ssize_t got = 0;
        while (bytes.size() <= kLongestJournal &&
               ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))) {
            bytes.append(buffer, static_cast<size_t>(got > 0 ? got : 0));
        }
        if (got < 0) {
            *code = errno;
            ::close(fd);
            return Found::Unreadable;
        }
    }
    ::close(fd);
    return Found::Read;
}

// Takes the journal away for good: its name is gone once the folder is on the disk.
bool removeJournal(const std::string& path, std::string* error, const FileCalls& calls) {
    if (calls.unlink(path.c_str()) != 0 && errno != ENOENT) {
        if (error) {
            *error =
                "its import journal " + path + " could not be removed: " + std::strerror(errno);
        }
        return false;
    }
    std::string reason;
    if (!FlushFolder(folderOf(path), &reason, calls)) {
        if (error) {
            *error = "the removal of its import journal " + path +
                     " could not be written to the disk: " + reason;
        }
        return false;
    }
    return true;
}

// Puts the database back as the journal says it was: cut to its old length, with the
// bytes the first record wrote over.
bool cutBack(const std::string& databasePath, const Journal& journal, std::string* error,
             const FileCalls& calls) {
    WritableFile file(calls);
    return file.open(databasePath, error) && file.truncate(journal.length, error) &&
           (journal.kept.empty() || file.writeAt(journal.start, journal.kept, error)) &&
           file.finish(error);
}

// Undoes the import a journal left behind says was not finished; the caller holds the
// writers' lock, so no import is under way. *undone says what was done, for the user.
bool undoUnfinishedImport(const std::string& databasePath, std::string* undone, std::string* error,
                          const FileCalls& calls) {
    const std::string path = JournalPath(databasePath);
    std::string bytes;
    int code = 0;
    switch (readJournal(path, bytes, &code)) {
        case Found::Nothing:
            return true;
        case Found::Unreadable:
            *error = "its import journal " + path + " could not be read: " + std::strerror(code);
            return false;
        case Found::Read:
            break;
    }
    const std::optional<Journal> journal = ParseJournal(bytes);
    const std::string database = "the signature database " + databasePath;
    if (!journal) {
        // Nothing tells how long the database was: cutting it anywhere would be a guess
        // that may take signatures with it, and a journal kept would stop every writer.
        if (!removeJournal(path, error, calls)) {
            return false;
        }
        *undone = "The import journal " + path + " was damaged, so an import into " + database +
                  " that did not finish could not be undone; the database is left as it is, "
                  "and its last signatures may be incomplete.";
        return true;
    }
    struct stat info {};
    const bool found = ::stat(databasePath.c_str(), &info) == 0;
    if (!found && errno != ENOENT) {
        *error = std::strerror(errno);
        return false;
    }
    if (!found || static_cast<unsigned long long>(info.st_dev) != journal->device ||
        static_cast<unsigned long long>(info.st_ino) != journal->inode ||
        static_cast<long long>(info.st_size) < journal->length) {
        if (!removeJournal(path, error, calls)) {
            return false;
        }
        *undone = "An import into " + database +
                  " did not finish, but the database was replaced or cut since; it is left as it "
                  "is.";
        return true;
    }
    std::string reason;
    if (!cutBack(databasePath, *journal, &reason, calls)) {
        *error = "an import into it that did not finish could not be undone: " + reason;
        return false;
    }
    if (!removeJournal(path, error, calls)) {
        return false;
    }
    *undone = "An import into " + database + " did not finish and was undone: the database holds" +
              NumberText(formats::RecordCountForLength(journal->length)) +
              " signatures, as it did before.";
    return true;
}

// After a failed append: the database as the journal says it was, or, when even that
// fails, the journal left for the next writer. What the failure's reason gets added.
std::string undoAfterFailure(const std::string& databasePath, const Journal& journal,
                             const FileCalls& calls) {
    std::string reason;
    if (cutBack(databasePath, journal, &reason, calls) &&
        removeJournal(JournalPath(databasePath), &reason, calls)) {
        return "; the database is as it was";
    }
    return ", and what was written could not be taken out yet (" + reason +
           "); it is taken out before the database is next written";
}

}  // namespace

std::string JournalPath(const std::string& databasePath) {
    return FileBesideDatabase(databasePath, ".quillbox-journal");
}

std::string JournalBytes(const Journal& journal) {
    std::string lines = std::string(kFirstLine) + std::to_string(journal.length) + " " +
                        std::to_string(journal.device) + " " + std::to_string(journal.inode) + " " +
                        std::to_string(journal.start) + " " + HexWord(journal.kept) + "\n";
    return lines + "end " + hashText(lines) + "\n";
}

std::optional<Journal> ParseJournal(std::string_view bytes) {
    const size_t end = bytes.rfind("end ");
    if (!StartsWith(bytes, kFirstLine) || end == std::string_view::npos ||
        bytes.substr(end) != "end " + hashText(bytes.substr(0, end)) + "\n") {
        return std::nullopt;
    }
    std::istringstream fields(
        std::string(bytes.substr(kFirstLine.size(), end - kFirstLine.size())));
    Journal journal;
    std::string kept;
    std::string rest;
    if (!(fields >> journal.length >> journal.device >> journal.inode >> journal.start >> kept) ||
        (fields >> rest) || journal.length < 0 || journal.start < 0) {
        return std::nullopt;
    }
    std::optional<std::string> keptBytes = bytesOfHexWord(kept);
    // Kept bytes reach from the start to the old length; without them the start lies at or
    // after it.
    if (!keptBytes ||
        (keptBytes->empty()
             ? journal.start < journal.length
             : journal.start + static_cast<long long>(keptBytes->size()) != journal.length)) {
        return std::nullopt;
    }
    journal.kept = std::move(*keptBytes);
    return journal;
}

bool JournalExists(const std::string& databasePath) {
    struct stat info {};
    return ::lstat(JournalPath(databasePath).c_str(), &info) == 0;
}

long long ReadableLength(const std::string& databasePath, long long length) {
    std::string bytes;
    int code = 0;
    if (readJournal(JournalPath(databasePath), bytes, &code) != Found::Read) {
        return length;
    }
    const std::optional<Journal> journal = ParseJournal(bytes);
    struct stat info {};
    if (!journal || ::stat(databasePath.c_str(), &info) != 0 ||
        static_cast<unsigned long long>(info.st_dev) != journal->device ||
        static_cast<unsigned long long>(info.st_ino) != journal->inode) {
        return length;
    }
    return std::min(length, journal->length);
}

bool DatabaseWriting::begin(const std::string& databasePath, Creation creation, std::string* error,
                            const FileCalls& calls, std::chrono::milliseconds patience) {
    undone_.clear();
    std::string reason;
    if (creation == Creation::MustExist) {
        struct stat info {};
        if (::stat(databasePath.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
            reason = std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno);
        }
    }
    if (reason.empty()) {
        switch (
            LockDatabase(lock_, databasePath, AdvisoryLock::Mode::Exclusive, patience, &reason)) {
            case AdvisoryLock::State::Held:
                undoUnfinishedImport(databasePath, &undone_, &reason, calls);
                break;
            case AdvisoryLock::State::NoLockFile:
                // Without a lock nothing is undone: an import may still be writing.
                reason.clear();
                if (JournalExists(databasePath)) {
                    reason = "an import into it did not finish, and its lock file " +
                             WritersLockPath(databasePath) + " cannot be made to undo it";
                }
                break;
            case AdvisoryLock::State::HeldElsewhere:
            case AdvisoryLock::State::Failed:
                break;
        }
    }
    if (!reason.empty()) {
        lock_.unlock();
        if (error) {
            *error = reason;
        }
        return false;
    }
    return true;
}

bool AppendRecordsWhole(const std::string& databasePath, int first,
                        const std::vector<formats::SigRecord>& records, std::string* error,
                        const FileCalls& calls) {
    if (records.empty()) {
        return true;
    }
    const auto fail = [error](const std::string& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
    std::string reason;
    ReadOnlyFile file;
    if (!file.open(databasePath, &reason)) {
        return fail(reason);
    }
    Journal journal;
    journal.length = file.length();
    if (!formats::CanWriteRecord(journal.length, first)) {
        return fail("The file holds only " +
                    std::to_string(formats::RecordCountForLength(journal.length)) + " records");
    }
    journal.start = formats::RecordOffset(first);
    if (journal.start < journal.length) {
        std::optional<std::string> kept = file.readAt(
            journal.start, static_cast<size_t>(journal.length - journal.start), &reason);
        if (!kept) {
            return fail(reason);
        }
        journal.kept = std::move(*kept);
    }
    struct stat info {};
    if (::stat(databasePath.c_str(), &info) != 0) {
        return fail(std::strerror(errno));
    }
    journal.device = static_cast<unsigned long long>(info.st_dev);
    journal.inode = static_cast<unsigned long long>(info.st_ino);
    file.close();

    // The journal is on the disk, name and all, before the first byte is appended.
    const std::string path = JournalPath(databasePath);
    if (!ReplaceWholeFile(path, JournalBytes(journal), &reason, calls) ||
        !FlushFolder(folderOf(path), &reason, calls)) {
        // A journal that went in without its folder's flush names the database as it is:
        // undoing it changes nothing.
        removeJournal(path, nullptr, calls);
        return fail("its import journal " + path + " could not be written: " + reason +
                    "; the database is as it was");
    }
    int appended = 0;
    if (!formats::DatabaseFile(databasePath).append(first, records, &appended, &reason, calls)) {
        return fail(reason + undoAfterFailure(databasePath, journal, calls));
    }
    // The records are on the disk; they count once the journal is gone.
    if (!removeJournal(path, &reason, calls)) {
        return fail(reason + undoAfterFailure(databasePath, journal, calls));
    }
    return true;
}

Expected<std::string> UndoUnfinishedImport(const std::string& databasePath, const FileCalls& calls,
                                           std::chrono::milliseconds patience) {
    if (databasePath.empty() || !JournalExists(databasePath)) {
        return std::string();
    }
    // A journal beside a database that is gone is settled too.
    DatabaseWriting writing;
    std::string error;
    if (!writing.begin(databasePath, Creation::MayCreate, &error, calls, patience)) {
        return Failure{"The signature database " + databasePath +
                       " could not be checked for an import that did not finish: " + error + "."};
    }
    return writing.undone();
}

}  // namespace qbx::signatures
