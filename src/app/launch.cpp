#include "app/launch.h"

namespace qbx {

// Starting the newsreader and watching its window come with the newsreader integration;
// until then the start-up's calls change nothing.
void SetAgentLaunchButton(App&) {}

void LaunchAgent(App&) {}

}  // namespace qbx
