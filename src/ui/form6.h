#pragma once

// The welcome form shown after an old-format configuration was converted: a page of text
// on a light grey ground, an OK button, a one-line note and a timer that keeps the form
// in front.

#include "ui/window.h"

namespace qbx::ui {

class Form6 : public Window {
public:
    Form6();

    // The welcome page, drawn as text.
    Control Picture1;
    Control lblHeading, linHeading, lblIntroduction, lblDefaults, lblTargetFile;
    Control lblNewsreader, lblProblems;

    Control Command1;  // "OK"
    Control Label1;    // the note on the changes

    Timer Timer1;  // gives the form the focus back
};

}  // namespace qbx::ui
