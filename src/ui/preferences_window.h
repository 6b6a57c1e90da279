#pragma once

// The Preferences window: the settings that the main window has no control for — how the
// newsreader's window is known and whether Quillbox ends with it, the target file's line
// ends, and how signatures are drawn at random.

#include "ui/window.h"

namespace qbx::ui {

class PreferencesWindow : public Window {
public:
    PreferencesWindow();

    Control frmNewsreaderWindow;
    Control lblTitlePattern;
    Control txtTitlePattern;
    Control cmdPickWindow;
    Control lblPatternInUse;
    Control lblWindowOpen;
    Control chkEndWithNewsreader;
    Control frmLineEnds;
    Control optLineEndsLF;
    Control optLineEndsCRLF;
    Control frmDrawing;
    Control chkDrawWithoutRepeats;
    Control chkDrawOnlyFitting;
    Control lblHelp;
    Control cmdOK;
    Control cmdCancel;
};

}  // namespace qbx::ui
