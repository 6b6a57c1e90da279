// The newsreader watch on a real X display (Xvfb and a window manager): what one tick of
// the watch costs with 50 client windows open, none of them the newsreader's, against
// the window system's own work for the same look (the list of clients and every title)
// and a single round trip to the X server; and the window program's idle CPU with the
// watch running, measured from /proc over a stretch of wall time.
//
//   quillbox_newsreader_bench [--ticks N] [--idle-seconds S] [--window PATH]
//
// Run it under a window manager, as the tests do (see bench/README.md).

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "platform/x11/x11_window_system.h"
#include "support/fake_services.h"
#include "support/temporary_folder.h"
#include "support/window_program.h"
#include "x11/test_display.h"

namespace qbx::bench {
namespace {

constexpr int kClientWindows = 50;

double now() {
    timespec time{};
    ::clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The client windows of another program, each with a title of its own.
void openClientWindows(testing::TestDisplay& display) {
    for (int i = 0; i < kClientWindows; ++i) {
        display.openWindow("Document " + std::to_string(i + 1) + " - Some Editor");
    }
}

// Ticks of the watch against its two baselines, in turns.
void measureTicks(int ticks) {
    testing::TestDisplay clients;
    openClientWindows(clients);
    platform::X11WindowSystem windows;
    // A window manager that has just started may take a while to manage the first windows.
    for (int i = 0; i < 3000 && windows.topLevelWindows().size() < kClientWindows; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const size_t listed = windows.topLevelWindows().size();

    testing::TemporaryFolder dir;
    testing::FakeServices fakes;
    fakes.environment.folder = dir.folder();
    fakes.environment.variables["QUILLBOX_HOME"] = dir.folder();
    testing::WriteDataFolder(dir.folder(), {"Shutdown_With_Agent=True"});
    platform::Services services{fakes.fileDialogs, fakes.inputBox, fakes.messages,   fakes.programs,
                                fakes.documents,   windows,        fakes.process,    fakes.clock,
                                fakes.random,      fakes.screen,   fakes.environment};
    Program app(services);
    app.start();

    std::vector<double> tick, look, oneByOne, trip;
    size_t titles = 0;
    // The least the window system does for the same look: the list and every title, all
    // titles asked for at once.
    const auto lookAtEveryWindow = [&] {
        for (const std::string& title : windows.windowTitles(windows.topLevelWindows())) {
            titles += title.size();
        }
    };
    // The same, waiting for each title before asking for the next.
    const auto lookOneByOne = [&] {
        for (const platform::WindowHandle window : windows.topLevelWindows()) {
            titles += windows.windowTitle(window).size();
        }
    };
    for (int i = 0; i < 20; ++i) {
        app.mainWindow.newsreaderWatchTimer.tick();
        lookAtEveryWindow();
    }
    const auto timed = [](std::vector<double>& times, const auto& work) {
        const double start = now();
        work();
        times.push_back(now() - start);
    };
    for (int i = 0; i < ticks; ++i) {
        timed(tick, [&] { app.mainWindow.newsreaderWatchTimer.tick(); });
        timed(look, lookAtEveryWindow);
        timed(oneByOne, lookOneByOne);
        timed(trip, [&] { clients.roundTrip(); });
    }
    const double tickMs = median(tick) * 1e3;
    const double lookMs = median(look) * 1e3;
    std::printf("client windows listed: %zu (%d of them this benchmark's), newsreader found: %s\n",
                listed, kClientWindows, app.watch.running() ? "yes" : "no");
    std::printf("ticks: %d, medians:\n", ticks);
    std::printf("  one watch tick                      %8.3f ms   goal 1 ms: %s\n", tickMs,
                tickMs <= 1.0 ? "goal met" : "GOAL MISSED");
    std::printf("  the list and every title, directly  %8.3f ms   tick / this: %.2f\n", lookMs,
                lookMs > 0 ? tickMs / lookMs : 0);
    std::printf("  the same, one title at a time       %8.3f ms\n", median(oneByOne) * 1e3);
    std::printf("  one X round trip                    %8.3f ms\n", median(trip) * 1e3);
    std::printf("  fastest tick %.3f ms, slowest %.3f ms\n",
                *std::min_element(tick.begin(), tick.end()) * 1e3,
                *std::max_element(tick.begin(), tick.end()) * 1e3);
}

// User and system time of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold blanks, begin after its ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The window program started as a user starts it, left alone with its watch running.
void measureIdle(const std::string& program, int seconds) {
    testing::TestDisplay clients;
    openClientWindows(clients);
    testing::TemporaryFolder dir;
    testing::WriteDataFolder(dir.folder(), {"Shutdown_With_Agent=True"});
    const pid_t child = testing::StartWindowProgram(program, dir.folder());
    if (child < 0) {
        std::printf("idle: %s could not be started\n", program.c_str());
        return;
    }
    // Start-up done and settled.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpuBefore = cpuSeconds(child);
    const double wallBefore = now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = cpuSeconds(child) - cpuBefore;
    const double wall = now() - wallBefore;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const double share = 100.0 * cpu / wall;
    std::printf("idle window program, %d client windows open, watch ticking once a second:\n",
                kClientWindows);
    std::printf("  %.2f s CPU in %.1f s wall: %.3f%% of one core   goal 0.1%%: %s\n", cpu, wall,
                share, share < 0.1 ? "goal met" : "GOAL MISSED");
    std::printf("  (the clock counts in steps of %.0f ms)\n",
                1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK)));
}

}  // namespace
}  // namespace qbx::bench

int main(int argc, char* argv[]) {
    int ticks = 2000;
    int idleSeconds = 60;
    std::string window = QUILLBOX_WINDOW_PATH;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--ticks") {
            ticks = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--idle-seconds") {
            idleSeconds = std::atoi(argv[i + 1]);
        } else if (option == "--window") {
            window = argv[i + 1];
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fputs("No X display: run this under Xvfb and a window manager.\n", stderr);
        return EXIT_FAILURE;
    }
    qbx::bench::measureTicks(ticks);
    if (idleSeconds > 0) {
        qbx::bench::measureIdle(window, idleSeconds);
    }
    return EXIT_SUCCESS;
}
