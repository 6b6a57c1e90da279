// Start-up as the user sees it: from starting the program until its window is mapped on
// the X display, the window program on a full database against the least widgets program
// that lists the same titles read from the same file. Each run ends with the window's
// map: the program is killed there, and its peak resident memory read from wait4. The
// two run in turns, the first of each round alternating.
//
//   xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" quillbox_startup_bench
//       [--runs N] [--window PATH] [--minimal PATH]
//
// No window manager: the window's own map request is what maps it, so the map is seen
// on the root window (SubstructureNotify) without a manager's work in the figure.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/version.h"
#include "bench_files.h"
#include "process_timing.h"
#include "signatures/settings.h"
#include "support/temporary_folder.h"

namespace qbx::bench {
namespace {

constexpr int kTimeoutMs = 60000;
constexpr int kWarmUpRounds = 3;

struct Program {
    std::string name;
    std::string path;
    std::vector<std::string> arguments;  // arguments[0] is the name it is started under
    std::string titleStart;              // the window waited for: its title starts so
    std::vector<double> firstMap;        // seconds to the first window mapped
    std::vector<double> windowMap;       // seconds to the awaited window mapped
    std::vector<double> peakKb;          // peak resident memory
    std::vector<double> cpu;             // user and system seconds until killed
};

struct Run {
    bool mapped = false;
    double firstMap = 0;
    double windowMap = 0;
    double peakKb = 0;
    double cpu = 0;
};

struct FreeEvent {
    void operator()(void* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        drain();
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool usable() const { return !xcb_connection_has_error(connection_); }

    // Every event the server has sent so far, thrown away: those of the last run.
    void drain() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (Event event{xcb_poll_for_event(connection_)}) {
        }
    }

    // The next event, or none within the time left.
    Event next(double deadline) {
        for (;;) {
            if (Event event{xcb_poll_for_event(connection_)}) {
                return event;
            }
            const double left = deadline - now();
            if (left <= 0 || xcb_connection_has_error(connection_)) {
                return nullptr;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left * 1000) + 1);
        }
    }

    std::string title(xcb_window_t window) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        std::unique_ptr<xcb_get_property_reply_t, FreeEvent> reply(
            xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// Starts the program, waits for its window's map, kills it there and reaps it.
Run runOnce(Display& display, const Program& program, const std::vector<char*>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : program.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    display.drain();
    Run run;
    const double start = now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.path.c_str(), &actions, nullptr, argv.data(),
                                      environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    const double deadline = start + kTimeoutMs / 1000.0;
    while (Event event = display.next(deadline)) {
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) {
            continue;
        }
        const double at = now() - start;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map->override_redirect) {
            continue;
        }
        if (run.firstMap == 0) {
            run.firstMap = at;
        }
        if (display.title(map->window).rfind(program.titleStart, 0) == 0) {
            run.windowMap = at;
            run.mapped = true;
            break;
        }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakKb = static_cast<double>(usage.ru_maxrss);
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

int usage() {
    std::fprintf(stderr,
                 "usage: quillbox_startup_bench [--runs N] [--window PATH] [--minimal PATH]\n");
    return 2;
}

void report(const Program& program, const Program& baseline) {
    const double map = median(program.windowMap);
    const double cpu = median(program.cpu);
    const double peak = median(program.peakKb);
    std::printf("%-16s %8.1f %8.1f %8.1f %8.1f %9.0f %6.2f %6.2f %6.2f\n", program.name.c_str(),
                1000 * median(program.firstMap), 1000 * map, 1000 * minimum(program.windowMap),
                1000 * cpu, peak, map / median(baseline.windowMap), cpu / median(baseline.cpu),
                peak / median(baseline.peakKb));
}

// The machine's load, for the report: the figures of a busy machine are slower and
// scattered.
std::string loadAverage() {
    const std::string text = testing::ReadBytes("/proc/loadavg");
    return text.substr(0, text.find_first_of('\n'));
}

int run(int argc, char** argv) {
    int runs = 40;
    std::string window = QUILLBOX_WINDOW_PATH;
    std::string minimal = QUILLBOX_MINIMAL_LIST_PATH;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[i + 1];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--window") {
            window = value;
        } else if (option == "--minimal") {
            minimal = value;
        } else {
            return usage();
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fputs("No X display: run this under xvfb-run, without a window manager.\n", stderr);
        return 1;
    }
    Display display;
    if (!display.usable()) {
        std::fputs("The X display cannot be opened.\n", stderr);
        return 1;
    }

    const std::string scratch = ChooseScratchFolder();
    // The data folder of a user with a full database and the default configuration.
    const testing::TemporaryFolder data;
    data.writeFile("quillbox.INI",
                   signatures::SettingsFileBytes(signatures::DefaultSettings(data.folder()),
                                                 {kProgramVersion, "01-02-2026"}));
    // The 51 MB database is made in a child of its own: a child started later would count
    // the memory of this process as its own until its exec (ru_maxrss keeps the peak).
    const pid_t writer = ::fork();
    if (writer == 0) {
        data.writeFile("qbx.dat", FullDatabaseBytes());
        ::_exit(0);
    }
    int written = -1;
    while (writer > 0 && ::waitpid(writer, &written, 0) < 0 && errno == EINTR) {
    }
    if (writer < 0 || !WIFEXITED(written) || WEXITSTATUS(written) != 0) {
        std::fprintf(stderr, "cannot write the database in %s\n", data.folder().c_str());
        return 1;
    }
    const std::string runtime = data.path("runtime");
    if (::mkdir(runtime.c_str(), 0700) != 0) {
        std::fprintf(stderr, "cannot make %s\n", runtime.c_str());
        return 1;
    }
    // One environment for both, so that neither starts with less to read.
    std::vector<std::string> variables = EnvironmentForRuns();
    variables.push_back("QUILLBOX_HOME=" + data.folder());
    variables.push_back("QT_QPA_PLATFORM=xcb");
    variables.push_back("XDG_RUNTIME_DIR=" + runtime);
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);

    // The launcher starts the window program under the name "quillbox", which names the
    // configuration file.
    std::vector<Program> programs = {
        {"quillbox-window", window, {"quillbox"}, "Quillbox ", {}, {}, {}, {}},
        {"minimal list", minimal, {minimal, data.path("qbx.dat")}, "Titles", {}, {}, {}, {}},
    };
    const std::string lock = data.path("quillbox.lock");
    std::printf("scratch folder: %s\nruns: %d of each, in turns\nload average at the start: %s\n",
                scratch.c_str(), runs, loadAverage().c_str());
    for (int round = -kWarmUpRounds; round < runs; ++round) {
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            Program& program =
                programs[(static_cast<size_t>(round + kWarmUpRounds) + turn) % programs.size()];
            // A killed window program leaves its lock behind.
            ::unlink(lock.c_str());
            const Run result = runOnce(display, program, environment);
            if (!result.mapped) {
                std::fprintf(stderr, "%s (%s) mapped no window titled \"%s...\"\n",
                             program.name.c_str(), program.path.c_str(),
                             program.titleStart.c_str());
                return 1;
            }
            if (round >= 0) {
                program.firstMap.push_back(result.firstMap);
                program.windowMap.push_back(result.windowMap);
                program.peakKb.push_back(result.peakKb);
                program.cpu.push_back(result.cpu);
            }
        }
    }
    std::printf("load average at the end: %s\n\n", loadAverage().c_str());
    std::printf("%-16s %8s %8s %8s %8s %9s %6s %6s %6s\n", "program", "1st map", "window",
                "fastest", "CPU", "peak kB", "time", "CPU", "memory");
    std::printf("%-16s %8s %8s %8s %8s %9s %6s %6s %6s\n", "(medians)", "ms", "ms", "ms", "ms", "",
                "ratio", "ratio", "ratio");
    for (const Program& program : programs) {
        report(program, programs[1]);
    }
    const double time = median(programs[0].windowMap) / median(programs[1].windowMap);
    const double memory = median(programs[0].peakKb) / median(programs[1].peakKb);
    std::printf("\nwindow mapped: %.2f of the minimal list, goal 1.1: %s\n", time,
                time <= 1.1 ? "goal met" : "GOAL MISSED");
    std::printf("peak memory:   %.2f of the minimal list, goal 1.15: %s\n", memory,
                memory <= 1.15 ? "goal met" : "GOAL MISSED");
    return 0;
}

}  // namespace
}  // namespace qbx::bench

int main(int argc, char** argv) {
    return qbx::bench::run(argc, argv);
}
