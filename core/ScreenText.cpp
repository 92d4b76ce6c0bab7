/*
 * Looks up an explanation text by its identifier in table ScreenText, either in a given database
 * or in the shared one, and treats a missing row and an empty text alike as missing.
 */
#include "core/ScreenText.h"

#include "core/Globals.h"

namespace core {

std::string GetScreenText(const Database& db, const std::string& textId) {
    // '=' on TEXT compares with the BINARY collation, i.e. exactly as stored.
    auto rs = db.OpenRecordset("SELECT * FROM ScreenText WHERE TextID = ?", {textId});
    if (rs.RecordCount() == 0) throw ScreenTextMissing(textId);
    rs.MoveFirst();
    std::string text = rs.Field(1).AsString();
    rs.Close();
    if (text.empty()) throw ScreenTextMissing(textId);
    return text;
}

} // namespace core

std::string GetScreenText(const std::string& textId) {
    // Without an open shared database this throws before any query is made.
    if (!gDatabase) throw core::DatabaseError("The reference database is not open.");
    return core::GetScreenText(*gDatabase, textId);
}
