#include "app/randomizer_control.h"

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
    ui::Form1& f = app.Form1;
    const bool on = app.settings.RandomizerEnabled;
    f.cmdSigBlock.setEnabled(!on);
    f.cmdSigFile.setEnabled(!on);
    f.txtSigFile.setEnabled(!on);
    for (ui::Control* button :
         {&f.cmdStopRandomizer, &f.cmdStopRandomizer1, &f.cmdStopRandomizer2}) {
        button->setText(on ? "S&top" : "S&tart");
    }
    f.optEnabled.setValue(on ? 1 : 0);
    f.optDisabled.setValue(on ? 0 : 1);
}

void Timer1_Tick(App& app) {
    const int delay = app.settings.RandomizerDelay;
    if (app.switcher.tick(delay)) {
        SignatureRandomize(app, 0, SwitchCause::Switching);
    }
    app.Form1.lblTimeRemaining.setText(" Next signature switch will be in" +
                                       NumberText(app.switcher.secondsLeft(delay)) + " seconds.");
}

void StartStop_Click(App& app) {
    if (!SavePendingEdit(app)) {
        return;
    }
    if (app.settings.RandomizerEnabled) {
        Timer_Off(app);
    } else {
        Timer_On(app);
    }
}

void HScrollFreq_Change(App& app) {
    app.settings.RandomizerDelay = app.Form1.HScrollFreq.value();
    ShowFrequency(app);
}

}  // namespace

void Timer_On(App& app) {
    ui::Form1& f = app.Form1;
    app.switcher.resume();
    f.lblMiddleMessage.setText(" AUTO");
    SignatureRandomize(app, 0, SwitchCause::Switching);
    app.settings.RandomizerEnabled = true;
    f.Timer1.setInterval(kTickMilliseconds);
    f.Timer1.setEnabled(true);
    showSwitchingState(app);
}

void Timer_Off(App& app) {
    ui::Form1& f = app.Form1;
    f.lblMiddleMessage.setText("");
    f.Timer1.setEnabled(false);
    app.settings.RandomizerEnabled = false;
    f.lblTimeRemaining.setText("");
    showSwitchingState(app);
}

void ShowFrequency(App& app) {
    app.Form1.lblFrequency.setText("Randomize every " + NumberText(app.settings.RandomizerDelay) +
                                   " seconds.");
    app.Form1.lblFrequency.refresh();
}

void ConnectRandomizerHandlers(App& app) {
    ui::Form1& f = app.Form1;
    f.Timer1.onTick = [&app] { Timer1_Tick(app); };
    f.HScrollFreq.onChange = [&app] { HScrollFreq_Change(app); };
    f.HScrollFreq.onScroll = [&app] { HScrollFreq_Change(app); };
    // Timer_On and Timer_Off select these options themselves; their Click must then not
    // turn switching on or off a second time.
    f.optEnabled.onClick = [&app] {
        if (!app.settings.RandomizerEnabled) {
            Timer_On(app);
        }
    };
    f.optDisabled.onClick = [&app] {
        if (app.settings.RandomizerEnabled) {
            Timer_Off(app);
        }
    };
    for (ui::Control* button :
         {&f.cmdStopRandomizer, &f.cmdStopRandomizer1, &f.cmdStopRandomizer2}) {
        button->onClick = [&app] { StartStop_Click(app); };
    }
    f.cmdRandomizeNow.onClick = [&app] { SignatureRandomize(app, 0); };
}

}  // namespace qbx
