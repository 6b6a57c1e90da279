#pragma once

// The welcome form: after an old-format configuration was converted, and on a first run,
// where it says what Quillbox does, where the target file is and how a newsreader reads
// it, and leads to signatures of the user's own. It keeps the main window disabled and
// stays in front until the user clicks OK or one of the first run's buttons.

#include "app/app.h"

namespace qbx {

// Shows the welcome form after a conversion, without waiting for it.
void ShowConversionWelcome(App& app);

// Shows the welcome form's first-run page, naming the target file the settings give, and
// says on the status line where that file is, unless the line holds a failure.
void ShowFirstRunWelcome(App& app);

// The form goes, and the main window takes input again.
void CloseWelcome(App& app);

void ConnectWelcomeFormHandlers(App& app);

}  // namespace qbx
