#pragma once

// The main window: five tabs, a status bar of four panes and a menu bar. Every member is
// named as the control it models; the places, captions and start states stand once, as
// data, in main_window.cpp.

#include "ui/window.h"

namespace qbx::ui {

class MainWindow : public Window {
public:
    MainWindow();

    static constexpr int MainTab = 0;
    static constexpr int EditorTab = 1;
    static constexpr int SetupTab = 2;
    static constexpr int DatabaseTab = 3;
    static constexpr int AboutTab = 4;

    // The tab in front. Setting it brings that tab to the front; when the tab in front
    // changes, the tab strip's Click (the tab switch) runs before the setter returns.
    int CurrentTabNumber() const { return SSTab1.value(); }
    void setCurrentTabNumber(int tab) { SSTab1.setValue(tab); }

    Control SSTab1;

    // Main tab.
    Control frmCurrentSig, lblCurrentSig, lblMainSigInfo, txtCurrentSignature;
    Control Frame1, cmdUpdateNow, cmdStartStop, cmdMinimize, cmdExit;
    Control frmNewsreader, cmdLaunchNewsreader, cmdNewsreaderToTop, cmdMinimizeNewsreader;

    // Editor tab.
    Control Image2;
    Control frmSignatureToEdit, lstCurrentSig, cmdCreateNewSig, cmdDeleteSig, cmdSetCurrent,
        chkPurge;
    Control lblPickedSignature, lblTotalSignatures;
    Control frmHFEdit, lblHFBig, lblHFSmall;
    Control cmdEditHeader, cmdEditFooter, cmdStartStopOnEditor;
    Control txtSignature, cmdSave, lblEditorMessage;

    // Setup tab.
    Control Image3;
    Control frmSigFile, txtSigFile, cmdSigFile;
    Control frmNewsreaderToLaunch, txtNewsreader, cmdChangeNewsreader;
    Control frmRandomizer, optEnabled, optDisabled, frmFrequency, lblFrequency, HScrollFreq;
    Control cmdStartStopOnSetup;
    Control frmFontOptions, Label6, optFPitchFixed, optFPitchVariable, txtFPitchFixed;
    Control txtFPitchVariable;
    Control frmPreferences, Label9, chkUseHeaders, chkUseFooters, chkEndWithNewsreader;
    Control chkNetscapeSigfile, Label7, chkSetCurrentSwitchTab, chkSetCurrentMinimize, Label8;
    Control chkMinimize, chkLaunchNewsreader;
    Control cmdSaveConfig, frmSetupHelp, lblSetupHelp;

    // Database tab.
    Control Frame3, Label10, lblDBEntries, Label11, lblDBPurge, Label14, lblDBSize;
    Control cmdDBPurge, cmdDBRefresh;
    Control Frame4, lstBatch, optBatchDelete, optBatchExport, lblSelected, cmdExecute, Label12;
    Control Frame5, lstImport, cmdImport;

    // About tab.
    Control Frame2, Label1, lblAboutTabVersion, lblCredit1;
    Control lblCredit2, lblCredit3, lblCredit4;
    Control frmHelpFiles, cmdDocs, cmdRevisionHistory, cmdPlannedChanges, cmdContributors;
    Control cmdEULA, cmdTheAuthor;

    // Status bar.
    Control lblMessage, lblTimeRemaining, lblMiddleMessage, lblMainStatus;

    Timer switchingTimer;
    Timer newsreaderWatchTimer;

    MenuItem mnuFile, mnuSave, mnuExit;
    MenuItem mnuHelp, mnuDocumentation, mnuRevisionHistory, mnuChanges, mnuContributors;
    MenuItem mnuLicense, mnuMoreHelp;
    MenuItem mnuSpecial, mnuPreferences, mnuShowDebugWindow, mnuDebugWindowAlwaysOnTop, mnuNewDB;
};

}  // namespace qbx::ui
