#include "app/welcome_form.h"

#include "app/window_place.h"

namespace qbx {

namespace {

// The form goes and the main window takes input again.
void dismiss(App& app) {
    app.Form6.Timer1.setEnabled(false);
    app.Form1.setEnabled(true);
}

}  // namespace

void Form6_Load(App& app) {
    app.Form1.setEnabled(false);
    CenterForm(app, app.Form6);
    app.Form6.Timer1.setEnabled(true);
    app.Form6.show();
}

void ConnectWelcomeFormHandlers(App& app) {
    ui::Form6& form = app.Form6;
    // Stays in front of the main window.
    form.Timer1.onTick = [&app] { app.Form6.activate(); };
    form.Command1.onClick = [&app] {
        dismiss(app);
        app.Form6.hide();
    };
    // Closing it by its title bar must not leave the main window disabled for good.
    form.onClose = [&app] { dismiss(app); };
}

}  // namespace qbx
