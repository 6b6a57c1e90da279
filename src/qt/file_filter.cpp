#include "qt/file_filter.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace qbx::qt {

namespace {

QString toQtPatterns(const QString& patterns) {
    QStringList qtPatterns;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        qtPatterns.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return qtPatterns.join(QLatin1Char(' '));
}

}  // namespace

QString toQtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters.append(
            QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), toQtPatterns(parts[i + 1])));
    }
    return filters.join(QStringLiteral(";;"));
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

}  // namespace qbx::qt
