// quillbox: answers a command-line option without loading Qt, or with none runs the
// window program that lies beside it.

#include <iostream>
#include <string>
#include <vector>

#include "base/file_calls.h"
#include "cli/command_line.h"
#include "cli/window_program.h"
#include "platform/posix/posix_services.h"

int main(int argc, char* argv[]) {
    qbx::LetWritesPastTheSizeLimitFail();
    qbx::platform::PosixEnvironment environment(argc > 0 && argv[0] ? argv[0] : "");
    if (argc <= 1) {
        return qbx::cli::StartWindowProgram(environment, argv, std::cerr);
    }
    qbx::platform::PosixRandomSource random;
    random.seed(qbx::platform::PosixClock().seedValue());
    const auto openWindow = [&](const std::string& dataFolder) {
        return qbx::cli::StartWindowProgramOn(environment, argv[0], dataFolder, std::cerr);
    };
    return qbx::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), environment,
                                    random, std::cout, std::cerr, openWindow);
}
