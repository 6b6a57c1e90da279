/*
 * Translates the model's filter strings into Qt's and applies them to a file dialog. The string is
 * split on "|" and walked two parts at a time, so each full pair becomes one entry, in the same
 * order. That order lets the position found by executableFilterEntry pick out the matching entry
 * in the dialog.
 */
#include "qt/file_filter.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "platform/services.h"

namespace qbx::qt {

namespace {

QStringList entriesOf(const std::string& filter) {
    return QString::fromStdString(filter).split(QLatin1Char('|'));
}

bool isExecutablePattern(const QString& pattern) {
    return pattern.trimmed() == QLatin1String(platform::ExecutableFilesPattern);
}

QString toQtPatterns(const QString& patterns) {
    QStringList qtPatterns;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        const bool everyName = trimmed == QLatin1String("*.*") || isExecutablePattern(trimmed);
        qtPatterns.append(everyName ? QStringLiteral("*") : trimmed);
    }
    return qtPatterns.join(QLatin1Char(' '));
}

}  // namespace

QString toQtFileFilter(const std::string& filter) {
    const QStringList parts = entriesOf(filter);
    QStringList filters;
    // A last part without a partner is dropped. "Text|*.txt;*.dat|All|*.*" becomes "Text (*.txt
    // *.dat);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(
            QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), toQtPatterns(parts[i + 1])));
    }
    return filters.join(QStringLiteral(";;"));
}

QString fileFilterDescription(const QString& qtFilter) {
    // The last " (" is the one sought, so "Notes (old) (*.txt)" keeps "Notes (old)".
    const qsizetype patterns = qtFilter.lastIndexOf(QLatin1String(" ("));
    return patterns < 0 ? qtFilter : qtFilter.left(patterns);
}

void applyFileFilter(QFileDialog& dialog, const std::string& filter) {
    // A desktop's own dialog may compare names case-sensitively; Qt's dialog follows the
    // filter's flags.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!filter.empty()) {
        dialog.setNameFilter(toQtFileFilter(filter));
    }
}

int executableFilterEntry(const std::string& filter) {
    const QStringList parts = entriesOf(filter);
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Pairs start at even parts, so a match at i = 4 is entry 2.
        if (isExecutablePattern(parts[i + 1])) {
            return static_cast<int>(i / 2);
        }
    }
    return -1;
}

}  // namespace qbx::qt
