#pragma once

// Which image formats the window program can read.

namespace qbx::qt {

// Leaves the program the image formats built into Qt, PNG among them, which is all it
// shows: Qt reads any image file by first asking every image format plugin installed
// whether it knows the format, and loading them (GIF, ICO, JPEG and its library) would
// delay the first window. Call it once the application object exists; the plugins the
// program needs at all (the platform's, its input methods and theme, the style) are
// loaded by then.
void UseBuiltInImageFormatsOnly();

}  // namespace qbx::qt
