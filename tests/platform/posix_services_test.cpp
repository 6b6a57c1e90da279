// The plain POSIX services: the program's environment, the clock, the random source and
// ending the process. Each test works in its own temporary folder.

#include "platform/posix/posix_services.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qbx::platform {
namespace {

// Follows links, so a link to a folder counts as a folder. A path that is missing or can't be
// reached gives false.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Deletes a whole tree, depth first, because rmdir only takes an empty folder. It uses lstat, so a
// link is unlinked and the folder it points to is left alone. Errors are ignored: this runs from a
// destructor, where cleaning up is best effort.
void RemoveAll(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        // A test may have left a folder read-only.
        ::chmod(path.c_str(), 0700);
        if (DIR* folder = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(folder)) {
                const std::string name = entry->d_name;
                // Skipping these two entries is what ends the recursion; following "." would enter
                // the same folder again and ".." would climb out of the tree.
                if (name != "." && name != "..") {
                    RemoveAll(path + "/" + name);
                }
            }
            ::closedir(folder);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

// A fresh folder, under its real name since the environment reports real paths; removed
// with all it holds at the end.
class TemporaryFolder {
public:
    // If mkdtemp fails, path_ stays empty and the destructor then removes nothing.
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so the pattern
        // has to be a writable string and holds the real name afterwards.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillbox-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            char* real = ::realpath(pattern.c_str(), nullptr);
            // The resolved name matters where the base folder is itself a link: a comparison with
            // a path reported by the environment would otherwise fail. The buffer from realpath
            // belongs to the caller.
            path_ = real ? real : pattern;
            std::free(real);
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            RemoveAll(path_);
        }
    }
    // A copy would delete the same folder a second time, perhaps while the other owner still uses
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Creates an empty file. The ASSERT macros return from this helper alone, so the calling test
// records the failure but runs on.
void WriteFile(const std::string& path, mode_t mode) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr) << path;
    std::fclose(file);
    // chmod sets exactly this mode, whereas the mode fopen gives a new file is cut down by the
    // umask.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Here the umask does apply to the mode. The modes passed in this document, 0700 and 0555, keep
// the property their tests need either way: 0555 has no write bit to begin with.
void MakeFolder(const std::string& path, mode_t mode = 0700) {
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
}

// Sets an environment variable, or unsets it when given nullopt, for the length of a scope. The
// destructor puts back the earlier state, including having been unset. The environment is shared
// by the whole process, so a leftover value would reach later tests.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        // The old value is copied before set() runs, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

// Changes the process's working folder for the length of a scope and returns to the old one in the
// destructor. Like the environment, the working folder is shared by the whole process.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) {
        // With a null buffer getcwd allocates one of the right size, which has to be freed here.
        // If the current folder can't be named, the way back leads to "/".
        char* old = ::getcwd(nullptr, 0);
        old_ = old ? old : "/";
        std::free(old);
        EXPECT_EQ(::chdir(folder.c_str()), 0) << folder;
    }
    ~ScopedWorkingFolder() { EXPECT_EQ(::chdir(old_.c_str()), 0); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::string old_;
};

// Root passes every permission check, so tests of refused access mean nothing for it.
bool RunsAsRoot() {
    // Permission checks go by the effective user, not by the one who started the program.
    return ::geteuid() == 0;
}

// --- Environment -------------------------------------------------------------------------

TEST(PosixEnvironmentTest, ExecutableNameIsArgv0WithoutFolderAndExtension) {
    struct Case {
        const char* argv0;
        const char* name;
    };
    const Case cases[] = {
        {"quillbox", "quillbox"},
        {"/usr/bin/quillbox", "quillbox"},
        {"./x/quillbox.bin", "quillbox"},
        {"quillbox.INI.bak", "quillbox.INI"},     // only the last extension goes
        {"/opt/quill.box/quillbox", "quillbox"},  // a dot in a folder is no extension
        {"/home/user/.quillbox", ".quillbox"},    // nor is the dot of a hidden name
        {"../launcher.d/.quillbox.sh", ".quillbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv0);
        EXPECT_EQ(PosixEnvironment(c.argv0).executableName(), c.name);
    }
}

TEST(PosixEnvironmentTest, ProgramFolderHoldsTheRunningExecutableWhateverArgv0Says) {
    struct stat self {};
    // stat follows the link, so self describes the executable itself. Its device and inode numbers
    // identify it below whatever it is called.
    if (::stat("/proc/self/exe", &self) != 0) {
        GTEST_SKIP() << "no /proc/self/exe here";
    }
    const std::string folder = PosixEnvironment("/nowhere/quillbox").programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // Only the root folder may end in a slash.
    EXPECT_TRUE(folder == "/" || folder.back() != '/') << folder;

    // Looks for the running executable among the folder's entries by device and inode. Comparing
    // names would prove less, as another folder could hold a file of the same name.
    bool found = false;
    if (DIR* listing = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            struct stat info {};
            const std::string path = folder + "/" + entry->d_name;
            if (::stat(path.c_str(), &info) == 0 && info.st_dev == self.st_dev &&
                info.st_ino == self.st_ino) {
                found = true;
            }
        }
        ::closedir(listing);
    }
    EXPECT_TRUE(found) << "the test program is not in " << folder;
}

TEST(PosixEnvironmentTest, WithoutArgv0TheNameComesFromTheLink) {
    TemporaryFolder temp;
    MakeFolder(temp / "bin");
    WriteFile(temp / "bin/quillbox.bin", 0755);
    ASSERT_EQ(::symlink((temp / "bin/quillbox.bin").c_str(), (temp / "self").c_str()), 0);

    // The second argument takes the place of the link to the running program. With argv[0] empty,
    // both answers must come from its target: bin/quillbox.bin gives the folder bin and, without
    // its extension, the name quillbox.
    PosixEnvironment environment("", temp / "self");
    EXPECT_EQ(environment.executableName(), "quillbox");
    EXPECT_EQ(environment.programFolder(), temp / "bin");
}

// Where /proc is missing, the folder comes from argv[0] the way the shell found the
// program.
TEST(PosixEnvironmentTest, ProgramFolderFallsBackToArgv0) {
    // Builds one good program and three variants of "prog" for the lookup to deal with: plain/prog
    // has no execute bit, nested/prog is a folder, and link/prog is a link to the good one.
    TemporaryFolder temp;
    MakeFolder(temp / "bin");
    WriteFile(temp / "bin/prog", 0755);
    MakeFolder(temp / "plain");
    WriteFile(temp / "plain/prog", 0644);
    MakeFolder(temp / "nested");
    MakeFolder(temp / "nested/prog");
    MakeFolder(temp / "link");
    ASSERT_EQ(::symlink((temp / "bin/prog").c_str(), (temp / "link/prog").c_str()), 0);

    struct Case {
        std::string argv0;
        std::string pathVariable;
        std::string workingFolder;
        std::string folder;
    };
    const std::string t = temp.path();
    // This folder is never created, so a row using it can't succeed through PATH by accident.
    const std::string noPath = t + "/empty";
    // Each row gives argv[0], PATH, the working folder and the expected program folder. A name
    // with a slash is taken relative to the working folder: "../bin/prog" in t/plain leads to
    // t/bin. A bare name goes through PATH in order: with "/nowhere::t/plain" the empty middle
    // entry stands for the working folder t/bin, where prog can run. When nothing fits, as in the
    // last two rows, the answer is an empty string.
    const std::vector<Case> cases = {
        {t + "/bin/prog", noPath, t, t + "/bin"},
        {"bin/prog", noPath, t, t + "/bin"},
        {"./bin/prog", noPath, t, t + "/bin"},
        {"../bin/prog", noPath, t + "/plain", t + "/bin"},
        // A link is followed to the real program, as /proc/self/exe would be.
        {t + "/link/prog", noPath, t, t + "/bin"},
        // A program that is gone still names its folder.
        {"/gone/quillbox", noPath, t, "/gone"},
        {"/quillbox", noPath, t, "/"},
        // A bare name is looked up in PATH, past files that cannot run and folders.
        {"prog", t + "/plain:" + t + "/nested:" + t + "/bin", "/", t + "/bin"},
        {"prog", "/nowhere::" + t + "/plain", t + "/bin", t + "/bin"},  // "" is here
        {"prog", t + "/plain", t, ""},
        {"", noPath, t, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("argv0 \"" + c.argv0 + "\", PATH " + c.pathVariable + ", in " +
                     c.workingFolder);
        // Both guards live until the end of the pass, so they cover the constructor as well as the
        // question, and each row starts from the original state.
        const ScopedVariable path("PATH", c.pathVariable);
        const ScopedWorkingFolder working(c.workingFolder);
        // "/no-link" does not exist under the temporary folder, which stands for a system without
        // /proc and forces the use of argv[0].
        EXPECT_EQ(PosixEnvironment(c.argv0, t + "/no-link").programFolder(), c.folder);
    }
}

TEST(PosixEnvironmentTest, Argv0IsResolvedInTheFolderTheProgramStartedIn) {
    TemporaryFolder temp;
    MakeFolder(temp / "bin");
    WriteFile(temp / "bin/prog", 0755);
    // The optional lets the object be built inside the inner scope and outlive the working folder
    // that was current then.
    std::optional<PosixEnvironment> environment;
    {
        const ScopedWorkingFolder working(temp.path());
        environment.emplace("bin/prog", temp / "no-link");
    }
    // From here "bin/prog" would point below /bin. The expected answer therefore requires the
    // starting folder to be taken into account at construction, not at the time of the question.
    const ScopedWorkingFolder elsewhere("/");
    EXPECT_EQ(environment->programFolder(), temp / "bin");
}

TEST(PosixEnvironmentTest, VariableTellsUnsetFromEmpty) {
    // A set value, a set but empty one and an unset one. The empty string and nullopt must come
    // back as different answers.
    const std::optional<std::string> values[] = {std::string("a value"), std::string(),
                                                 std::nullopt};
    for (const auto& value : values) {
        SCOPED_TRACE(value.value_or("unset"));
        const ScopedVariable variable("QUILLBOX_TEST_VARIABLE", value);
        EXPECT_EQ(PosixEnvironment("quillbox").variable("QUILLBOX_TEST_VARIABLE"), value);
    }
}

TEST(PosixEnvironmentTest, MakeFolderCreatesParentsLikeMkdirP) {
    TemporaryFolder temp;
    WriteFile(temp / "file", 0644);
    MakeFolder(temp / "existing");

    struct Case {
        std::string folder;
        bool made;
    };
    // A folder that already exists counts as success, and doubled or trailing slashes do no harm.
    // It fails where a plain file has the wanted name or stands in the place of a parent, and for
    // an empty name.
    const std::vector<Case> cases = {
        {temp / "a/b/c", true},    {temp / "existing", true},  {temp / "x//y///z/", true},
        {"relative/deeper", true},  // in the working folder, which is temp
        {temp / "file", false},    {temp / "file/sub", false}, {"", false},
    };
    // Declared after temp, so it is destroyed first and the process has left the folder before
    // temp deletes it.
    const ScopedWorkingFolder working(temp.path());
    PosixEnvironment environment("quillbox");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(environment.makeFolder(c.folder), c.made);
        // Checks the disk as well as the return value, so a wrong claim of success or failure
        // shows.
        EXPECT_EQ(IsFolder(c.folder), c.made);
    }
    // Asks again by absolute path, which proves that the relative folder was made under temp.
    EXPECT_TRUE(IsFolder(temp / "relative/deeper"));
}

TEST(PosixEnvironmentTest, MadeFoldersFollowTheUmask) {
    TemporaryFolder temp;
    // A group-writable umask, so that a fixed mode such as 0755 shows.
    const mode_t old = ::umask(002);
    // The result is only stored here and checked after the umask is restored. An ASSERT at this
    // point could return early and leave the changed umask to later tests.
    const bool made = PosixEnvironment("quillbox").makeFolder(temp / "parent/child");
    ::umask(old);
    ASSERT_TRUE(made);
    for (const char* folder : {"parent", "parent/child"}) {
        SCOPED_TRACE(folder);
        struct stat info {};
        ASSERT_EQ(::stat((temp / folder).c_str(), &info), 0);
        // 0777 without the umask's 002 gives 0775, for the parent as well as the last folder. The
        // mask 07777 drops the file type bits from st_mode.
        EXPECT_EQ(info.st_mode & 07777, 0775u);
    }
}

TEST(PosixEnvironmentTest, MakeFolderFailsInAFolderItMayNotWrite) {
    if (RunsAsRoot()) {
        GTEST_SKIP() << "root may write anywhere";
    }
    TemporaryFolder temp;
    // Without a write bit on "locked", the first missing parent, "a", can't be made.
    MakeFolder(temp / "locked", 0555);
    EXPECT_FALSE(PosixEnvironment("quillbox").makeFolder(temp / "locked/a/b"));
}

TEST(PosixEnvironmentTest, IsWritableFolderOnlyForAFolderThatMayBeWritten) {
    TemporaryFolder temp;
    WriteFile(temp / "file", 0666);
    MakeFolder(temp / "locked", 0555);

    struct Case {
        std::string path;
        bool writable;
    };
    // The file has mode 0666, so its rows fail for not being a folder, not for lack of permission.
    // The trailing slash in "file/" must not change that.
    std::vector<Case> cases = {
        {temp.path(), true},
        {temp / "missing", false},
        {temp / "file", false},
        {temp / "file/", false},
        {"", false},
    };
    // For root the locked folder would be writable, so this row is left out while the others still
    // run.
    if (!RunsAsRoot()) {
        cases.push_back({temp / "locked", false});
    }
    PosixEnvironment environment("quillbox");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(environment.isWritableFolder(c.path), c.writable);
    }
}

// --- Clock -------------------------------------------------------------------------------

std::string LocalDateText() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    // Ten characters and the terminator fit in 16. The zeroed buffer yields an empty string if the
    // local time can't be worked out.
    char text[16] = {};
    if (::localtime_r(&now, &local)) {
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    }
    return text;
}

TEST(PosixClockTest, TodayIsTheLocalDate) {
    // The clock is read between two independent readings, so its date must match one of them even
    // if the day changes in between.
    const std::string before = LocalDateText();
    const Date date = PosixClock().today();
    const std::string after = LocalDateText();

    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    // Midnight may pass between the readings.
    EXPECT_TRUE(text == before || text == after) << text << " is not " << before;
    EXPECT_GE(date.year, 2024);
}

TEST(PosixClockTest, SeedValuesDifferFromCallToCall) {
    PosixClock clock;
    // A set drops duplicates, so its size equals the number of calls only if no two seeds were the
    // same.
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 8; ++i) {
        seeds.insert(clock.seedValue());
    }
    EXPECT_EQ(seeds.size(), 8u);
}

// Processes started together see the same time; they must still get different seeds.
TEST(PosixClockTest, SeedValuesDifferBetweenProcessesStartedTogether) {
    constexpr int kChildren = 4;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kChildren; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child sends its seed through the pipe, as its memory is not shared with the parent.
        // It leaves by _exit so that it neither runs the rest of the tests nor flushes output
        // buffers inherited from the parent. The four bytes are far below the size up to which
        // pipe writes are atomic, so seeds from several children can't mix.
        if (child == 0) {
            const std::uint32_t seed = PosixClock().seedValue();
            const bool written = ::write(pipeEnds[1], &seed, sizeof seed) == sizeof seed;
            ::_exit(written ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(pipeEnds[1]);

    // The parent's own seed takes part too, which makes five values in the end.
    std::set<std::uint32_t> seeds{PosixClock().seedValue()};
    std::uint32_t seed = 0;
    // The loop ends at end of file, which comes once no write end is open. That is why the parent
    // closes its own first; otherwise this read would wait forever after the last child.
    while (::read(pipeEnds[0], &seed, sizeof seed) == sizeof seed) {
        seeds.insert(seed);
    }
    ::close(pipeEnds[0]);
    // Waiting collects each child and shows whether its write succeeded, so a missing seed can be
    // told from a repeated one.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(kChildren + 1));
}

// --- Random source -----------------------------------------------------------------------

TEST(PosixRandomSourceTest, ValuesAreSpreadOverZeroToOne) {
    PosixRandomSource random;
    // The fixed seed makes every run draw the same values, so the statistical limits below can't
    // fail now and then by chance.
    random.seed(12345);
    constexpr int kDraws = 100000;
    double sum = 0.0;
    // The extremes start at the opposite ends, so the first draws replace them.
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const double value = random.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        sum += value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // For an even spread the mean of 100000 draws strays by about 0.0009, so 0.01 leaves ample
    // room. About 100 draws are expected below 0.001 and as many above 0.999.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(PosixRandomSourceTest, TheSeedDecidesTheSequence) {
    // Takes the source by reference, so each call uses up 16 values and the next would carry on
    // from there.
    const auto draw = [](PosixRandomSource& random) {
        std::vector<double> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(random.next());
        }
        return values;
    };
    PosixRandomSource first;
    PosixRandomSource second;
    first.seed(7);
    second.seed(7);
    const std::vector<double> sequence = draw(first);
    EXPECT_EQ(draw(second), sequence);

    // The first source has already given 16 values, so an equal sequence shows that seeding resets
    // its whole state.
    first.seed(7);
    EXPECT_EQ(draw(first), sequence) << "seeding again starts over";
    second.seed(8);
    EXPECT_NE(draw(second), sequence);
}

// --- Process control ---------------------------------------------------------------------

// The process ends at once with success, but what it wrote is not lost.
TEST(PosixProcessControlTest, EndProcessExitsCleanlyAndFlushesOutput) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // A stream on a pipe is fully buffered, so the text waits in the buffer.
        std::FILE* stream = ::fdopen(pipeEnds[1], "w");
        // Status 2 marks a failed setup in the child, apart from the 0 that endProcess must give.
        if (!stream || std::fputs("last words", stream) < 0) {
            ::_exit(2);
        }
        PosixProcessControl().endProcess();
    }
    ::close(pipeEnds[1]);
    std::string received;
    char buffer[64];
    ssize_t length = 0;
    // Reads until the child's end of the pipe closes with its exit. The parent's copy of the write
    // end is already closed, or the end would never be seen.
    while ((length = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        received.append(buffer, static_cast<std::size_t>(length));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, not after death by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child never flushes or closes the stream itself, so the text can arrive only if
    // endProcess flushes open streams.
    EXPECT_EQ(received, "last words");
}

}  // namespace
}  // namespace qbx::platform
