#pragma once

// A window's layout as a table: one row per control with its place, caption, face and
// start state. buildLayout() creates the controls from the rows in order.

#include <cstddef>

#include "ui/window.h"

namespace qbx::ui {

// The typefaces the layouts name; DefaultFace is the toolkit's default.
enum Face {
    DefaultFace,
    SansSerif975,
    SansSerifBold975,
    SansSerifBold825,
    SansSerif12,
    SerifBold135,
    Serif825,
    TimesBold9,
};

Font faceFont(Face face);

// Look and start state of a row, or-ed together.
enum LayoutFlag : unsigned {
    Centered = 1u << 0,
    RightAligned = 1u << 1,
    Border = 1u << 2,
    Transparent = 1u << 3,
    MultiLine = 1u << 4,
    ScrollBars = 1u << 5,
    ReadOnly = 1u << 6,
    MultiSelect = 1u << 7,
    TwoColumns = 1u << 8,
    Disabled = 1u << 9,   // starts disabled
    Hidden = 1u << 10,    // starts hidden
    Selected = 1u << 11,  // option button that starts selected
    VerticalScrollBar = 1u << 12,
    Elided = 1u << 13,  // a label whose cut text ends in "…"
};

template <class W>
struct LayoutRow {
    using Window = W;
    const char* name;
    Control W::*member;
    ControlKind kind;
    Control W::*parent;  // null: on the window itself
    int page;            // tab page when the parent is a tab strip, else -1
    Rect place;
    const char* caption = "";
    Face face = DefaultFace;
    unsigned flags = 0;
};

// A row's name and member, in a file that names its rows' type Row. The name is the
// widget's objectName; QBX_NAMED_CONTROL keeps the name a control had before its member was
// named for what it is, so that tests and accessibility tools still find it by that name.
#define QBX_CONTROL(member) #member, &Row::Window::member
#define QBX_NAMED_CONTROL(name, member) name, &Row::Window::member

void applyLayoutRow(Control& control, const char* caption, Face face, unsigned flags);

template <class W, std::size_t N>
void buildLayout(W& window, const LayoutRow<W> (&rows)[N]) {
    for (const LayoutRow<W>& row : rows) {
        Control& control = window.*(row.member);
        Control* parent = row.parent ? &(window.*(row.parent)) : nullptr;
        window.add(control, row.name, row.kind, parent, row.page, row.place);
        applyLayoutRow(control, row.caption, row.face, row.flags);
    }
}

}  // namespace qbx::ui
