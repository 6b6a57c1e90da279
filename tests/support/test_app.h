#pragma once

// An application on a temporary data folder with scripted services, for tests that act
// as the user would and look at the controls and at the bytes of the files.

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "formats/sig_record.h"
#include "support/fake_services.h"
#include "support/temporary_folder.h"

namespace qbx::testing {

class TestApp {
public:
    TestApp();

    // Where the program's files lie.
    std::string folder() const;
    // XDG_STATE_HOME: where the window keeps what it could not save when it ended by
    // itself, away from the data folder.
    std::string stateHome() const;
    std::string path(const std::string& fileName) const;

    // The configuration a run finds: the default file's settings, changed by these
    // "Key=value" lines appended after them (a later line wins).
    void writeConfig(const std::vector<std::string>& extraLines = {});
    void writeDatabase(const std::vector<formats::SigRecord>& records);
    void writeFile(const std::string& fileName, const std::string& bytes);
    std::string readFile(const std::string& fileName) const;
    bool exists(const std::string& fileName) const;

    // Builds the application without starting it, so that a test can watch the start.
    App& create();
    // Builds the application (unless created already) and runs its start-up.
    App& start();
    // Writes the configuration and the database, then starts.
    App& start(const std::vector<formats::SigRecord>& records,
               const std::vector<std::string>& config = {});
    App& app() { return *app_; }

    // The records of the database file as they stand.
    std::vector<formats::SigRecord> records() const;

    FakeServices fakes;

private:
    TemporaryFolder dir_;
    TemporaryFolder stateHome_;
    std::unique_ptr<Program> app_;
};

}  // namespace qbx::testing
