/*
 * Settles settings that differ from the stored configuration, at the end of one run and the start
 * of the next. An end the user chose asks and may save; any other writes a copy to the state
 * folder. The copy is looked up again by the same state and data folders, offered, and then
 * forgotten, unless saving it failed. OfferKeptSettings writes only the configuration file, not
 * app.settings, so it has to run before that file is read.
 */
#include "app/changed_settings.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/config.h"
#include "app/status_line.h"
#include "base/data_folder.h"
#include "base/file_reading.h"
#include "signatures/configuration.h"
#include "signatures/kept_settings.h"

namespace qbx {

namespace {

constexpr const char* kTitle = "Quillbox";

// Nobody chose the end, and nobody may be there to answer: the settings wait in the state
// folder for the next start. A failure goes to the session's log, as no window can say it.
void keepChangedSettings(App& app) {
    platform::Environment& environment = app.services.environment;
    const std::string folder = UserFolderPath(environment, UserFolder::State);
    // The copy is written only once the folder exists; a folder that cannot be made becomes a
    // Failure of the same type, so one check below reports both.
    const signatures::Outcome kept =
        environment.makeFolder(folder)
            ? signatures::KeepSettings(folder, app.files.dataFolder, ChosenSettings(app),
                                       ConfigurationStamp(app))
            : signatures::Outcome(signatures::Failure{"The changed settings could not be kept in " +
                                                      folder + ": the folder could not be made."});
    if (!kept) {
        std::fprintf(stderr, "Quillbox: %s\n", kept.failure().c_str());
    }
}

}  // namespace

bool SettleChangedSettings(App& app, bool userChoseToEnd) {
    if (!SettingsChanged(app)) {
        return true;
    }
    if (!userChoseToEnd) {
        keepChangedSettings(app);
        // True even when the keeping failed: the end is not held up for an answer nobody can give.
        return true;
    }
    using Choice = platform::MessageBoxes::SaveChoice;
    switch (app.services.messages.askSaveDiscardCancel(
        kTitle,
        "The settings have changed since they were last saved.\n\nSave them before "
        "Quillbox ends?")) {
        case Choice::Save:
            return SaveConfiguration(app);
        case Choice::Discard:
            return true;
        case Choice::Cancel:
            // Cancel leaves the switch for the false below, which keeps the program running.
            break;
    }
    return false;
}

void OfferKeptSettings(App& app) {
    const std::string folder = UserFolderPath(app.services.environment, UserFolder::State);
    const std::string& dataFolder = app.files.dataFolder;
    const std::optional<signatures::Settings> kept = signatures::KeptSettings(folder, dataFolder);
    // Without a configuration the first run's files are yet to be written; the kept
    // settings wait.
    if (!kept || !FileExists(app.files.ConfigFile)) {
        return;
    }
    const std::string path = signatures::KeptSettingsPath(folder, dataFolder);
    if (app.services.messages.askYesNo(
            kTitle,
            "When Quillbox last ended by itself, with the newsreader or with the desktop "
            "session, settings you had changed were not saved; they were kept in " +
                path + ".\n\nSave them as your configuration now and use them?")) {
        const signatures::Outcome saved =
            signatures::SaveConfiguration(app.files, *kept, ConfigurationStamp(app));
        if (!saved) {
            ShowProblem(app, saved.failure() + " The kept settings stay in " + path + ".");
            // Returning before the copy is forgotten lets the next start offer it again.
            return;
        }
    }
    // Reached after a successful save and after a No alike, so declined settings are not offered
    // twice.
    const signatures::Outcome forgotten = signatures::ForgetKeptSettings(folder, dataFolder);
    if (!forgotten) {
        ShowProblem(app, forgotten.failure());
    }
}

}  // namespace qbx
