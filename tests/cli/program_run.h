#pragma once

// Running a program as a separate process, the way a shell or a newsreader's hook runs
// quillbox, and catching what it writes.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qbx::testing {

struct ProgramRun {
    bool started = false;
    std::string startError;  // why it could not be started
    int exitStatus = -1;     // -1 when it did not exit by itself (a signal ended it)
    bool timedOut = false;   // it was still running at the deadline, and was killed
    std::string out;
    std::string err;
};

// Everything about a run, for the message of a failed check.
std::ostream& operator<<(std::ostream& stream, const ProgramRun& run);

// How long a run may take before it counts as hung: long enough for a loaded machine.
inline constexpr std::chrono::seconds kRunDeadline{60};

// Runs program (a path, or a bare name looked up in PATH when searchPath is set) with
// these arguments, the first of which is its argv[0], and this environment ("NAME=value"),
// in workingFolder when one is given. Standard input is empty; standard output and error
// are caught whole. A program still running after the deadline is killed, so that a hang
// fails the test instead of holding it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, bool searchPath = false,
                      const std::string& workingFolder = {},
                      std::chrono::milliseconds deadline = kRunDeadline);

// Starts program as above without waiting for it, its output thrown away. The process id,
// or -1.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::string& workingFolder = {});

// Ends a process StartProgram started, and waits for it.
void EndProgram(pid_t process);

// This process's environment with these variables set to these values.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& variables);

// Every entry of a folder and what it holds: a file's bytes, a link's target, or
// "<folder>" for a folder and "<named pipe>" for a pipe, which is never opened; to show
// that a run changed nothing.
std::map<std::string, std::string> FolderContents(const std::string& folder);

// Runs the quillbox that this build made on this data folder (QUILLBOX_HOME), with these
// options after argv0.
ProgramRun RunQuillbox(const std::string& dataFolder, const std::vector<std::string>& options,
                       const std::string& argv0 = "quillbox",
                       std::chrono::milliseconds deadline = kRunDeadline);

// Copies a program file, keeping it executable.
bool CopyProgram(const std::string& from, const std::string& to);

}  // namespace qbx::testing
