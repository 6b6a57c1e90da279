/*
 * Joins the handler modules to the controls in the constructor and leaves the start-up sequence to
 * StartProgram. The App base is fully built before the constructor's body runs, so the modules can
 * reach its windows and settings. Their handlers keep a reference to this object, which therefore
 * has to stay in place for as long as a control can call them.
 */
#include "app/program.h"

#include "app/config.h"
#include "app/database_tab.h"
#include "app/debug_window.h"
#include "app/documentation.h"
#include "app/editor.h"
#include "app/first_steps.h"
#include "app/font_options.h"
#include "app/header_footer_editing.h"
#include "app/help_line.h"
#include "app/keyboard_commands.h"
#include "app/newsreader.h"
#include "app/newsreader_chooser.h"
#include "app/preferences.h"
#include "app/setup_check.h"
#include "app/startup.h"
#include "app/status_line.h"
#include "app/switching_control.h"
#include "app/tab_switch.h"
#include "app/target_chooser.h"
#include "app/welcome.h"

namespace qbx {

Program::Program(platform::Services& outside) : App(outside) {
    App& app = *this;
    // Handlers are assigned to their slots, so if two modules set the same one, the later call in
    // this list wins.
    ConnectStartupHandlers(app);
    ConnectConfigHandlers(app);
    ConnectRandomizerHandlers(app);
    ConnectTabHandlers(app);
    ConnectEditorHandlers(app);
    ConnectHeaderFooterEditingHandlers(app);
    ConnectKeyboardCommands(app);
    ConnectFontHandlers(app);
    ConnectStatusLineHandlers(app);
    ConnectDatabaseTabHandlers(app);
    ConnectSetupCheckHandlers(app);
    ConnectTargetChooserHandlers(app);
    ConnectNewsreaderChooserHandlers(app);
    ConnectWelcomeFormHandlers(app);
    ConnectFirstStepsHandlers(app);
    ConnectNewsreaderHandlers(app);
    ConnectHelpLineHandlers(app);
    ConnectDocumentationHandlers(app);
    ConnectDebugWindowHandlers(app);
    ConnectPreferencesHandlers(app);
}

// Kept apart from the constructor, so that start-up runs with the handlers connected.
void Program::start() {
    StartProgram(*this);
}

}  // namespace qbx
