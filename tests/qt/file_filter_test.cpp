/*
 * Checks how a filter string, made of descriptions and patterns in turn with bars between them,
 * becomes the name filters of a Qt file dialog. The conversion and the search for the executable
 * entry are tested on strings alone. Letter case is tested on a real dialog over a temporary
 * folder, because there the matching is done by the dialog's own file model.
 */
#include "qt/file_filter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace qbx::qt {
namespace {

TEST(FileFilterTest, FiltersBecomeQtFilters) {
    struct Case {
        std::string filter;
        QString qt;
    };
    // Spaces around the bars are dropped, "*.*" becomes "*", and semicolons between patterns
    // become spaces. A description without a pattern gives no filter at all. The executable marker
    // becomes "*", as a name pattern cannot tell what may be run.
    const Case cases[] = {
        {"Text Files | *.txt", "Text Files (*.txt)"},
        {"Text Files|*.txt|All Files|*.*", "Text Files (*.txt);;All Files (*)"},
        {"Signatures|*.sig;*.txt", "Signatures (*.sig *.txt)"},
        {"Programs|*.exe", "Programs (*.exe)"},
        {"Agent Database Files | sig.dat | All Files | *",
         "Agent Database Files (sig.dat);;All Files (*)"},
        {"", ""},
        {"A description without a pattern", ""},
        {"Executable Files | <executable> | All Files | *", "Executable Files (*);;All Files (*)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQtFileFilter(c.filter), c.qt) << c.filter;
    }
}

// The names the dialog lists in its folder.
QStringList listedNames(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    // Without these parts the odd entry makes the caller's comparison fail, where a null pointer
    // would end the whole run.
    if (!model || !view) {
        return {QStringLiteral("<no list>")};
    }
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        names.append(view->model()->index(row, 0, root).data().toString());
    }
    names.sort();
    return names;
}

TEST(FileFilterTest, AFileNameMatchesInAnyLetterCase) {
    QTemporaryDir folder;
    // The first three names differ only in letter case, so the folder must lie on a file system
    // that keeps them apart.
    for (const char* name : {"SIG.DAT", "Sig.dat", "sig.dat", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Import"), folder.path());
    applyFileFilter(dialog, "Agent Database Files | sig.dat | All Files | *");
    // The folder is read in the background; wait until it is listed.
    const auto listedAfterLoading = [&](int count) {
        (void)QTest::qWaitFor([&] { return listedNames(dialog).size() >= count; }, 5000);
        // Reached once enough names are listed or after five seconds; a timeout then shows as a
        // difference in the caller's comparison.
        return listedNames(dialog);
    };
    EXPECT_EQ(listedAfterLoading(3),
              (QStringList{QStringLiteral("SIG.DAT"), QStringLiteral("Sig.dat"),
                           QStringLiteral("sig.dat")}));
    dialog.selectNameFilter(QStringLiteral("All Files (*)"));
    EXPECT_EQ(listedAfterLoading(4).size(), 4);
}

TEST(FileFilterTest, FindsTheEntryOfExecutables) {
    EXPECT_EQ(executableFilterEntry("Executable Files | <executable> | All Files | *"), 0);
    // The result counts pairs from zero, not parts: the marker is the fourth part here but belongs
    // to the second pair, hence 1.
    EXPECT_EQ(executableFilterEntry("Text Files | *.txt | Programs | <executable>"), 1);
    EXPECT_EQ(executableFilterEntry("Text Files | *.txt | All Files | *"), -1);
    // A description is not a pattern.
    EXPECT_EQ(executableFilterEntry("<executable> | *.txt"), -1);
}

}  // namespace
}  // namespace qbx::qt
