/*
 * Picks the directory holding the database file: the given directory first, then the installed
 * share directory, else the given one.
 */
#include "core/DataDirectory.h"

#include <filesystem>

namespace core {

std::string DataDirectory(const std::string& programDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path here(programDir);
    if (fs::exists(here / "orvane.db", ec)) return programDir;
    const fs::path installed = (here / ".." / "share" / "orvane").lexically_normal();
    if (fs::exists(installed / "orvane.db", ec)) return installed.string();
    return programDir;
}

} // namespace core
