#include "app/debug_window.h"

#include <algorithm>

#include "base/text.h"

namespace qbx {

void DB(App& app, const std::string& DataName, const std::string& DataValue) {
    std::string& text = app.state.DebugText;
    text += DataName;
    text += ": ";
    text += DataValue;
    text += NewLine;
}

void DebugSize(App& app) {
    ui::FormDebug& debug = app.FormDebug;
    if (debug.state() != ui::WindowState::Normal) {
        return;
    }
    const ui::Rect main = app.Form1.outerPlace();
    debug.moveOuterTo(main.left, main.top + main.height);
}

void RefreshData(App& app) {
    AppState& s = app.state;
    const std::string before = s.DebugText;
    s.DebugText.clear();
    const signatures::Settings& settings = app.settings;
    DB(app, "TotalNumberOfSigs", NumberText(app.table.TotalNumberOfSigs));
    DB(app, "CurrentSigNumber", NumberText(app.editor.picked()));
    // A number outside the table shows no title.
    DB(app, "SigTitle(CurrentSigNumber)", app.table.titleOf(app.editor.picked()));
    // A deletion is over within its own handler, so this window never sees one under way.
    DB(app, "SkipSavingSigNumber", NumberText(0));
    DB(app, "CurrentTabNumber", NumberText(app.Form1.CurrentTabNumber()));
    DB(app, "SigNewsreader", settings.SigNewsreader);
    DB(app, "SigNewsreaderPath", settings.SigNewsreaderPath);
    DB(app, "SigDBaseFile", settings.SigDBaseFile);
    DB(app, "SigTargetFile", settings.SigTargetFile);
    DB(app, "SigTargetFilepath", settings.SigTargetFilepath);
    if (s.DebugText != before) {
        app.FormDebug.txtDebug.setText(s.DebugText);
    }
}

void FormDebug_Load(App& app) {
    ui::FormDebug& debug = app.FormDebug;
    DebugSize(app);
    debug.show();
    debug.Timer1.setEnabled(true);
    // The window opens without taking the focus (its style), so the main window keeps it.
    app.state.DebugText.clear();
}

void ConnectDebugWindowHandlers(App& app) {
    ui::FormDebug& debug = app.FormDebug;
    ui::Form1& f = app.Form1;
    f.mnuShowDebugWindow.onClick = [&app] {
        if (app.Form1.mnuShowDebugWindow.checked()) {
            // Its close handler removes the check mark.
            app.FormDebug.close();
        } else {
            FormDebug_Load(app);
            app.Form1.mnuShowDebugWindow.setChecked(true);
        }
    };
    debug.Timer1.onTick = [&app] {
        DebugSize(app);
        RefreshData(app);
    };
    // The box only displays: whatever is typed into it is put back at once.
    debug.txtDebug.onChange = [&app] {
        if (app.FormDebug.txtDebug.text() != app.state.DebugText) {
            app.FormDebug.txtDebug.setText(app.state.DebugText);
        }
    };
    // The box fills the window's client area, which never comes out negative.
    debug.onResize = [&app] {
        const ui::Rect& place = app.FormDebug.place();
        app.FormDebug.txtDebug.setPlace(
            {0, 0, std::max(0, place.width), std::max(0, place.height)});
    };
    // By the menu item or by the window's own close button.
    debug.onClose = [&app] {
        app.FormDebug.Timer1.setEnabled(false);
        app.Form1.mnuShowDebugWindow.setChecked(false);
        app.Form1.mnuDebugWindowAlwaysOnTop.setChecked(false);
    };
}

}  // namespace qbx
