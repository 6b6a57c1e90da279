#include "ui/chooser_hosts.h"

namespace qbx::ui {

Form2::Form2() : Window("Form2") {
    setCaption("QBX - Target Signature Common Dialog FileSave Box");
    style.showInTaskbar = false;
    setPlace({0, 0, 4875, 975});
}

Form3::Form3() : Window("Form3") {
    setCaption("QBX - Newsreader Selection Dialog");
    setPlace({1140, 1515, 3435, 1200});
}

Form7::Form7() : Window("Form7") {
    setCaption("Import Agent Signature Database...");
    style.showInTaskbar = false;
}

}  // namespace qbx::ui
