/*
 * Brings the selection label and the execute button in line with the number of items selected in
 * lstBatch.
 */
#include "app/batch_list.h"

#include "base/text.h"

namespace qbx {

void ShowBatchSelection(App& app) {
    ui::MainWindow& f = app.mainWindow;
    const int count = f.lstBatch.selectedCount();
    f.lblSelected.setText(count > 0 ? "There are" + NumberText(count) + " items selected." : "");
    f.cmdExecute.setEnabled(count > 0);
}

}  // namespace qbx
