// Explanation texts shown beside the calculations (HTML, stored in table ScreenText).
#pragma once
#include "core/Database.h"

#include <string>

namespace core {

// Raised when the reference database has no text under the identifier (or an empty one).
class ScreenTextMissing : public DatabaseError {
public:
    explicit ScreenTextMissing(const std::string& id)
        : DatabaseError("The explanation text \"" + id + "\" is missing from the reference database."), id_(id) {}
    const std::string& Id() const { return id_; }

private:
    std::string id_;
};

// The text stored under `textId` (matched exactly: "Bin" and "bin" differ) in `db`.
std::string GetScreenText(const Database& db, const std::string& textId);

} // namespace core

// The same, from the shared database.
std::string GetScreenText(const std::string& textId);
