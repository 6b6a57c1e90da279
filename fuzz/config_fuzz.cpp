// The input is the configuration file that a whole start-up reads.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "fuzz_check.h"
#include "support/test_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qbx::testing::TestApp run;
    std::string config(reinterpret_cast<const char*>(data), size);
    // A later line wins: these keep every file the run may write inside its own folder.
    config += "\r\nSigTargetFilePath=" + run.folder() + "/\r\nSigTargetFile=sigfile.txt" +
              "\r\nSigDBaseFile=" + run.path("qbx.dat") + "\r\n";
    run.writeFile("quillbox.INI", config);
    run.writeDatabase({qbx::testing::Record("One", "first\r\n"),
                       qbx::testing::Record("Two", "second\r\n", true)});

    qbx::App& app = run.start();
    const int delay = app.state.RandomizerDelay;
    qbx::fuzz::require(delay >= 1 && delay <= 300, "the delay fits the scroll bar");
    qbx::fuzz::require(app.Form1.HScrollFreq.value() == delay, "the scroll bar shows the delay");
    qbx::Config_Save(app);
    return 0;
}
