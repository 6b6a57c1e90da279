#include "app/batch_list.h"

#include "base/text.h"

namespace qbx {

void ShowBatchSelection(App& app) {
    ui::Form1& f = app.Form1;
    const int count = f.lstBatch.selectedCount();
    f.lblSelected.setText(count > 0 ? "There are" + NumberText(count) + " items selected." : "");
    f.cmdExecute.setEnabled(count > 0);
}

}  // namespace qbx
