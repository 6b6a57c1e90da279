/*
 * Wires the welcome page's two buttons: each closes the page, brings up the tab it leads to, and
 * then runs the command that belongs there.
 */
#include "app/first_steps.h"

#include "app/database_tab.h"
#include "app/editor.h"
#include "app/welcome.h"

namespace qbx {

void ConnectFirstStepsHandlers(App& app) {
    ui::WelcomeWindow& form = app.welcome;
    form.cmdNewSignature.onClick = [&app] {
        CloseWelcome(app);
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
        CreateNewSignature(app);
    };
    form.cmdImportSignatures.onClick = [&app] {
        CloseWelcome(app);
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::DatabaseTab);
        ImportClicked(app);
    };
}

}  // namespace qbx
