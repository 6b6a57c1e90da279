#pragma once

// The main window: five tabs, a status bar of four panes and a menu bar. Every member is
// named as the control it models; the places, captions and start states stand once, as
// data, in form1.cpp.

#include "ui/window.h"

namespace qbx::ui {

class Form1 : public Window {
public:
    Form1();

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
    Control frmCurrentSig, lblCurrentSig, lblMainSigInfo, txtTab1_CurrentSig;
    Control Frame1, cmdRandomizeNow, cmdStopRandomizer, cmdMinimize, cmdExit;
    Control frmAgent, cmdStartAgent, cmdAgentTop, cmdAgentRestore;

    // Editor tab.
    Control Image2;
    Control frm1_CurrentSig, lstCurrentSig, cmdCreateNewSig, cmdDeleteSig, cmdSetCurrent, chkPurge;
    Control lblTab2NumberSigs, lblTab2TotalSigs;
    Control frmHFEdit, lblHFBig, lblHFSmall;
    Control cmdEditHeader, cmdEditFooter, cmdStopRandomizer1;
    Control txtSignature, cmdSave, lblMessage1;

    // Setup tab.
    Control Image3;
    Control frmSigFile, txtSigFile, cmdSigFile;
    Control frmSigBlock, txtNewsreader, cmdSigBlock;
    Control frmRandomizer, optEnabled, optDisabled, frmFrequency, lblFrequency, HScrollFreq;
    Control cmdStopRandomizer2;
    Control frmFontOptions, Label6, optFPitchFixed, optFPitchVariable, txtFPitchFixed;
    Control txtFPitchVariable;
    Control frmPreferences, Label9, chkUseHeaders, chkUseFooters, chkShutdownWithAgent;
    Control chkNetscapeSigfile, Label7, chkSetCurrentSwitchTab, chkSetCurrentMinimize, Label8;
    Control chkMinimize, chkLaunchAgent;
    Control cmdSaveConfig, frmSetupHelp, lblSetupHelp;

    // Database tab.
    Control Frame3, Label10, lblDBEntries, Label11, lblDBPurge, Label14, lblDBSize;
    Control cmdDBPurge, cmdDBRefresh;
    Control Frame4, lstBatch, optBatchDelete, optBatchExport, lblSelected, cmdExecute, Label12;
    Control Frame5, lstImport, cmdImport;

    // About tab.
    Control Frame2, Label1, lblAboutTabVersion, lblCredit1;
    Control lblCredit2, lblCredit3, lblCredit4;
    Control frm3_Help, cmdDocs, cmdRevisionHistory, cmdPlannedChanges, cmdContributors;
    Control cmdEULA, cmdTheAuthor;

    // Status bar.
    Control lblMessage, lblTimeRemaining, lblMiddleMessage, lblMainStatus;

    Timer Timer1;  // automatic switching
    Timer Timer2;  // newsreader watch

    MenuItem mnuFile, mnuSave, mnuExit;
    MenuItem mnuHelp, mnuDocumentation, mnuRevisionHistory, mnuChanges, mnuContributors;
    MenuItem mnuLicense, mnuMoreHelp;
    MenuItem mnuSpecial, mnuPreferences, mnuShowDebugWindow, mnuDebugWindowAlwaysOnTop, mnuNewDB;
};

}  // namespace qbx::ui
