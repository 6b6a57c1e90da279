#include "support/test_app.h"

#include <QFile>

#include "core/text.h"
#include "store/database_file.h"

namespace qbx::testing {

store::SigRecord Record(const std::string& title, const std::string& text, bool marked) {
    store::SigRecord record;
    record.Title = title;
    record.Text = text;
    record.MarkedForDeletion = marked ? store::kMarked : store::kKept;
    return record;
}

std::string DatabaseBytes(const std::vector<store::SigRecord>& records) {
    std::string bytes;
    for (const store::SigRecord& record : records) {
        bytes += store::encodeRecord(record);
    }
    return bytes;
}

TestApp::TestApp() {
    fakes.environment.folder = folder();
    fakes.environment.variables["QUILLBOX_HOME"] = folder();
}

std::string TestApp::folder() const {
    return dir_.path().toStdString();
}

std::string TestApp::path(const std::string& fileName) const {
    return PathInFolder(folder(), fileName);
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

void TestApp::writeDatabase(const std::vector<store::SigRecord>& records) {
    writeFile("qbx.dat", DatabaseBytes(records));
}

void TestApp::writeFile(const std::string& fileName, const std::string& bytes) {
    QFile file(QString::fromStdString(path(fileName)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

std::string TestApp::readFile(const std::string& fileName) const {
    QFile file(QString::fromStdString(path(fileName)));
    if (!file.open(QIODevice::ReadOnly)) {
        return "<missing>";
    }
    return file.readAll().toStdString();
}

bool TestApp::exists(const std::string& fileName) const {
    return QFile::exists(QString::fromStdString(path(fileName)));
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

App& TestApp::start(const std::vector<store::SigRecord>& records,
                    const std::vector<std::string>& config) {
    writeConfig(config);
    writeDatabase(records);
    return start();
}

std::vector<store::SigRecord> TestApp::records() const {
    const std::string bytes = readFile("qbx.dat");
    std::vector<store::SigRecord> result;
    for (size_t at = 0; at + store::kRecordSize <= bytes.size(); at += store::kRecordSize) {
        result.push_back(
            store::decodeRecord(std::string_view(bytes).substr(at, store::kRecordSize)));
    }
    return result;
}

}  // namespace qbx::testing
