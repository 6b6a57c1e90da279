#include "app/app.h"

#include "app/config.h"
#include "app/database_tab.h"
#include "app/debug_window.h"
#include "app/documentation.h"
#include "app/editor.h"
#include "app/font_options.h"
#include "app/header_footer_editing.h"
#include "app/help_line.h"
#include "app/keyboard_commands.h"
#include "app/newsreader.h"
#include "app/newsreader_chooser.h"
#include "app/preferences.h"
#include "app/randomizer_control.h"
#include "app/setup_check.h"
#include "app/startup.h"
#include "app/status_line.h"
#include "app/tab_switch.h"
#include "app/target_chooser.h"
#include "app/welcome_form.h"

namespace qbx {

App::App(platform::Services& services_) : modals(services_), services(modals.services()) {
    ConnectStartupHandlers(*this);
    ConnectConfigHandlers(*this);
    ConnectRandomizerHandlers(*this);
    ConnectTabHandlers(*this);
    ConnectEditorHandlers(*this);
    ConnectHeaderFooterEditingHandlers(*this);
    ConnectKeyboardCommands(*this);
    ConnectFontHandlers(*this);
    ConnectStatusLineHandlers(*this);
    ConnectDatabaseTabHandlers(*this);
    ConnectSetupCheckHandlers(*this);
    ConnectTargetChooserHandlers(*this);
    ConnectNewsreaderChooserHandlers(*this);
    ConnectWelcomeFormHandlers(*this);
    ConnectNewsreaderHandlers(*this);
    ConnectHelpLineHandlers(*this);
    ConnectDocumentationHandlers(*this);
    ConnectDebugWindowHandlers(*this);
    ConnectPreferencesHandlers(*this);
}

void App::start() {
    Form1_Load(*this);
}

}  // namespace qbx
