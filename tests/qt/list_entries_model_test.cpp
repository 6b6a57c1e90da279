// A list's rows follow the control's entries through the least change a view must hear of,
// and the rows it shows are the control's texts, never a copy of them.

#include "qt/list_entries_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>

namespace qbx::qt {
namespace {

// Checks that ListEntriesModel tells its views of a new list with the smallest fitting signal, and
// that its rows then read as the wanted texts. Each case fills a fresh model, starts recording its
// signals, shows the wanted list and compares what was heard. This helper reads the rows back
// through the model's public interface, as a view would.
QStringList rows(const ListEntriesModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row).data().toString());
    }
    return texts;
}

TEST(ListEntriesModel, AChangeReachesTheViewAsTheRowsItTouches) {
    using Texts = std::vector<std::string>;
    struct Case {
        const char* what;
        Texts shown;
        Texts wanted;
        QStringList heard;
    };
    // Replacing "b" by "x" between equal neighbours is heard as one changed row. Two entries
    // giving way to three with nothing in common is a reset. Equal texts must cause no signal.
    const Case cases[] = {
        {"first fill", {}, {"a", "b"}, {"inserted 0-1"}},
        {"added at the end", {"a", "b"}, {"a", "b", "c"}, {"inserted 2-2"}},
        {"taken from the middle", {"a", "b", "c"}, {"a", "c"}, {"removed 1-1"}},
        {"one title replaced", {"a", "b", "c"}, {"a", "x", "c"}, {"changed 1-1"}},
        {"emptied", {"a", "b"}, {}, {"removed 0-1"}},
        {"a new table of another size", {"a", "b"}, {"x", "y", "z"}, {"reset"}},
        {"equal texts read again", {"a", "b"}, {"a", "b"}, {}},
        {"line breaks as the widget shows them", {}, {"one\r\ntwo"}, {"inserted 0-0"}},
    };
    for (const Case& c : cases) {
        ListEntriesModel model;
        // Attached before the first fill, so it watches both calls to show; in Fatal mode a breach
        // of the model rules ends the run.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // This fill comes before the connections below, so its own signals are not recorded.
        model.show(c.shown);
        // What the view hears, in order.
        QStringList heard;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](auto, int f, int l) {
            heard.append(QStringLiteral("inserted %1-%2").arg(f).arg(l));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](auto, int f, int l) {
            heard.append(QStringLiteral("removed %1-%2").arg(f).arg(l));
        });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [&](const QModelIndex& f, const QModelIndex& l) {
                heard.append(QStringLiteral("changed %1-%2").arg(f.row()).arg(l.row()));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset,
                         [&] { heard.append(QStringLiteral("reset")); });
        // Kept under a name so that the model's entries can be compared with this very list at the
        // end, not just with equal texts.
        const SharedTexts wanted(c.wanted);
        model.show(wanted);
        EXPECT_EQ(heard, c.heard) << c.what;
        QStringList expected;
        for (const std::string& text : c.wanted) {
            expected.append(QString::fromStdString(text).replace("\r\n", "\n"));
        }
        EXPECT_EQ(rows(model), expected) << c.what;
        // Whatever it showed before, it now holds the wanted texts themselves.
        EXPECT_TRUE(model.entries().isSameAs(wanted)) << c.what;
    }
}

}  // namespace
}  // namespace qbx::qt
