#pragma once

// The welcome form after an old-format configuration was converted: it keeps the main
// window disabled and stays in front until the user clicks OK.

#include "app/app.h"

namespace qbx {

// Shows the welcome form without waiting for it.
void Form6_Load(App& app);

void ConnectWelcomeFormHandlers(App& app);

}  // namespace qbx
