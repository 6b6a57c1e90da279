#include "qt/file_filter.h"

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

}  // namespace qbx::qt
