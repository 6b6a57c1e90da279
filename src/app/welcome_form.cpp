#include "app/welcome_form.h"

#include "app/status_line.h"
#include "app/window_place.h"
#include "base/text.h"
#include "signatures/settings.h"

namespace qbx {

namespace {

// The lines that point mutt, tin, slrn and Pan at the file or at the command, ready to be
// copied into their configuration.
std::string newsreaderSettings(const std::string& file) {
    std::string lines = JoinLines({
        "mutt, in ~/.muttrc:",
        "    set signature=\"" + file + "\"",
        "    or set signature=\"quillbox --print|\"",
        "tin, in ~/.tin/tinrc:",
        "    sigfile=" + file,
        "    or sigfile=!quillbox --print",
        "slrn, in ~/.slrnrc:",
        "    set signature \"" + file + "\"",
        "Pan: Edit > Edit Posting Profiles > Signature:",
        "    the file, or the command quillbox --print",
    });
    // No empty line below the last.
    lines.resize(lines.size() - NewLine.size());
    return lines;
}

void load(App& app, ui::Form6::Page page) {
    ui::Form6& form = app.Form6;
    form.showPage(page);
    app.Form1.setEnabled(false);
    CenterForm(app, form);
    form.Timer1.setEnabled(true);
    form.show();
    form.setFocus(form.Command1);
}

// The form goes and the main window takes input again.
void dismiss(App& app) {
    app.Form6.Timer1.setEnabled(false);
    app.Form1.setEnabled(true);
}

}  // namespace

void Form6_Load(App& app) {
    load(app, ui::Form6::Page::Conversion);
}

void Form6_LoadFirstRun(App& app) {
    const std::string file = signatures::TargetFilePath(app.settings);
    app.Form6.txtSignatureFile.setText(file);
    app.Form6.txtNewsreaderSettings.setText(newsreaderSettings(file));
    load(app, ui::Form6::Page::FirstRun);
    if (app.state.status.shows() != StatusLine::Shows::Failure) {
        ShowStatus(app, " Quillbox writes your signature into " + file + ".");
    }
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
