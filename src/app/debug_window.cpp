#include "app/debug_window.h"

#include <algorithm>

#include "base/text.h"

namespace qbx {

void AddDebugValue(App& app, const std::string& name, const std::string& value) {
    std::string& text = app.state.debugText;
    text += name;
    text += ": ";
    text += value;
    text += NewLine;
}

void PlaceDebugWindow(App& app) {
    ui::DebugWindow& debug = app.debugWindow;
    if (debug.state() != ui::WindowState::Normal) {
        return;
    }
    const ui::Rect main = app.mainWindow.outerPlace();
    debug.moveOuterTo(main.left, main.top + main.height);
}

void RefreshDebugWindow(App& app) {
    AppState& s = app.state;
    const std::string before = s.debugText;
    s.debugText.clear();
    const signatures::Settings& settings = app.settings;
    AddDebugValue(app, "TotalNumberOfSigs", NumberText(app.table.count));
    AddDebugValue(app, "CurrentSigNumber", NumberText(app.editor.picked()));
    // A number outside the table shows no title.
    AddDebugValue(app, "SigTitle(CurrentSigNumber)", app.table.titleOf(app.editor.picked()));
    // A deletion is over within its own handler, so this window never sees one under way.
    AddDebugValue(app, "SkipSavingSigNumber", NumberText(0));
    AddDebugValue(app, "CurrentTabNumber", NumberText(app.mainWindow.CurrentTabNumber()));
    AddDebugValue(app, "SigNewsreader", settings.SigNewsreader);
    AddDebugValue(app, "SigNewsreaderPath", settings.SigNewsreaderPath);
    AddDebugValue(app, "SigDBaseFile", settings.SigDBaseFile);
    AddDebugValue(app, "SigTargetFile", settings.SigTargetFile);
    AddDebugValue(app, "SigTargetFilepath", settings.SigTargetFilepath);
    if (s.debugText != before) {
        app.debugWindow.txtDebug.setText(s.debugText);
    }
}

void OpenDebugWindow(App& app) {
    ui::DebugWindow& debug = app.debugWindow;
    PlaceDebugWindow(app);
    debug.show();
    debug.refreshTimer.setEnabled(true);
    // The window opens without taking the focus (its style), so the main window keeps it.
    app.state.debugText.clear();
}

void ConnectDebugWindowHandlers(App& app) {
    ui::DebugWindow& debug = app.debugWindow;
    ui::MainWindow& f = app.mainWindow;
    f.mnuShowDebugWindow.onClick = [&app] {
        if (app.mainWindow.mnuShowDebugWindow.checked()) {
            // Its close handler removes the check mark.
            app.debugWindow.close();
        } else {
            OpenDebugWindow(app);
            app.mainWindow.mnuShowDebugWindow.setChecked(true);
        }
    };
    debug.refreshTimer.onTick = [&app] {
        PlaceDebugWindow(app);
        RefreshDebugWindow(app);
    };
    // The box only displays: whatever is typed into it is put back at once.
    debug.txtDebug.onChange = [&app] {
        if (app.debugWindow.txtDebug.text() != app.state.debugText) {
            app.debugWindow.txtDebug.setText(app.state.debugText);
        }
    };
    // The box fills the window's client area, which never comes out negative.
    debug.onResize = [&app] {
        const ui::Rect& place = app.debugWindow.place();
        app.debugWindow.txtDebug.setPlace(
            {0, 0, std::max(0, place.width), std::max(0, place.height)});
    };
    // By the menu item or by the window's own close button.
    debug.onClose = [&app] {
        app.debugWindow.refreshTimer.setEnabled(false);
        app.mainWindow.mnuShowDebugWindow.setChecked(false);
        app.mainWindow.mnuDebugWindowAlwaysOnTop.setChecked(false);
    };
}

}  // namespace qbx
