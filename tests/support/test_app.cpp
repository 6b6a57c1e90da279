#include "support/test_app.h"

#include "base/text.h"
#include "formats/database_file.h"

namespace qbx::testing {

TestApp::TestApp() {
    fakes.environment.folder = folder();
    fakes.environment.variables["QUILLBOX_HOME"] = folder();
}

std::string TestApp::folder() const {
    return dir_.folder();
}

std::string TestApp::path(const std::string& fileName) const {
    return dir_.path(fileName);
}

void TestApp::writeConfig(const std::vector<std::string>& extraLines) {
    std::vector<std::string> lines = {
        "SigNewsreader=",
        "SigNewsreaderPath=",
        "SigTargetFile=sigfile.txt",
        "SigTargetFilePath=" + folder() + "/",
        "SigDBaseFile=" + path("qbx.dat"),
        "RandomizerDelay= 30",
        "StartRandomizer=False",
        "MinimizeProgram=False",
        "Headers_Enabled=False",
        "Footers_Enabled=False",
        "Launch_Agent=False",
        "Shutdown_With_Agent=False",
        "Create_Netscape_Sigfile=False",
        "SetCurrentSwitchTab=False",
        "SetCurrentMinimize=False",
        "FontFixed_Name=courier new",
        "FontFixed_Size=8",
        "FontVariable_Name=arial",
        "FontVariable_Size=8",
        "FontStyle=Fixed",
        "ProgramVersion=.99b4r1",
        "ConfigfileDate=01-02-2026",
    };
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    writeFile("quillbox.INI", JoinLines(lines));
}

void TestApp::writeDatabase(const std::vector<formats::SigRecord>& records) {
    writeFile("qbx.dat", DatabaseBytes(records));
}

void TestApp::writeFile(const std::string& fileName, const std::string& bytes) {
    WriteBytes(path(fileName), bytes);
}

std::string TestApp::readFile(const std::string& fileName) const {
    return ReadBytes(path(fileName));
}

bool TestApp::exists(const std::string& fileName) const {
    return PathExists(path(fileName));
}

App& TestApp::create() {
    app_ = std::make_unique<App>(fakes.services);
    return *app_;
}

App& TestApp::start() {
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
    for (size_t at = 0; at + formats::kRecordSize <= bytes.size(); at += formats::kRecordSize) {
        result.push_back(
            formats::decodeRecord(std::string_view(bytes).substr(at, formats::kRecordSize)));
    }
    return result;
}

}  // namespace qbx::testing
