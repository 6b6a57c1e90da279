/*
 * Runs the program against scripted services and two temporary folders, one for its data and one
 * for its state. The constructor points the fake environment at both, so create must come after
 * it; the files a test wants found at start-up must be written before start. Afterwards the test
 * looks at the app through the returned reference and at the disk through readFile and records.
 */
#include "support/test_app.h"

#include "base/text.h"
#include "base/version.h"
#include "formats/database_file.h"
#include "signatures/settings.h"
#include "support/window_program.h"

namespace qbx::testing {

TestApp::TestApp() {
    fakes.environment.folder = folder();
    fakes.environment.variables["QUILLBOX_HOME"] = folder();
    fakes.environment.variables["XDG_STATE_HOME"] = stateHome();
}

std::string TestApp::folder() const {
    return dir_.folder();
}

std::string TestApp::stateHome() const {
    return stateHome_.folder();
}

std::string TestApp::path(const std::string& fileName) const {
    return dir_.path(fileName);
}

void TestApp::writeConfig(const std::vector<std::string>& extraLines) {
    // What saving the first run's settings writes, from the program's own key table.
    writeFile("quillbox.INI", ConfigurationBytes(folder(), extraLines));
}

void TestApp::writeDatabase(const std::vector<formats::SigRecord>& records) {
    writeFile("qbx.dat", DatabaseBytes(records));
}

void TestApp::writeFile(const std::string& fileName, const std::string& bytes) {
    dir_.writeFile(fileName, bytes);
}

std::string TestApp::readFile(const std::string& fileName) const {
    return ReadBytes(path(fileName));
}

bool TestApp::exists(const std::string& fileName) const {
    return PathExists(path(fileName));
}

App& TestApp::create() {
    // Calling this again builds a second program on the same fakes and files before the first is
    // destroyed; references to the first are then no longer valid.
    app_ = std::make_unique<Program>(fakes.services);
    return *app_;
}

App& TestApp::start() {
    // An app from an earlier create is kept, along with whatever the test attached to it.
    if (!app_) {
        create();
    }
    app_->start();
    return *app_;
}

App& TestApp::start(const std::vector<formats::SigRecord>& records,
                    const std::vector<std::string>& config) {
    writeConfig(config);
    writeDatabase(records);
    return start();
}

std::vector<formats::SigRecord> TestApp::records() const {
    const std::string bytes = readFile("qbx.dat");
    std::vector<formats::SigRecord> result;
    // Only whole records are decoded: a file two and a half records long gives two, and the rest
    // is passed over.
    for (size_t at = 0; at + formats::kRecordSize <= bytes.size(); at += formats::kRecordSize) {
        result.push_back(
            formats::decodeRecord(std::string_view(bytes).substr(at, formats::kRecordSize)));
    }
    return result;
}

}  // namespace qbx::testing
