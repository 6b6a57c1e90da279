#pragma once

// File dialog filters come from the model as "Description|pattern" pairs joined by "|",
// several patterns of a pair joined by ";".

#include <QString>
#include <string>

class QFileDialog;

namespace qbx::qt {

// The same filters as Qt writes them: "Description (pattern pattern)" joined by ";;".
// "*.*" means every file, with or without a dot, as it did where the pattern comes from.
// The executable entry (platform::ExecutableFilesPattern) lists every name; the dialog
// then keeps only what may be executed.
QString toQtFileFilter(const std::string& filter);

// A Qt filter's description without its patterns: "Text Files" of "Text Files (*.txt)".
QString fileFilterDescription(const QString& qtFilter);

// Gives the dialog these filters. A pattern matches a name in any letter case, as it did
// where the patterns come from: "sig.dat" finds "SIG.DAT" too.
void applyFileFilter(QFileDialog& dialog, const std::string& filter);

// The position of the executable entry among the filter's entries; -1 when it has none.
int executableFilterEntry(const std::string& filter);

}  // namespace qbx::qt
