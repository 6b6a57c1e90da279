#pragma once

// The welcome form: a page of text on a light grey ground, an OK button, a one-line note
// and a timer that keeps the form in front. It has two pages, each with its note: one
// after an old-format configuration was converted, one for a first run.

#include "ui/window.h"

namespace qbx::ui {

class WelcomeWindow : public Window {
public:
    WelcomeWindow();

    // The welcome page, drawn as text.
    Control Picture1;
    Control lblHeading, linHeading, lblIntroduction, lblDefaults, lblTargetFile;
    Control lblNewsreader, lblProblems;

    // The first run's page: what Quillbox does, where the target file is and how a
    // newsreader reads it. The two boxes are read-only, so that their lines can be copied.
    // It leads to signatures of the user's own before any switch: the one the database
    // starts with is only an example.
    Control picFirstRun;
    Control lblFirstRunHeading, linFirstRunHeading, lblWhatItDoes, lblSignatureFile;
    Control txtSignatureFile, lblPointNewsreader, txtNewsreaderSettings, lblExample;
    Control lblUpdateNow;
    Control cmdNewSignature;      // the Editor on a new signature, as Create New
    Control cmdImportSignatures;  // the Database tab's Import

    Control cmdOK;  // "OK"
    Control lblConversionNote;
    Control lblFirstRun;  // the first run's note

    Timer keepInFrontTimer;  // gives the form the focus back

    enum class Page { Conversion, FirstRun };
    // Shows that page and its note, and hides the other.
    void showPage(Page page);
};

}  // namespace qbx::ui
