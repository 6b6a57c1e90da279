// Whole processes, start to exit: `quillbox --print` on a full database against fortune on
// a fortune file of as many entries, with /bin/true and two do-nothing Qt programs for
// scale; the rotation's draws (without repeats, and from a pattern of fitting
// signatures) against the plain --print, and --list, with its title cache warm and cold,
// against cut over a file of the same titles. The programs run in turns (round-robin, the first of
// each round rotating), so that a busy moment of the machine falls on all of them alike; the report
// gives each program's median and fastest wall time, and its median CPU time, over the runs.
//
//   quillbox_process_bench [--runs N] [--quillbox PATH] [--fortune PATH]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/version.h"
#include "bench_files.h"
#include "formats/database_file.h"
#include "process_timing.h"
#include "signatures/blocks.h"
#include "signatures/settings.h"
#include "signatures/title_cache.h"
#include "support/temporary_folder.h"

namespace qbx::bench {
namespace {

struct Program {
    std::string name;
    std::vector<std::string> arguments;  // arguments[0] is the executable's path
    std::vector<double> wallSeconds;
    std::vector<double> cpuSeconds;
    std::string removedBefore = {};  // a file taken away before each run, untimed
};

struct Run {
    bool started = false;
    int status = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

// Runs the program to its end, its standard output (and error) going to `output`.
Run spawn(const std::vector<std::string>& arguments, const std::vector<char*>& environment,
          const char* output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    Run run;
    const double start = now();
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0) {
        rusage usage{};
        while (::wait4(child, &run.status, 0, &usage) < 0 && errno == EINTR) {
        }
        run.wallSeconds = now() - start;
        run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        run.started = true;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

bool succeeded(const Run& run) {
    return run.started && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

bool isExecutable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// Debian puts fortune in /usr/games, which root's PATH leaves out.
std::string findFortune() {
    std::vector<std::string> folders;
    const char* path = std::getenv("PATH");
    for (std::string rest = path ? path : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        folders.push_back(rest.substr(0, colon));
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    folders.insert(folders.end(), {"/usr/games", "/usr/local/games"});
    for (const std::string& folder : folders) {
        if (isExecutable(folder + "/fortune")) {
            return folder + "/fortune";
        }
    }
    return {};
}

std::string findStrfile(const std::string& fortune) {
    const std::string beside = fortune.substr(0, fortune.rfind('/') + 1) + "strfile";
    for (const std::string& candidate :
         {beside, std::string("/usr/bin/strfile"), std::string("/usr/sbin/strfile")}) {
        if (isExecutable(candidate)) {
            return candidate;
        }
    }
    return {};
}

// A fortune file of 10,000 entries with the same texts as the database's records, and
// its index.
bool writeFortunes(const std::string& path, const std::string& strfile,
                   const std::vector<char*>& environment) {
    std::string text;
    for (int n = 1; n <= formats::kMaxRecords - 1; ++n) {
        const std::string number = std::to_string(n);
        text += "-- \nSomeone, signature number " + number + "\nsomewhere on the net\n%\n";
    }
    return testing::WriteBytes(path, text) &&
           succeeded(spawn({strfile, path}, environment, "/dev/null"));
}

// The first line a program writes, to show in the report that it did its work.
std::string firstLine(const std::string& path) {
    const std::string bytes = testing::ReadBytes(path);
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

int usage() {
    std::fprintf(stderr,
                 "usage: quillbox_process_bench [--runs N] [--quillbox PATH] "
                 "[--fortune PATH]\n");
    return 2;
}

int run(int argc, char** argv) {
    int runs = 200;
    std::string quillbox = QUILLBOX_CLI_PATH;
    std::string fortune;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--quillbox") {
            quillbox = value;
        } else if (option == "--fortune") {
            fortune = value;
        } else {
            return usage();
        }
    }
    if (fortune.empty()) {
        fortune = findFortune();
    }
    const std::string strfile = isExecutable(fortune) ? findStrfile(fortune) : "";
    if (strfile.empty()) {
        std::fprintf(stderr,
                     "fortune and strfile are needed (Debian: apt-get install "
                     "fortune-mod), or name fortune with --fortune\n");
        return 1;
    }

    const std::string scratch = ChooseScratchFolder();
    // The data folder as the window leaves it, written by the program's own writers:
    // the configuration, with the header and footer on, and the full database.
    const testing::TemporaryFolder data;
    signatures::Settings settings = signatures::DefaultSettings(data.folder());
    settings.UseHeaders = true;
    settings.UseFooters = true;
    data.writeFile("quillbox.INI",
                   signatures::SettingsFileBytes(settings, {kProgramVersion, "01-02-2026"}));
    data.writeFile("qbx.dat", FullDatabaseBytes());
    if (!signatures::SaveBlock(data.path("header.dat"), {"-- "}) ||
        !signatures::SaveBlock(data.path("footer.dat"), {"Posted with Quillbox"})) {
        std::fprintf(stderr, "cannot write the header and footer in %s\n", data.folder().c_str());
        return 1;
    }

    // One environment for every program, so that none starts with less to read.
    std::vector<std::string> variables = EnvironmentForRuns();
    // Qt wants a private runtime folder; without one it warns and makes one of its own.
    const std::string runtime = data.path("runtime");
    if (::mkdir(runtime.c_str(), 0700) != 0) {
        std::fprintf(stderr, "cannot make %s\n", runtime.c_str());
        return 1;
    }
    variables.push_back("QUILLBOX_HOME=" + data.folder());
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("XDG_RUNTIME_DIR=" + runtime);
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);

    // The same files again, with draws without repeats; and once more for --list with
    // its title cache taken away before every run.
    const testing::TemporaryFolder rotation;
    const testing::TemporaryFolder cold;
    for (const testing::TemporaryFolder* folder : {&rotation, &cold}) {
        signatures::Settings own = settings;
        own.SigDBaseFile = folder->path("qbx.dat");
        own.SigTargetFilepath = folder->folder() + "/";
        own.DrawWithoutRepeats = folder == &rotation;
        folder->writeFile("quillbox.INI",
                          signatures::SettingsFileBytes(own, {kProgramVersion, "01-02-2026"}));
        folder->writeFile("qbx.dat", FullDatabaseBytes());
        for (const char* block : {"header.dat", "footer.dat"}) {
            folder->writeFile(block, data.readFile(block));
        }
    }
    // What cut reads: the titles, one a line.
    const std::string titles = data.path("titles.txt");
    {
        std::string lines;
        for (int n = 1; n <= formats::kMaxRecords; ++n) {
            lines += "Signature " + std::to_string(n) + "\n";
        }
        data.writeFile("titles.txt", lines);
    }

    const std::string fortunes = data.path("fortunes");
    if (!writeFortunes(fortunes, strfile, environment)) {
        std::fprintf(stderr, "%s could not index %s\n", strfile.c_str(), fortunes.c_str());
        return 1;
    }

    std::vector<Program> programs = {
        {"quillbox --print", {quillbox, "--print"}, {}, {}},
        {"fortune", {fortune, fortunes}, {}, {}},
        {"/bin/true", {"/bin/true"}, {}, {}},
        {"Qt Core, empty", {QUILLBOX_QT_CORE_PATH}, {}, {}},
        {"Qt Widgets, empty", {QUILLBOX_QT_WIDGETS_PATH}, {}, {}},
        {"print, no repeats", {quillbox, "--print", "--data-folder=" + rotation.folder()}, {}, {}},
        {"print, match + fit", {quillbox, "--print", "--match=signature 1*", "--fit"}, {}, {}},
        {"quillbox --list", {quillbox, "--list"}, {}, {}},
        {"list, cold cache",
         {quillbox, "--list", "--data-folder=" + cold.folder()},
         {},
         {},
         cold.path(signatures::TitleCacheFileName)},
        {"cut", {"/usr/bin/cut", "-f1", titles}, {}, {}},
    };
    std::printf("scratch folder: %s\nruns: %d of each, in turns\n\n", scratch.c_str(), runs);

    // Each once, to see that it works and to warm the page cache.
    const std::string sample = data.path("output.txt");
    for (auto program = programs.begin(); program != programs.end();) {
        const Run run = spawn(program->arguments, environment, sample.c_str());
        if (!succeeded(run)) {
            const std::string why =
                run.started ? "status " + std::to_string(run.status) + ": " + firstLine(sample)
                            : std::string("cannot be started");
            std::printf("left out: %s (%s, %s)\n", program->name.c_str(),
                        program->arguments[0].c_str(), why.c_str());
            program = programs.erase(program);
            continue;
        }
        std::printf("%-20s %4zu bytes out, the first line: %s\n", program->name.c_str(),
                    testing::ReadBytes(sample).size(), firstLine(sample).c_str());
        ++program;
    }
    std::printf("\n");
    if (std::none_of(programs.begin(), programs.end(),
                     [](const Program& program) { return program.name == "fortune"; })) {
        std::fprintf(stderr, "fortune, the baseline, does not run\n");
        return 1;
    }
    constexpr int kWarmUpRounds = 10;
    for (int round = 0; round < kWarmUpRounds; ++round) {
        for (const Program& program : programs) {
            spawn(program.arguments, environment, "/dev/null");
        }
    }

    const size_t count = programs.size();
    for (int round = 0; round < runs; ++round) {
        for (size_t turn = 0; turn < count; ++turn) {
            Program& program = programs[(static_cast<size_t>(round) + turn) % count];
            if (!program.removedBefore.empty()) {
                ::unlink(program.removedBefore.c_str());
            }
            const Run run = spawn(program.arguments, environment, "/dev/null");
            if (!succeeded(run)) {
                std::fprintf(stderr, "%s failed (status %d)\n", program.name.c_str(), run.status);
                return 1;
            }
            program.wallSeconds.push_back(run.wallSeconds);
            program.cpuSeconds.push_back(run.cpuSeconds);
        }
    }

    const auto byName = [&programs](const std::string& name) -> const Program* {
        for (const Program& program : programs) {
            if (program.name == name) {
                return &program;
            }
        }
        return nullptr;
    };
    const Program* baseline = byName("fortune");
    std::printf("%-20s %10s %10s %10s %15s %12s\n", "program", "median ms", "min ms", "cpu ms",
                "median/fortune", "min/fortune");
    for (const Program& program : programs) {
        const double wall = median(program.wallSeconds);
        const double fastest = minimum(program.wallSeconds);
        std::printf("%-20s %10.3f %10.3f %10.3f %15.2f %12.2f\n", program.name.c_str(), wall * 1e3,
                    fastest * 1e3, median(program.cpuSeconds) * 1e3,
                    wall / median(baseline->wallSeconds), fastest / minimum(baseline->wallSeconds));
    }
    // The rotation's goals, each against its plain twin of the same run.
    const struct {
        const char* program;
        const char* against;
        double goal;
    } ratios[] = {
        {"print, no repeats", "quillbox --print", 1.3},
        {"print, match + fit", "quillbox --print", 1.3},
        {"quillbox --list", "cut", 2.0},
        {"list, cold cache", "cut", 0},
    };
    std::printf("\n");
    for (const auto& ratio : ratios) {
        const Program* program = byName(ratio.program);
        const Program* against = byName(ratio.against);
        if (!program || !against) {
            continue;
        }
        const double times = median(program->wallSeconds) / median(against->wallSeconds);
        if (ratio.goal > 0) {
            std::printf("%-20s %5.2fx %-18s goal %.1fx: %s\n", ratio.program, times, ratio.against,
                        ratio.goal, times <= ratio.goal ? "goal met" : "GOAL MISSED");
        } else {
            std::printf("%-20s %5.2fx %-18s (shown)\n", ratio.program, times, ratio.against);
        }
    }
    // A mailer's hook runs it for every message: at most half of fortune's time.
    constexpr double kGoalRatio = 0.5;
    if (const Program* cli = byName("quillbox --print")) {
        const bool met = median(cli->wallSeconds) <= kGoalRatio * median(baseline->wallSeconds);
        std::printf("\ngoal, quillbox --print at most %.1fx fortune (medians): %s\n", kGoalRatio,
                    met ? "goal met" : "GOAL MISSED");
        return 0;
    }
    std::printf("\ngoal, quillbox --print at most %.1fx fortune: not measured (no %s)\n",
                kGoalRatio, quillbox.c_str());
    return 0;
}

}  // namespace
}  // namespace qbx::bench

int main(int argc, char** argv) {
    return qbx::bench::run(argc, argv);
}
