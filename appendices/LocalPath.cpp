/*
 * Builds the file paths of appendix pages: LocalPath joins a folder and a page name, ResolvePage
 * prefers the current folder and falls back to the shipped one, and ShippedDataDir finds which
 * folder holds the shipped pages.
 */
#include "appendices/LocalPath.h"

#include <QDir>
#include <QFileInfo>

namespace appendices {

QString LocalPath(const QString& dir, const QString& page) {
    QString p = page;
    // Toolbar pages are named with '\', so "conv\conv.htm" under "/data" becomes
    // "/data/conv/conv.htm".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dir.endsWith(QLatin1Char('/'))) return dir + p;
    return dir + QLatin1Char('/') + p;
}

QString ResolvePage(const QString& currentDir, const QString& fallbackDir, const QString& page) {
    const QString here = LocalPath(currentDir, page);
    if (QFileInfo(here).isFile() || fallbackDir.isEmpty()) return here;
    const QString shipped = LocalPath(fallbackDir, page);
    return QFileInfo(shipped).isFile() ? shipped : here;
}

QString ShippedDataDir(const QString& programDir) {
    const QDir dir(programDir);
    // Tried in this order: from "/usr/bin" the second candidate is "/usr/share/orvane".
    for (const QString& rel : {QStringLiteral("."), QStringLiteral("../share/orvane")}) {
        const QString candidate = QDir::cleanPath(dir.absoluteFilePath(rel));
        if (QFileInfo(candidate + QStringLiteral("/pages/Index.htm")).isFile()) return candidate;
    }
    return QDir::cleanPath(programDir);
}

} // namespace appendices
