/*
 * Turns the compact columns of a layout row into settings of a control: a face becomes a font, and
 * each flag bit a style field or a start state. buildLayout() calls applyLayoutRow() once per row,
 * after adding the control to its window.
 */
#include "ui/layout.h"

namespace qbx::ui {

Font faceFont(Face face) {
    switch (face) {
        case SansSerif975:
            return {"MS Sans Serif", 9.75, false};
        case SansSerifBold975:
            return {"MS Sans Serif", 9.75, true};
        case SansSerifBold825:
            return {"MS Sans Serif", 8.25, true};
        case SansSerif12:
            return {"MS Sans Serif", 12, false};
        case SerifBold135:
            return {"MS Serif", 13.5, true};
        case Serif825:
            return {"MS Serif", 8.25, false};
        case TimesBold9:
            return {"Times New Roman", 9, true};
        case DefaultFace:
            break;
    }
    // DefaultFace breaks out of the switch and ends here.
    return defaultFont();
}

void applyLayoutRow(Control& control, const char* caption, Face face, unsigned flags) {
    Style& style = control.style;
    // Centered wins if a row sets both alignment bits.
    style.align = (flags & Centered)       ? Align::Center
                  : (flags & RightAligned) ? Align::Right
                                           : Align::Left;
    style.border = flags & Border;
    style.transparent = flags & Transparent;
    style.multiLine = flags & MultiLine;
    style.scrollBars = flags & ScrollBars;
    style.verticalScrollBar = flags & VerticalScrollBar;
    style.readOnly = flags & ReadOnly;
    style.multiSelect = flags & MultiSelect;
    style.elided = flags & Elided;
    style.columns = (flags & TwoColumns) ? 2 : 1;
    control.setFont(faceFont(face));
    control.setText(caption);
    control.setEnabled(!(flags & Disabled));
    control.setVisible(!(flags & Hidden));
    // Without the flag the value is left alone, not set to 0.
    if (flags & Selected) {
        control.setValue(1);
    }
}

}  // namespace qbx::ui
