// Where a local appendix page or the main program is looked for.
#pragma once
#include <QString>

namespace appendices {

// The page `page` (written with '/' or '\' separators) under directory `dir`: `dir` and `page`
// joined by one separator, none added when `dir` already ends in one (a root such as "/").
QString LocalPath(const QString& dir, const QString& page);

// The page under the current directory when it exists there; otherwise the same page under the
// pages folder that ships with the program (`fallbackDir`), so a browser started from anywhere
// (a desktop menu starts it in the home folder) still finds its pages.
QString ResolvePage(const QString& currentDir, const QString& fallbackDir, const QString& page);

// The folder of the files shipped with the program at `programDir` (its "pages" folder and
// "appendices.conf"): `programDir` itself in a build tree, "../share/orvane" for an installed
// program; `programDir` when neither holds the pages.
QString ShippedDataDir(const QString& programDir);

} // namespace appendices
