/*
 * Answers the program's requests for files, text, decisions and the screen's size with modal Qt
 * dialogs and the primary screen. Each dialog call asks the shared DialogParent for its window at
 * that moment, so the services can be built before the main window exists. The call then blocks
 * until the user answers and hands back plain values, with cancelling turned into an empty result,
 * false or Cancel.
 */
#include "qt/qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include "qt/executable_filter.h"
#include "qt/file_filter.h"
#include "qt/text_edge.h"
#include "qt/twips.h"

namespace qbx::qt {

namespace {

platform::FileDialogResult runFileDialog(QWidget* parent,
                                         const platform::FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    // Set before prepareFileDialog, which reads the mode to choose between existing files and new
    // names.
    dialog.setAcceptMode(mode);
    prepareFileDialog(dialog, request);
    // Cancelling gives an empty path and name, which is how the caller learns that nothing was
    // chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().constFirst();
    return {path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

QScreen& primaryScreen() {
    return *QGuiApplication::primaryScreen();
}

}  // namespace

QWidget* DialogParent::window() const {
    QWidget* active = QApplication::activeWindow();
    // No window is active while the user works in another program; main_ then serves, and until it
    // is set the dialog has no parent.
    return active ? active : main_;
}

void prepareFileDialog(QFileDialog& dialog, const platform::FileDialogRequest& request) {
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setDirectory(QString::fromStdString(request.initialFolder));
    // mustExist counts only when opening: a save dialog accepts a new name whatever the request
    // says.
    const bool existing = dialog.acceptMode() == QFileDialog::AcceptOpen && request.mustExist;
    dialog.setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const int executables = executableFilterEntry(request.filter);
    ExecutableFilter* filter = nullptr;
    if (executables >= 0) {
        // Only the toolkit's own dialog filters through a model of ours.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog owns the filter, so both go together when the dialog is destroyed.
        filter = new ExecutableFilter(&dialog);
        dialog.setProxyModel(filter);
    }
    applyFileFilter(dialog, request.filter);
    if (filter) {
        // Comes after applyFileFilter because it looks the entry up among the name filters set
        // there.
        FilterExecutables(dialog, *filter, executables);
    }
    if (request.showHidden) {
        // Added to the flags already set, so the case-insensitive matching from applyFileFilter
        // stays.
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.initialFileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.initialFileName));
    }
}

platform::FileDialogResult QtFileDialogs::chooseFileToOpen(
    const platform::FileDialogRequest& request) {
    return runFileDialog(parent_.window(), request, QFileDialog::AcceptOpen);
}

platform::FileDialogResult QtFileDialogs::chooseFileToSave(
    const platform::FileDialogRequest& request) {
    return runFileDialog(parent_.window(), request, QFileDialog::AcceptSave);
}

std::string QtInputBox::ask(const std::string& prompt, const std::string& title,
                            const std::string& defaultAnswer, int leftTwips, int topTwips) {
    QInputDialog dialog(parent_.window());
    dialog.setWindowTitle(toWidgetText(title));
    dialog.setLabelText(toWidgetText(prompt));
    dialog.setTextValue(toWidgetText(defaultAnswer));
    dialog.setInputMode(QInputDialog::TextInput);
    // Placed by its corner, counted from the screen's own corner. Before it is shown the
    // window manager's frame is unknown, so the corner is that of the dialog within it.
    dialog.move(primaryScreen().geometry().topLeft() +
                QPoint(toPixels(leftTwips), toPixels(topTwips)));
    // A cancelled box and an accepted empty answer both come back as an empty string.
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return toModelText(dialog.textValue());
}

void QtMessageBoxes::inform(const std::string& title, const std::string& text) {
    QMessageBox::information(parent_.window(), toWidgetText(title), toWidgetText(text));
}

// No is the default button, so Enter pressed at once declines; whatever is not Yes counts as
// false.
bool QtMessageBoxes::askYesNo(const std::string& title, const std::string& text) {
    return QMessageBox::question(parent_.window(), toWidgetText(title), toWidgetText(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Save is the default button here, so Enter pressed at once keeps the user's work.
platform::MessageBoxes::SaveChoice QtMessageBoxes::askSaveDiscardCancel(const std::string& title,
                                                                        const std::string& text) {
    // The window's close button and Escape both answer Cancel.
    switch (QMessageBox::question(parent_.window(), toWidgetText(title), toWidgetText(text),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

// Measures the whole primary screen, including the parts that desktop panels cover.
int QtScreen::widthTwips() {
    return toTwips(primaryScreen().geometry().width());
}

int QtScreen::heightTwips() {
    return toTwips(primaryScreen().geometry().height());
}

}  // namespace qbx::qt
