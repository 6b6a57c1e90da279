/*
 * Turns automatic switching on and off and counts down between switches. RandomizerEnabled holds
 * the state: StartSwitching and StopSwitching set it along with the timer, then bring the controls
 * into line. Each tick asks the switcher whether a switch is due under the current
 * RandomizerDelay, so a delay changed on the scroll bar counts from the next tick without a
 * restart.
 */
#include "app/switching_control.h"

#include "app/editor_view.h"
#include "app/switching.h"
#include "base/text.h"

namespace qbx {

namespace {

constexpr int kTickMilliseconds = 1000;

// The controls that show whether switching is on: the target file and the newsreader
// may be chosen only while it is off, the three buttons offer the other state, and the
// option buttons show this one.
void showSwitchingState(App& app) {
    ui::MainWindow& f = app.mainWindow;
    const bool on = app.settings.RandomizerEnabled;
    f.cmdChangeNewsreader.setEnabled(!on);
    f.cmdSigFile.setEnabled(!on);
    f.txtSigFile.setEnabled(!on);
    for (ui::Control* button : {&f.cmdStartStop, &f.cmdStartStopOnEditor, &f.cmdStartStopOnSetup}) {
        button->setText(on ? "S&top" : "S&tart");
    }
    // RandomizerEnabled must hold the new state before this point: a Click raised by selecting an
    // option then finds the setting already matching and does nothing.
    f.optEnabled.setValue(on ? 1 : 0);
    f.optDisabled.setValue(on ? 0 : 1);
}

void SwitchingTick(App& app) {
    const int delay = app.settings.RandomizerDelay;
    if (app.switcher.tick(delay)) {
        // Selection 0 asks for a random record, and the Switching cause keeps a failure that
        // repeats from filling the failure list.
        SwitchSignatureNow(app, 0, SwitchCause::Switching);
    }
    app.mainWindow.lblTimeRemaining.setText(" Next signature switch will be in" +
                                            NumberText(app.switcher.secondsLeft(delay)) +
                                            " seconds.");
}

void FrequencyChanged(App& app) {
    app.settings.RandomizerDelay = app.mainWindow.HScrollFreq.value();
    ShowFrequency(app);
}

}  // namespace

// Also restarts paused switching after a change of tab or a resize of the main window, and makes a
// switch at once then too.
void StartSwitching(App& app) {
    ui::MainWindow& f = app.mainWindow;
    app.switcher.resume();
    f.lblMiddleMessage.setText(" AUTO");
    SwitchSignatureNow(app, 0, SwitchCause::Switching);
    // The result of the first switch is not looked at: even when it fails, switching goes on and
    // later ticks try again.
    app.settings.RandomizerEnabled = true;
    f.switchingTimer.setInterval(kTickMilliseconds);
    f.switchingTimer.setEnabled(true);
    showSwitchingState(app);
}

// StartProgram calls this even when switching is already off, so that the controls show that
// state.
void StopSwitching(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.lblMiddleMessage.setText("");
    f.switchingTimer.setEnabled(false);
    app.settings.RandomizerEnabled = false;
    f.lblTimeRemaining.setText("");
    showSwitchingState(app);
}

void ToggleSwitching(App& app) {
    // When the edit cannot be saved, switching stays as it was.
    if (!SavePendingEdit(app)) {
        return;
    }
    if (app.settings.RandomizerEnabled) {
        StopSwitching(app);
    } else {
        StartSwitching(app);
    }
}

void ShowFrequency(App& app) {
    app.mainWindow.lblFrequency.setText("Randomize every " +
                                        NumberText(app.settings.RandomizerDelay) + " seconds.");
    app.mainWindow.lblFrequency.refresh();
}

void ConnectRandomizerHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.switchingTimer.onTick = [&app] { SwitchingTick(app); };
    f.HScrollFreq.onChange = [&app] { FrequencyChanged(app); };
    f.HScrollFreq.onScroll = [&app] { FrequencyChanged(app); };
    // StartSwitching and StopSwitching select these options themselves; their Click must then not
    // turn switching on or off a second time.
    f.optEnabled.onClick = [&app] {
        if (!app.settings.RandomizerEnabled) {
            StartSwitching(app);
        }
    };
    f.optDisabled.onClick = [&app] {
        if (app.settings.RandomizerEnabled) {
            StopSwitching(app);
        }
    };
    for (ui::Control* button : {&f.cmdStartStop, &f.cmdStartStopOnEditor, &f.cmdStartStopOnSetup}) {
        button->onClick = [&app] { ToggleSwitching(app); };
    }
    f.cmdUpdateNow.onClick = [&app] { SwitchSignatureNow(app, 0); };
}

}  // namespace qbx
