/*
 * Sets up the file dialogs' host windows: a caption for each, a place in twips for two (4875 by
 * 975 is 325 by 65 pixels), and no taskbar entry for two.
 */
#include "ui/chooser_hosts.h"

namespace qbx::ui {

TargetFileChooserHost::TargetFileChooserHost() : Window("Form2") {
    setCaption("QBX - Target Signature Common Dialog FileSave Box");
    style.showInTaskbar = false;
    setPlace({0, 0, 4875, 975});
}

NewsreaderChooserHost::NewsreaderChooserHost() : Window("Form3") {
    setCaption("QBX - Newsreader Selection Dialog");
    setPlace({1140, 1515, 3435, 1200});
}

ImportChooserHost::ImportChooserHost() : Window("Form7") {
    setCaption("Import Agent Signature Database...");
    style.showInTaskbar = false;
}

}  // namespace qbx::ui
