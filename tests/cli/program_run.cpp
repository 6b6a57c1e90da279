/*
 * Spawns programs and reports how they went, mostly for tests that compare output or folders. A
 * caught run goes through two pipes: the child gets the writing ends, drain collects both streams
 * into the ProgramRun, endsBy waits for the process itself, and waitpid then reaps it and gives
 * the status. Both waits share one end time, so closing the output early buys a program no extra
 * time. A process left running by StartProgram has to be handed to EndProgram, which kills and
 * reaps it. The remaining helpers build environments and take snapshots of folders.
 */
#include "program_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/temporary_folder.h"

extern char** environ;

namespace qbx::testing {

namespace {

// Both ends of a pipe, closed when the object goes.
struct Pipe {
    // A value of -1 means there is no descriptor: either the pipe was never made or this end was
    // closed already. That makes both close methods harmless to repeat, and drain uses it to tell
    // which streams have ended.
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        // O_CLOEXEC keeps these descriptors out of any program started meanwhile. The child keeps
        // only the copies that dup2 puts at 1 and 2, since dup2 does not carry the flag over.
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    // A copy would close the same descriptor numbers a second time, perhaps after they had been
    // given to something else.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead() {
        if (read >= 0) {
            ::close(read);
            read = -1;
        }
    }
    void closeWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
};

// Builds the null-terminated pointer array that posix_spawn takes for argv and envp. The pointers
// lead into the caller's strings, so texts must stay alive and unchanged until the spawn has
// returned.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes as the program writes them: waiting for one to end first could leave
// the program stuck on a full other one. False when they are still open at the deadline.
bool drain(Pipe& outPipe, Pipe& errPipe, ProgramRun& run,
           std::chrono::steady_clock::time_point deadline) {
    // Pairs each pipe with the string its bytes go to; both members are references, so closing a
    // pipe or appending here changes the caller's objects.
    struct {
        Pipe& pipe;
        std::string& bytes;
    } streams[] = {{outPipe, run.out}, {errPipe, run.err}};
    for (;;) {
        pollfd waiting[2];
        nfds_t count = 0;
        // Only streams still open are polled, so once standard output has ended, standard error
        // sits at index 0. That is why the loop below finds the stream by descriptor and not by
        // index.
        for (const auto& stream : streams) {
            if (stream.pipe.read >= 0) {
                waiting[count++] = {stream.pipe.read, POLLIN, 0};
            }
        }
        if (count == 0) {
            return true;
        }
        // Worked out afresh each round, so that neither a steady trickle of output nor interrupted
        // polls can push the deadline back. The cast drops fractions: with 0.7 ms left, count() is
        // 0 and the time is up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int ready = ::poll(waiting, count, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return true;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // Any event leads to a read, not only POLLIN: a closed writing end may be reported as
            // POLLHUP alone, and it is the read returning 0 that closes the stream here.
            if (waiting[i].revents == 0) {
                continue;
            }
            for (auto& stream : streams) {
                if (stream.pipe.read != waiting[i].fd) {
                    continue;
                }
                // One read takes at most 65536 bytes; whatever is left makes the next poll return
                // at once, so longer output arrives in several rounds.
                char piece[1 << 16];
                const ssize_t got = ::read(stream.pipe.read, piece, sizeof piece);
                if (got > 0) {
                    stream.bytes.append(piece, static_cast<size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    stream.pipe.closeRead();
                }
            }
        }
    }
}

// Whether the child ends before the deadline; without a process descriptor to wait on,
// it is waited for as long as it takes.
bool endsBy(pid_t child, std::chrono::steady_clock::time_point deadline) {
    // A process descriptor becomes readable when its process ends, which lets poll wait with a
    // time limit, as waitpid cannot. The child is not reaped by this; RunProgram still has to call
    // waitpid.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (fd < 0) {
        return true;
    }
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ending = {fd, POLLIN, 0};
        // The time left is raised to at least 0 because poll takes a negative timeout as waiting
        // without end. At 0 it just looks once whether the child has ended.
        const int ready =
            ::poll(&ending, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        ::close(fd);
        // Poll returns 0 only when the time ran out.
        return ready != 0;
    }
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const ProgramRun& run) {
    if (!run.started) {
        return stream << "not started: " << run.startError;
    }
    if (run.timedOut) {
        stream << "still running at the deadline, killed\n";
    }
    // Each stream is cut to its first 2000 bytes to keep a failure message readable; run itself
    // still holds everything.
    return stream << "exit status " << run.exitStatus << "\nstandard output:\n"
                  << run.out.substr(0, 2000) << "\nstandard error:\n"
                  << run.err.substr(0, 2000);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, bool searchPath,
                      const std::string& workingFolder, std::chrono::milliseconds deadline) {
    ProgramRun run;
    Pipe outPipe;
    Pipe errPipe;
    // Looking at one end is enough, since pipe2 gives both descriptors or neither.
    if (outPipe.read < 0 || errPipe.read < 0) {
        run.startError = "no pipe could be made";
        return run;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, outPipe.write, 1);
    ::posix_spawn_file_actions_adddup2(&actions, errPipe.write, 2);
    // The child changes folder before it loads the program, so a relative program path is looked
    // up from workingFolder, not from the caller's folder.
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }

    // Copies, because the exec interface wants char* and the parameters are const. They stay in
    // scope past the spawn, as the pointer arrays need.
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environment;
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);
    pid_t child = 0;
    const int spawned =
        searchPath
            ? ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data())
            : ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // The posix_spawn functions return the error number itself, so strerror is given that
        // value and not errno.
        run.startError = std::strerror(spawned);
        return run;
    }
    run.started = true;
    // Only the child may keep the writing ends open, or the pipes never end.
    outPipe.closeWrite();
    errPipe.closeWrite();
    // A program that hangs with its output open, or after closing it, is killed at the
    // deadline.
    const auto end = std::chrono::steady_clock::now() + deadline;
    // When drain runs out of time, endsBy is skipped and the kill follows directly. The child has
    // not been reaped yet, so its process id cannot have passed to another process, even if it
    // ended just before the kill.
    if (!drain(outPipe, errPipe, run, end) || !endsBy(child, end)) {
        run.timedOut = true;
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // After a signal, the kill above included, exitStatus keeps its default of -1.
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& workingFolder) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environment;
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

void EndProgram(pid_t process) {
    // Covers the -1 of a failed StartProgram. Passed on to kill, -1 would signal every process
    // this one may signal, and 0 its whole process group.
    if (process <= 0) {
        return;
    }
    ::kill(process, SIGKILL);
    int status = 0;
    // Waiting after the kill means that the process is gone, and writes nothing more, by the time
    // the caller looks at its files.
    while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& variables) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Entries about to be replaced are left out, as a name listed twice could make the program
        // see the old value. For "HOME=/a" the name compared is "HOME"; an entry without "=" is
        // compared whole.
        if (variables.count(text.substr(0, text.find('='))) == 0) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : variables) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// Looks at one level only: a change inside a subfolder does not show, as that entry stays
// "<folder>". A folder that cannot be opened gives an empty map, just like an empty one.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) {
        return contents;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat describes a link itself and not what it leads to, so links, dangling ones too,
        // reach the S_ISLNK case.
        if (::lstat(path.c_str(), &info) != 0) {
            continue;
        }
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            // readlink adds no terminating null, so the string is built from the returned length.
            const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
            contents[name] = "<link to " +
                             std::string(target, length > 0 ? static_cast<size_t>(length) : 0) +
                             ">";
        } else if (S_ISDIR(info.st_mode)) {
            contents[name] = "<folder>";
        } else if (S_ISFIFO(info.st_mode)) {
            contents[name] = "<named pipe>";
        } else if (!S_ISREG(info.st_mode)) {
            contents[name] = "<neither file nor folder>";
        } else {
            contents[name] = ReadBytes(path);
        }
    }
    ::closedir(directory);
    return contents;
}

ProgramRun RunQuillbox(const std::string& dataFolder, const std::vector<std::string>& options,
                       const std::string& argv0, std::chrono::milliseconds deadline) {
    // argv0 is only the name the program is told; the file run is QUILLBOX_CLI in either case.
    std::vector<std::string> arguments = {argv0};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProgram(QUILLBOX_CLI, arguments, EnvironmentWith({{"QUILLBOX_HOME", dataFolder}}),
                      false, {}, deadline);
}

bool CopyProgram(const std::string& from, const std::string& to) {
    const std::string bytes = ReadBytes(from);
    // ReadBytes reports an absent file as the text "<missing>", so that is checked before anything
    // is written. The chmod sets the execute bits on the copy.
    return bytes != "<missing>" && WriteBytes(to, bytes) && ::chmod(to.c_str(), 0755) == 0;
}

}  // namespace qbx::testing
