#pragma once

// The welcome form: after an old-format configuration was converted, and on a first run,
// where it says what Quillbox does, where the target file is and how a newsreader reads
// it. It keeps the main window disabled and stays in front until the user clicks OK.

#include "app/app.h"

namespace qbx {

// Shows the welcome form after a conversion, without waiting for it.
void ShowConversionWelcome(App& app);

// Shows the welcome form's first-run page, naming the target file the settings give, and
// says on the status line where that file is, unless the line holds a failure.
void ShowFirstRunWelcome(App& app);

void ConnectWelcomeFormHandlers(App& app);

}  // namespace qbx
