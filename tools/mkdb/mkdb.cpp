// Builds the read-only reference database from data/: schema.sql declares the tables, each
// <Table>.csv supplies its rows in file order, texts/<TextID>.html the explanation texts.
// Every structural requirement the program relies on is checked; a broken one fails the build.
#include "core/Database.h"
#include "core/ReferenceRanges.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Used for every hard error. It exits with status 1 before main's final rename, so a failed build
// never replaces the output file; it leaves only the .tmp file, which the next run deletes.
[[noreturn]] void fail(const std::string& msg) {
    std::cerr << "mkdb: error: " << msg << "\n";
    std::exit(1);
}

// Binary mode passes the bytes through unchanged, so CR characters and a leading byte order mark
// reach parseCsv, which handles both.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) fail("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// RFC 4180 CSV: quoted fields may hold commas, quotes ("") and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text, const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // any marks a line that has content. A quote or a comma sets it, so the line `,` gives the row
    // ["",""] and the line `""` gives [""], while a blank line gives no row at all.
    bool quoted = false, any = false;
    size_t i = 0;
    // Skips a UTF-8 byte order mark at the start of the text, so it does not become part of the
    // first header name and fail the schema comparison.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, a doubled quote adds one literal quote and uses up both
                // characters. A single quote ends quoting, and anything after it joins the same
                // field: `"ab"c` reads as abc.
                if (i + 1 < text.size() && text[i + 1] == '"') { field += '"'; ++i; }
                else quoted = false;
            } else field += c;
            // While quoted, commas, CR and LF are all field text, which is how one field can span
            // several lines.
            continue;
        }
        if (c == '"') { quoted = true; any = true; }
        else if (c == ',') { row.push_back(field); field.clear(); any = true; }
        else if (c == '\r') {}
        else if (c == '\n') {
            // Outside quotes a CR is dropped, so CRLF files parse like LF files. A LF ends the
            // row, but only a line with content adds one.
            if (any || !field.empty()) { row.push_back(field); rows.push_back(row); }
            row.clear(); field.clear(); any = false;
        } else { field += c; any = true; }
    }
    // A file that ends inside quotes fails, instead of silently keeping the rest of the text as
    // one field.
    if (quoted) fail(name + ": unterminated quoted field");
    // The last line becomes a row even when the file has no final line break.
    if (any || !field.empty()) { row.push_back(field); rows.push_back(row); }
    return rows;
}

// sqlite3_exec runs every statement in the string, so the whole of schema.sql runs in one call. On
// error the report gives SQLite's message and the first 200 characters of the SQL.
void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "?";
        sqlite3_free(err);
        fail(m + " in: " + sql.substr(0, 200));
    }
}

// Returns the first column of the first row as an integer. A query that yields no row, or a NULL,
// gives 0, which the checks read as "requirement holds".
long long scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    long long v = 0;
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// type is the declared type exactly as written in schema.sql. bindField matches only the strings
// "INTEGER" and "REAL", so any other spelling binds as text.
struct Column { std::string name, type; };

// Columns come back in declaration order. That is the order the CSV header must match and the
// order the INSERT placeholders follow. A table the schema does not know yields an empty list.
std::vector<Column> columnsOf(sqlite3* db, const std::string& table) {
    std::vector<Column> cols;
    sqlite3_stmt* st = nullptr;
    std::string sql = "SELECT name, type FROM pragma_table_info(?)";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        cols.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1))});
    sqlite3_finalize(st);
    return cols;
}

// Binds one CSV field with its declared type; a value that does not fit the type fails the build.
void bindField(sqlite3_stmt* st, int idx, const std::string& v, const Column& col, const std::string& where) {
    // Every empty field, including one in a text column, is stored as NULL, never as 0 or as an
    // empty string.
    if (v.empty()) { sqlite3_bind_null(st, idx); return; }
    if (col.type == "INTEGER") {
        char* end = nullptr;
        // The whole field must be a base-10 number: "12" binds 12, while "12a" or "1.5" stop at
        // end != '\0' and fail.
        long long n = std::strtoll(v.c_str(), &end, 10);
        if (*end != '\0') fail(where + ": column " + col.name + " expects an integer, got '" + v + "'");
        sqlite3_bind_int64(st, idx, n);
    } else if (col.type == "REAL") {
        char* end = nullptr;
        // strtod also accepts forms such as "1e3" (binds 1000); trailing text fails as it does for
        // integers.
        double d = std::strtod(v.c_str(), &end);
        if (*end != '\0') fail(where + ": column " + col.name + " expects a number, got '" + v + "'");
        sqlite3_bind_double(st, idx, d);
    } else {
        // Any other declared type binds the field as text with its exact byte length.
        // SQLITE_TRANSIENT makes SQLite keep its own copy.
        sqlite3_bind_text(st, idx, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
}

// A table's rows from <Table>.csv, continued by <Table>_modern.csv when that file exists: with the
// same header its rows follow; with the table's remaining columns as header and as many rows, its
// columns are appended row by row (the refrigerant tables keep their classic files unchanged).
std::vector<std::vector<std::string>> tableRows(const fs::path& csvPath, size_t columns) {
    // The base file must hold at least a header row.
    auto rows = parseCsv(readFile(csvPath), csvPath.filename().string());
    if (rows.empty()) fail(csvPath.string() + " is empty");
    fs::path more = csvPath;
    // For example, Sat.csv is continued by Sat_modern.csv in the same folder.
    more.replace_filename(csvPath.stem().string() + "_modern.csv");
    if (!fs::exists(more)) return rows;
    auto extra = parseCsv(readFile(more), more.filename().string());
    if (extra.empty()) fail(more.string() + " is empty");
    // When the headers are identical, the continuation's header is skipped and its data rows are
    // appended.
    if (extra[0] == rows[0]) {
        rows.insert(rows.end(), extra.begin() + 1, extra.end());
    } else if (rows[0].size() + extra[0].size() == columns && extra.size() == rows.size()) {
        // For a column continuation, row r of the second file is appended to row r of the first,
        // header rows included. For example, 5 + 3 header fields for an 8-column table. loadTable
        // then checks the joined header names against the schema.
        for (size_t r = 0; r < rows.size(); ++r) {
            // Every line of the continuation must have as many fields as its own header. The base
            // rows are checked later, once they are joined.
            if (extra[r].size() != extra[0].size())
                fail(more.filename().string() + " line " + std::to_string(r + 1) + ": " + std::to_string(extra[r].size()) +
                     " fields, expected " + std::to_string(extra[0].size()));
            rows[r].insert(rows[r].end(), extra[r].begin(), extra[r].end());
        }
    } else {
        // Any other shape fails, so a stray _modern file can never be ignored by accident.
        fail(more.string() + " continues " + csvPath.filename().string() + " neither by rows (same header) nor by columns "
             "(the remaining columns, as many rows)");
    }
    return rows;
}

void loadTable(sqlite3* db, const std::string& table, const fs::path& csvPath) {
    auto cols = columnsOf(db, table);
    // The schema's column count is passed so that tableRows can recognise a continuation by
    // columns.
    auto rows = tableRows(csvPath, cols.size());
    const auto& header = rows[0];
    // Values are bound by position, so the header must match the schema's columns in count, name
    // and order.
    if (header.size() != cols.size()) fail(csvPath.string() + ": header has " + std::to_string(header.size()) +
                                           " columns, the schema " + std::to_string(cols.size()));
    for (size_t k = 0; k < cols.size(); ++k)
        if (header[k] != cols[k].name) fail(csvPath.string() + ": column " + std::to_string(k) + " is '" + header[k] +
                                            "', the schema says '" + cols[k].name + "'");
    // One positional placeholder per column, so 3 columns give INSERT INTO "T" VALUES (?,?,?).
    std::string sql = "INSERT INTO \"" + table + "\" VALUES (";
    for (size_t k = 0; k < cols.size(); ++k) sql += k ? ",?" : "?";
    sql += ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    // Row 0 is the header. The line number counts parsed rows, so a quoted field that spans lines
    // shifts it away from the physical line.
    for (size_t r = 1; r < rows.size(); ++r) {
        std::string where = csvPath.filename().string() + " line " + std::to_string(r + 1);
        if (rows[r].size() != cols.size()) fail(where + ": " + std::to_string(rows[r].size()) + " fields, expected " +
                                                std::to_string(cols.size()));
        for (size_t k = 0; k < cols.size(); ++k) bindField(st, static_cast<int>(k) + 1, rows[r][k], cols[k], where);
        // A constraint declared in schema.sql that rejects the row stops the build with the row's
        // file and line.
        if (sqlite3_step(st) != SQLITE_DONE) fail(where + ": " + sqlite3_errmsg(db));
        // Reset lets the one prepared statement serve every row; every column is bound again for
        // each row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Every explanation text gets the one shared stylesheet in front of it.
void loadTexts(sqlite3* db, const fs::path& dir) {
    // Without a texts folder no text is loaded. The ScreenText check then finds 32 - 0 = 32 texts
    // missing and fails the build.
    if (!fs::exists(dir)) return;
    std::string style;
    // The stylesheet is optional. When it is absent, each text is stored as it is.
    if (fs::exists(dir / "style.css")) style = "<style type=\"text/css\">\n" + readFile(dir / "style.css") + "</style>\n";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".html") files.push_back(e.path());
    // Sorting makes the insert order independent of the order in which the directory is listed.
    std::sort(files.begin(), files.end());
    sqlite3_stmt* st = nullptr;
    // The insert has two positional values, so ScreenText must be declared with exactly two
    // columns: the identifier, then the body.
    sqlite3_prepare_v2(db, "INSERT INTO ScreenText VALUES (?, ?)", -1, &st, nullptr);
    for (const auto& f : files) {
        // The identifier is the file name without its extension: texts/LCC.html is stored as LCC.
        std::string id = f.stem().string();
        std::string body = style + readFile(f);
        sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, body.c_str(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) fail(sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// A requirement of the reference data: the message printed when it is broken, and the query that
// tests it.
struct Check {
    const char* what;
    const char* sql;  // counts violations: 0 means the requirement holds
};

// Structural requirements the loaders rely on (they trust the file and never check).
const Check kChecks[] = {
    {"WeatherSites must hold sites 1 to 60, once each",
     "SELECT (SELECT count(*) FROM WeatherSites) != 60 OR (SELECT count(DISTINCT SiteID) FROM WeatherSites WHERE SiteID BETWEEN 1 AND 60) != 60"},
    {"WeatherSites TimeZone must be a whole or half hour from -12 to 14, its meridian within 30 degrees of the site",
     "SELECT count(*) FROM WeatherSites WHERE TimeZone IS NULL OR TimeZone * 2 != round(TimeZone * 2) "
     "OR TimeZone < -12 OR TimeZone > 14 OR abs(Longitude + 15 * TimeZone) > 30"},
    {"AnnualData must hold exactly 12 months (1 to 12) for every site",
     "SELECT count(*) FROM (SELECT s.SiteID FROM WeatherSites s LEFT JOIN AnnualData a ON a.SiteID = s.SiteID "
     "GROUP BY s.SiteID HAVING count(a.Month) != 12 OR count(DISTINCT a.Month) != 12 OR min(a.Month) != 1 OR max(a.Month) != 12)"},
    {"AnnualData rows must belong to existing sites",
     "SELECT count(*) FROM AnnualData WHERE SiteID NOT IN (SELECT SiteID FROM WeatherSites)"},
    {"BinData may hold at most 20 bins per site and month",
     "SELECT count(*) FROM (SELECT 1 FROM BinData GROUP BY SiteID, Month HAVING count(*) > 20)"},
    {"BinData bintemp must be a multiple of 5 from -20 to 115",
     "SELECT count(*) FROM BinData WHERE bintemp % 5 != 0 OR bintemp < -20 OR bintemp > 115"},
    {"BinData months must be 1 to 12 at existing sites",
     "SELECT count(*) FROM BinData WHERE Month NOT BETWEEN 1 AND 12 OR SiteID NOT IN (SELECT SiteID FROM WeatherSites)"},
    {"Refrigerants must hold refrigerants 1 to 22 once each, with unique names, offsets, critical points and safety groups",
     "SELECT (SELECT count(*) FROM Refrigerants) != 22 OR (SELECT count(DISTINCT RefrigIndex) FROM Refrigerants "
     "WHERE RefrigIndex BETWEEN 1 AND 22) != 22 OR (SELECT count(DISTINCT Name) FROM Refrigerants) != 22 OR "
     "(SELECT count(*) FROM Refrigerants WHERE Name IS NULL OR Name = '' OR TcritC IS NULL OR PcritKPa IS NULL OR PcritKPa <= 0 "
     "OR HoffsetSI IS NULL OR HoffsetUCSU IS NULL OR SoffsetSI IS NULL OR SoffsetUCSU IS NULL "
     "OR SafetyGroup NOT IN ('A1','A2L','A2','A3','B1','B2L','B2','B3') OR (ODP IS NOT NULL AND (ODP < 0 OR ODP > 1.5)) "
     "OR (GWP100 IS NOT NULL AND GWP100 != '<1' AND (CAST(GWP100 AS INTEGER) < 0 OR CAST(CAST(GWP100 AS INTEGER) AS TEXT) != GWP100))) > 0"},
    {"Sat must hold exactly 60 rows for each refrigerant of Refrigerants and no others",
     "SELECT (SELECT count(DISTINCT RefrigIndex) FROM Sat) != (SELECT count(*) FROM Refrigerants) OR "
     "(SELECT count(*) FROM Sat WHERE RefrigIndex NOT IN (SELECT RefrigIndex FROM Refrigerants)) > 0 OR "
     "(SELECT count(*) FROM (SELECT 1 FROM Sat GROUP BY RefrigIndex HAVING count(*) != 60)) > 0"},
    {"Sat temperature must ascend with pressure",
     "SELECT count(*) FROM (SELECT RefrigIndex, TSat, lag(TSat) OVER (PARTITION BY RefrigIndex ORDER BY PSat) AS prev FROM Sat) WHERE prev >= TSat"},
    {"Sat must lie below each refrigerant's critical point, liquid below vapour in h and s, all values positive",
     "SELECT count(*) FROM Sat s JOIN Refrigerants r USING (RefrigIndex) WHERE s.TSat >= r.TcritC OR s.PSat >= r.PcritKPa "
     "OR s.Hf >= s.Hg OR s.Sf >= s.Sg OR s.Vf >= s.Vg OR s.PSat <= 0 OR s.Vf <= 0 OR s.Hf <= 0 OR s.Sf <= 0"},
    {"SupRange must hold exactly 95 rows",
     "SELECT (SELECT count(*) FROM SupRange) != 95"},
    {"Sup must hold exactly 162 rows for each refrigerant of Refrigerants and no others",
     "SELECT (SELECT count(DISTINCT RefrigIndex) FROM Sup) != (SELECT count(*) FROM Refrigerants) OR "
     "(SELECT count(*) FROM (SELECT 1 FROM Sup GROUP BY RefrigIndex HAVING count(*) != 162)) > 0 OR "
     "(SELECT count(*) FROM Sup WHERE RefrigIndex NOT IN (SELECT RefrigIndex FROM Refrigerants)) > 0"},
    {"WallData must hold at least one construction", "SELECT (SELECT count(*) FROM WallData) < 1"},
    {"RoofData must hold an even number of rows", "SELECT (SELECT count(*) FROM RoofData) % 2 != 0 OR (SELECT count(*) FROM RoofData) = 0"},
    {"RoofData rows must pair up (without, then with a suspended ceiling) with equal ASH_Num and Description",
     "SELECT count(*) FROM RoofData a JOIN RoofData b ON b.rowid = a.rowid + 1 WHERE a.rowid % 2 = 1 AND "
     "(a.ASH_Num != b.ASH_Num OR a.Description != b.Description)"},
    {"CLTDWall must hold 56 rows: wall types A to G, each with N NE E SE S SW W NW in that order",
     "SELECT (SELECT count(*) FROM CLTDWall) != 56 OR (SELECT count(*) FROM CLTDWall WHERE "
     "WallType != substr('ABCDEFG', (rowid - 1) / 8 + 1, 1) OR "
     "Orientation != CASE (rowid - 1) % 8 WHEN 0 THEN 'N' WHEN 1 THEN 'NE' WHEN 2 THEN 'E' WHEN 3 THEN 'SE' "
     "WHEN 4 THEN 'S' WHEN 5 THEN 'SW' WHEN 6 THEN 'W' ELSE 'NW' END) > 0"},
    {"CLTDRoof must hold exactly 26 rows with unique (RoofType, SuspCeil)",
     "SELECT (SELECT count(*) FROM CLTDRoof) != 26 OR (SELECT count(DISTINCT RoofType * 10 + SuspCeil) FROM CLTDRoof) != 26"},
    {"CLTDCorr must hold 63 rows: latitudes 0, 8 ... 64 with the seven month keys each, grouped by latitude",
     "SELECT (SELECT count(*) FROM CLTDCorr) != 63 OR (SELECT count(*) FROM CLTDCorr WHERE Latitude != ((rowid - 1) / 7) * 8) > 0 OR "
     "(SELECT count(*) FROM (SELECT Latitude FROM CLTDCorr WHERE Month IN ('Dec','Jan/Nov','Feb/Oct','Mar/Sep','Apr/Aug','May/Jul','Jun') "
     "GROUP BY Latitude HAVING count(DISTINCT Month) = 7)) != 9"},
    {"Max_SHGF must hold 204 rows: latitudes 0, 4 ... 64 with months 1 to 12, grouped by latitude",
     "SELECT (SELECT count(*) FROM Max_SHGF) != 204 OR (SELECT count(*) FROM Max_SHGF WHERE Latitude != ((rowid - 1) / 12) * 4 "
     "OR Month != (rowid - 1) % 12 + 1) > 0"},
    {"GlassCLF must hold 54 rows: 2 carpetings x 9 orientations x 3 room weights, unique",
     "SELECT (SELECT count(*) FROM GlassCLF) != 54 OR (SELECT count(*) FROM (SELECT DISTINCT Orientation, Carpeting, RoomWeight FROM GlassCLF "
     "WHERE Orientation IN ('N','NE','E','SE','S','SW','W','NW','HOR') AND Carpeting IN (0,1) AND RoomWeight IN ('L','M','H'))) != 54"},
    {"LightsCLF must hold 80 rows in 5 groups of 16 by duration (8, 10, 12, 14, 16 hours)",
     "SELECT (SELECT count(*) FROM LightsCLF) != 80 OR (SELECT count(*) FROM LightsCLF WHERE HoursOn != 8 + 2 * ((rowid - 1) / 16)) > 0"},
    {"PeopleCLF must hold 9 rows (2, 4 ... 18 hours)",
     "SELECT (SELECT count(*) FROM PeopleCLF) != 9 OR (SELECT count(*) FROM PeopleCLF WHERE HoursIn != 2 * rowid) > 0"},
    {"EquipmentCLF must hold 9 rows (2, 4 ... 18 hours)",
     "SELECT (SELECT count(*) FROM EquipmentCLF) != 9 OR (SELECT count(*) FROM EquipmentCLF WHERE RunHours != 2 * rowid) > 0"},
    {"Luminaires must hold at least 2 rows", "SELECT (SELECT count(*) FROM Luminaires) < 2"},
    {"LiBr must hold exactly 18 rows", "SELECT (SELECT count(*) FROM LiBr) != 18"},
    {"Surfaces may hold at most 61 rows", "SELECT (SELECT count(*) FROM Surfaces) > 61 OR (SELECT count(*) FROM Surfaces) = 0"},
    {"TempConv must not be empty", "SELECT (SELECT count(*) FROM TempConv) = 0"},
    {"OtherConv categories must be 1 to 8, each present",
     "SELECT (SELECT count(*) FROM OtherConv WHERE CategoryIndex NOT BETWEEN 1 AND 8) > 0 OR (SELECT count(DISTINCT CategoryIndex) FROM OtherConv) != 8"},
    {"usdesign, cadesign and foreigndata must not be empty",
     "SELECT (SELECT count(*) FROM usdesign) = 0 OR (SELECT count(*) FROM cadesign) = 0 OR (SELECT count(*) FROM foreigndata) = 0"},
    {"ScreenText must hold every explanation text the screens ask for",
     "SELECT 32 - count(DISTINCT TextID) FROM ScreenText WHERE TextID IN ('PLR0','PLR1','PLR2','PLR3','PLR4','PLR5','Controls','PIDEx','Illum','Discrate','InflRate','EscRate','LCS','Payback','IRR','PWFactor','CapRecFac','LevFact','LCC','Constants','LatLong','SolConst','Hourang','Sunrise','Tilt','Zenith','Declination','DuctSim','absorpt','cltd','TF','Bin')"},
    {"ScreenText identifiers must be unique", "SELECT count(*) FROM (SELECT 1 FROM ScreenText GROUP BY TextID HAVING count(*) > 1)"},
};

// Every column of SupRange, one per refrigerant in index order, ascends through its 54 grid
// pressures (rows 1-54) and its 41 grid temperatures (rows 55-95).
int checkSupRange(sqlite3* db) {
    const auto cols = columnsOf(db, "SupRange");
    // If the column count differs from the number of refrigerants, the name and ascent checks are
    // skipped, and this counts as a single failure.
    if (static_cast<long long>(cols.size()) != scalar(db, "SELECT count(*) FROM Refrigerants")) {
        std::cerr << "mkdb: error: SupRange must hold one column per refrigerant of Refrigerants\n";
        return 1;
    }
    int failures = 0;
    // Column k (counted from 0) must match refrigerant k + 1 of Refrigerants by name with
    // parentheses removed.
    for (size_t k = 0; k < cols.size(); ++k) {
        // The column is the refrigerant's name without parentheses (R1234ze(E) -> R1234zeE).
        const std::string sql = "SELECT count(*) FROM Refrigerants WHERE RefrigIndex = " + std::to_string(k + 1) +
                                " AND replace(replace(Name, '(', ''), ')', '') = '" + cols[k].name + "'";
        // A result of 1 means exactly one refrigerant has that index and that name.
        if (scalar(db, sql) != 1) {
            std::cerr << "mkdb: error: SupRange column " << k + 1 << " (" << cols[k].name
                      << ") must belong to refrigerant " << k + 1 << " of Refrigerants\n";
            ++failures;
        }
    }
    for (const auto& c : cols) {
        const std::string q = "\"" + c.name + "\"";
        // lag gives the previous row's value. Row 1 has no previous row, and row 55 starts the
        // temperatures, which need not exceed the last pressure, so both are skipped. Elsewhere a
        // NULL fails, and so does an equal value: 10 followed by 10.
        const std::string sql = "SELECT count(*) FROM (SELECT rowid AS r, " + q + " AS v, lag(" + q +
                                ") OVER (ORDER BY rowid) AS prev FROM SupRange) WHERE r != 1 AND r != 55 AND (v IS NULL OR v <= prev)";
        if (scalar(db, sql) != 0) {
            std::cerr << "mkdb: error: SupRange column " << c.name
                      << ": pressures (rows 1-54) and temperatures (rows 55-95) must ascend\n";
            ++failures;
        }
    }
    // The number of broken requirements, added to main's count.
    return failures;
}

// bintemp / 5 must round (halves to even) into the histogram range -5 ... 23.
void checkBinIndex(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT SiteID, Month, bintemp FROM BinData", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // nearbyint uses the current rounding mode, by default to nearest with halves to even. For
        // example, 117 / 5 = 23.4 rounds to 23 and passes, 118 / 5 = 23.6 rounds to 24 and fails,
        // and -27 / 5 = -5.4 rounds to -5 and passes.
        double q = sqlite3_column_int(st, 2) / 5.0;
        double r = std::nearbyint(q);
        // Unlike the counted checks, the first bin out of range ends the build at once.
        if (r < -5 || r > 23)
            fail("BinData site " + std::to_string(sqlite3_column_int(st, 0)) + " month " + std::to_string(sqlite3_column_int(st, 1)) +
                 ": bin " + std::to_string(sqlite3_column_int(st, 2)) + " lies outside the histogram range");
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkdb DATA_DIR OUTPUT.db\n";
        return 2;
    }
    // The database is built at OUTPUT.db.tmp, and any leftover from an earlier failed run is
    // removed first.
    fs::path dataDir = argv[1];
    fs::path out = argv[2];
    fs::path tmp = out;
    tmp += ".tmp";
    fs::remove(tmp);

    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) fail("cannot create " + tmp.string());
    // No rollback journal file is written. A failed build exits anyway and leaves only the .tmp
    // file.
    exec(db, "PRAGMA journal_mode = OFF");
    // The whole load runs in one transaction and is committed once, after the texts.
    exec(db, "BEGIN");
    exec(db, readFile(dataDir / "schema.sql"));

    std::vector<std::string> tables;
    {
        sqlite3_stmt* st = nullptr;
        // Tables are listed in creation order, so they load in the order schema.sql declares them.
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    for (const auto& t : tables) {
        // ScreenText is filled from texts/ by loadTexts, not from a CSV file.
        if (t == "ScreenText") continue;
        fs::path csv = dataDir / (t + ".csv");
        // Every other table needs its CSV file. An empty table still needs a file that holds just
        // the header.
        if (!fs::exists(csv)) fail("missing table data " + csv.string());
        loadTable(db, t, csv);
    }
    loadTexts(db, dataDir / "texts");
    exec(db, "COMMIT");

    int failures = 0;
    // Every check runs before the build fails, so one run reports all broken requirements, not
    // just the first.
    for (const auto& c : kChecks) {
        if (scalar(db, c.sql) != 0) {
            std::cerr << "mkdb: error: " << c.what << "\n";
            ++failures;
        }
    }
    failures += checkSupRange(db);
    // A bad bin exits here with its own message, before the summary line for any failures counted
    // above.
    checkBinIndex(db);
    if (failures) fail(std::to_string(failures) + " requirement(s) of the reference data broken");

    // VACUUM cannot run inside a transaction, so it follows the COMMIT. It compacts the finished
    // file.
    exec(db, "VACUUM");
    // The connection is closed before the file is reopened through core::Database.
    sqlite3_close(db);
    // Every number within its column's physical range: the same check the program makes when it
    // opens the database.
    try {
        // Any core::DatabaseError thrown while opening or checking fails the build with that
        // error's message.
        core::CheckReferenceRanges(core::Database(tmp.string()));
    } catch (const core::DatabaseError& e) {
        fail(e.what());
    }
    // The rename is the last step, so OUTPUT.db appears, or is replaced, only when every check has
    // passed.
    fs::rename(tmp, out);
    std::cout << "mkdb: wrote " << out.string() << " (" << tables.size() << " tables)\n";
    return 0;
}
