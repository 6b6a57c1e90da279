/*
 * Builds the application by letting each module attach its handlers to the one App; start then
 * runs the load handler. The handlers come first because loading the configuration sets controls
 * whose Click handlers have to run.
 */
#include "core/app.h"

#include "core/config.h"
#include "core/startup.h"
#include "randomizer/randomizer_control.h"
#include "ui/editor.h"
#include "ui/font_options.h"
#include "ui/header_footer_editing.h"
#include "ui/keyboard_commands.h"
#include "ui/tab_switch.h"

namespace qbx {

App::App(platform::Services& services_) : services(services_) {
    ConnectStartupHandlers(*this);
    ConnectConfigHandlers(*this);
    ConnectRandomizerHandlers(*this);
    ConnectTabHandlers(*this);
    ConnectEditorHandlers(*this);
    ConnectHeaderFooterEditingHandlers(*this);
    ConnectKeyboardCommands(*this);
    ConnectFontHandlers(*this);
}

void App::start() {
    Form1_Load(*this);
}

void ShowStatus(App& app, const std::string& message) {
    app.Form1.lblMessage.setText(message);
}

}  // namespace qbx
