/*
 * Builds each reference table of the Lookup menu as a finished Sheet, reading from the open
 * reference database. Db() refuses to run without gDatabase, and Open() reads a whole table.
 * RequireCount() checks that the record count fits the fixed layout, then the header helpers write
 * the two heading rows. The data rows are converted through Shown() with the clsUnits factors,
 * shaded in alternating bands with FillBack(), and flagged for merging last. The only shared state
 * is gDatabase and UseSIUnits, read on each call, so a table built before a unit switch keeps the
 * old units until it is built again.
 */
#include "lookup/TableFills.h"

#include "core/CoolingLoadTables.h"
#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace lookup {

namespace {

// Every table that reads records goes through here, so a closed database raises std::runtime_error
// before any Sheet exists.
const core::Database& Db() {
    if (!gDatabase) throw std::runtime_error("The reference database is not open");
    return *gDatabase;
}

// Reads every field of every record; most callers index fields by position, so the table's column
// order decides what lands in each cell.
core::Recordset Open(const std::string& table) { return Db().OpenRecordset("SELECT * FROM " + table); }

// The table's layout has room for exactly `expected` records (or at most that many).
void RequireCount(const core::Recordset& rs, const std::string& table, int expected, bool atMost = false) {
    // With atMost a shorter table passes (Surfaces with 50 records against 61 is fine), otherwise
    // the count must match exactly; the row arithmetic of the fixed-size tables depends on that.
    const int n = rs.RecordCount();
    if (atMost ? n > expected : n != expected)
        throw std::runtime_error(table + " holds " + std::to_string(n) + " records; its table has room for " +
                                 (atMost ? "at most " : "") + std::to_string(expected));
}

// A stored value times a display factor, held as a 32-bit float before it is formatted.
std::string Shown(double stored, float factor, const char* pattern, float offset = 0) {
    // Example: stored 12.5 with factor 2 and offset 32 gives 57 before formatting; temperature
    // differences pass no offset so only the scale changes.
    return core::Format(static_cast<float>(static_cast<float>(stored) * factor + offset), pattern);
}

// HourField(5) is "Hr5", the name of the fifth hour column in the CLTD and CLF tables.
std::string HourField(int h) { return "Hr" + std::to_string(h); }

// Row 0 "Hour of day" over the hour columns from `first`, row 1 the hours from `firstHour`.
void HourHeader(Sheet& s, int first, const std::string& caption, int firstHour, int width) {
    // Fills columns first..first+23, so the sheet needs at least first+24 columns or SetText
    // throws out_of_range; the CLTD wall table uses first 2 and 26 columns. The caption is
    // repeated in each cell so a merging row 0 joins it into one heading.
    for (int h = 0; h < 24; ++h) {
        s.SetText(0, first + h, caption);
        s.SetText(1, first + h, std::to_string(firstHour + h));
        s.SetColWidth(first + h, width);
    }
}

// Row 0 and the leading columns may merge (equal header texts over two rows or several columns).
void MergeHeaders(Sheet& s, int leadingCols) {
    // Row 0 joins repeated captions across columns; the leading columns join equal labels down the
    // rows, such as one wall type over its eight orientations.
    s.SetMergeRow(0, true);
    for (int c = 0; c < leadingCols; ++c) s.SetMergeCol(c, true);
}

// The design tables: the group heading row and the region column merge; the place columns
// (city, latitude, longitude, altitude) merge only their two-row headings, never their data, so
// two places that share a longitude keep a cell each.
void MergeDesignHeaders(Sheet& s) {
    // Region names merge down column 0 as well; columns 1..4 use the headings-only flag that Sheet
    // stores separately from a plain merge.
    s.SetMergeRow(0, true);
    s.SetMergeCol(0, true);
    for (int c = 1; c < 5; ++c) s.SetMergeColHeadingsOnly(c);
}

// The same text in rows 0 and 1 of a column.
void TwoRowHeader(Sheet& s, int col, const std::string& text) {
    // Equal texts in both heading rows let a merging column show one tall heading.
    s.SetText(0, col, text);
    s.SetText(1, col, text);
}

// The label is appended straight after a comma in the captions, so its own leading blank supplies
// the space.
std::string TemperatureLabel() { return clsUnits{}.Tunits(); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Conversion factors

Sheet ConversionTable(int category) {
    // Categories 0..8 are accepted; anything else throws before the database is touched.
    if (category < 0 || category > 8) throw std::out_of_range("Conversion category " + std::to_string(category));
    const bool temperature = category == 0;
    core::Recordset rs = temperature ? Open("TempConv")
                                     : Db().OpenRecordset("SELECT * FROM OtherConv WHERE CategoryIndex = ?",
                                                          {int64_t{category}});
    rs.MoveLast();
    rs.MoveFirst();
    const int cols = temperature ? 4 : 3;
    // One heading row plus one row per record, with the first row and column fixed.
    Sheet s(rs.RecordCount() + 1, cols, 1, 1);
    const std::vector<std::string> header = temperature ? std::vector<std::string>{"Multiply", "By", "Then add", "To get"}
                                                        : std::vector<std::string>{"Multiply", "By", "To get"};
    const std::vector<int> widths = temperature ? std::vector<int>{2000, 1500, 1500, 2000} : std::vector<int>{2000, 1500, 2000};
    for (int c = 0; c < cols; ++c) {
        s.SetText(0, c, header[c]);
        s.SetColWidth(c, widths[c]);
    }
    // OtherConv rows start at field 1, so its field 0 never appears; TempConv shows fields 0..3.
    const int firstField = temperature ? 0 : 1;
    for (int row = 1; !rs.EOFReached(); ++row, rs.MoveNext())
        for (int c = 0; c < cols; ++c) s.SetText(row, c, rs.Field(firstField + c).AsString());
    // Consecutive equal "Multiply" texts join in column 0.
    s.SetMergeCol(0, true);
    return s;
}

// ---------------------------------------------------------------------------------------------
// CLTD tables

Sheet CLTDWallTable() {
    core::Recordset rs = Open("CLTDWall");
    RequireCount(rs, "CLTDWall", 56);
    const float t = clsUnits{}.Tconv();
    // 58 rows are 2 heading rows plus 56 records; 26 columns are 2 label columns plus 24 hours.
    Sheet s(58, 26, 2, 2);
    TwoRowHeader(s, 0, "Wall Type");
    TwoRowHeader(s, 1, "Orientation");
    HourHeader(s, 2, "Hour of day", 1, 300);
    for (int g = 1; g <= 7; ++g)
        for (int n = 1; n <= 8; ++n, rs.MoveNext()) {
            // Records must come ordered by wall type, then orientation: g=1, n=1 gives row 2 and
            // g=7, n=8 gives row 57, the last.
            const int row = 8 * g + n - 7;
            s.SetText(row, 0, rs.Field("WallType").AsString());
            s.SetText(row, 1, rs.Field("Orientation").AsString());
            // Hour h lands in column h+1, so hour 1 is column 2. The values are differences, so no
            // offset is added.
            for (int h = 1; h <= 24; ++h) s.SetText(row, h + 1, Shown(rs.Field(HourField(h)).AsDouble(), t, "0"));
            // Bands alternate by wall type: odd groups green, even groups yellow.
            s.FillBack(row, row, 2, 25, g % 2 == 0 ? kLightYellow : kLightGreen);
        }
    MergeHeaders(s, 2);
    return s;
}

Sheet CLTDRoofTable() {
    core::Recordset rs = Open("CLTDRoof");
    RequireCount(rs, "CLTDRoof", 26);
    const float t = clsUnits{}.Tconv();
    Sheet s(28, 26, 2, 2);
    s.SetWordWrap(true);
    TwoRowHeader(s, 0, "Roof Type");
    TwoRowHeader(s, 1, "Suspended Ceiling");
    HourHeader(s, 2, "Hour of day", 1, 300);
    for (int g = 1; g <= 2; ++g)
        for (int n = 1; n <= 13; ++n, rs.MoveNext()) {
            // g=1, n=1 gives row 2 and g=2, n=13 gives row 27; the second 13 records are the roofs
            // with a suspended ceiling and are shaded yellow.
            const int row = 13 * g + n - 12;
            s.SetText(row, 0, rs.Field("RoofType").AsString());
            // Only a stored 0 reads "No"; any other value reads "Yes".
            s.SetText(row, 1, rs.Field("SuspCeil").AsDouble() == 0 ? "No" : "Yes");
            for (int h = 1; h <= 24; ++h) s.SetText(row, h + 1, Shown(rs.Field(HourField(h)).AsDouble(), t, "0"));
            s.FillBack(row, row, 2, 25, g == 2 ? kLightYellow : kLightGreen);
        }
    MergeHeaders(s, 2);
    return s;
}

// Comes from core rather than the database, so the glass table needs no record count check.
int GlassCLTD(int hour) { return core::GlassCLTDAt(hour); }

Sheet CLTDGlassTable() {
    const float t = clsUnits{}.Tconv();
    // Four rows with no fixed columns: row 0 the note repeated in every cell, row 1 the caption,
    // row 2 the hours, row 3 the values. The 800-twip height gives the wrapped note room once row
    // 0 merges.
    Sheet s(4, 24, 3, 0);
    s.SetWordWrap(true);
    s.SetRowHeight(0, 800);
    const std::string note =
        "The cooling load temperature differences do not depend on the orientation of the window.  Since the glass "
        "has practically negligible mass, there is no heat storage within the window and so the CLTD is just a "
        "function of the temperature difference between the inside and outside.";
    for (int h = 1; h <= 24; ++h) {
        s.SetText(0, h - 1, note);
        s.SetText(1, h - 1, "Hour of day");
        s.SetText(2, h - 1, std::to_string(h));
        s.SetText(3, h - 1, Shown(GlassCLTD(h), t, "0"));
        s.SetColWidth(h - 1, 300);
    }
    s.SetMergeRow(0, true);
    s.SetMergeRow(1, true);
    return s;
}

Sheet CLTDCorrectionTable() {
    core::Recordset rs = Open("CLTDCorr");
    RequireCount(rs, "CLTDCorr", 63);
    const float t = clsUnits{}.Tconv();
    Sheet s(65, 8, 2, 2);
    s.SetWordWrap(true);
    TwoRowHeader(s, 0, "Latitude");
    TwoRowHeader(s, 1, "Month");
    // The heading texts and the field names are parallel arrays, both read at index c-2.
    const char* const orientation[6] = {"N", "NE / NW", "E / W", "SE / SW", "S", "Horiz."};
    const char* const field[6] = {"N", "NE-NW", "E-W", "SE-SW", "S", "HOR"};
    for (int c = 2; c <= 7; ++c) {
        s.SetText(0, c, "Surface Orientation");
        s.SetText(1, c, orientation[c - 2]);
        s.SetColWidth(c, 800);
    }
    for (int g = 1; g <= 9; ++g)
        for (int n = 1; n <= 7; ++n, rs.MoveNext()) {
            // g=1, n=1 gives row 2 and g=9, n=7 gives row 64; the records must be ordered by
            // latitude, then month key.
            const int row = 7 * g + n - 6;
            s.SetText(row, 0, rs.Field("Latitude").AsString() + "°");
            s.SetText(row, 1, rs.Field("Month").AsString());
            for (int c = 2; c <= 7; ++c) s.SetText(row, c, Shown(rs.Field(field[c - 2]).AsDouble(), t, "0"));
            s.FillBack(row, row, 2, 7, g % 2 == 0 ? kLightYellow : kLightGreen);
        }
    MergeHeaders(s, 2);
    return s;
}

std::string CLTDWallCaption() { return "Cooling load temperature differences for sun-lit walls," + TemperatureLabel(); }
std::string CLTDRoofCaption() { return "Cooling load temperature differences for flat roofs," + TemperatureLabel(); }
std::string CLTDGlassCaption() { return "Cooling load temperature differences for glass surfaces," + TemperatureLabel(); }
std::string CLTDCorrectionCaption() {
    return "Cooling load temperature differences correction factors," + TemperatureLabel();
}
std::string MaxSHGFCaption() { return "Maximum solar heat gain factors," + clsUnits{}.Runits(); }

// ---------------------------------------------------------------------------------------------
// CLF tables

Sheet GlassCLFTable() {
    core::Recordset rs = Open("GlassCLF");
    RequireCount(rs, "GlassCLF", 54);
    // 56 rows are 2 heading rows plus 54 records (2 × 9 × 3); 27 columns are 3 label columns plus
    // 24 hours.
    Sheet s(56, 27, 2, 3);
    s.SetWordWrap(true);
    TwoRowHeader(s, 0, "Orientation");
    TwoRowHeader(s, 1, "Carpeting");
    TwoRowHeader(s, 2, "Room Weight");
    HourHeader(s, 3, "Hour of day", 1, 500);
    for (int group = 1; group <= 2; ++group)
        for (int orientation = 1; orientation <= 9; ++orientation)
            for (int weight = 1; weight <= 3; ++weight, rs.MoveNext()) {
                // Example: group 1, orientation 1, weight 1 gives 3+27+1-29 = 2, and group 2,
                // orientation 9, weight 3 gives 27+54+3-29 = 55, the last row.
                const int row = 3 * orientation + 27 * group + weight - 29;
                s.SetText(row, 0, rs.Field(0).AsString());
                s.SetText(row, 1, rs.Field(1).AsDouble() == 0 ? "No" : "Yes");
                s.SetText(row, 2, rs.Field(2).AsString());
                // Cooling load factors are dimensionless, so they are formatted directly with no
                // unit factor.
                for (int h = 1; h <= 24; ++h) s.SetText(row, h + 2, core::Format(rs.Field(HourField(h)).AsFloat(), "0.00"));
                // Here group 1 is yellow, the reverse of the CLTD tables' shading.
                s.FillBack(row, row, 3, 26, group == 1 ? kLightYellow : kLightGreen);
            }
    MergeHeaders(s, 3);
    return s;
}

// Field Hr n of LightsCLF is the factor n hours after the lights are switched on (the hour the
// cooling-load method reads for that elapsed time), so the header counts 1 .. 24 as the occupant
// and equipment tables do.
Sheet LightsCLFTable() {
    core::Recordset rs = Open("LightsCLF");
    RequireCount(rs, "LightsCLF", 80);
    Sheet s(82, 27, 2, 3);
    s.SetWordWrap(true);
    TwoRowHeader(s, 0, "Hours that lights are on");
    TwoRowHeader(s, 1, "'A' Coefficient");
    TwoRowHeader(s, 2, "'B' Classification");
    HourHeader(s, 3, "Elapsed time after lights are turned on (hours)", 1, 500);
    // Set after HourHeader, which starts at column 3 and so leaves this width in place.
    s.SetColWidth(2, 1000);
    for (int g = 1; g <= 5; ++g)
        for (int n = 1; n <= 16; ++n, rs.MoveNext()) {
            // g=1, n=1 gives row 2 and g=5, n=16 gives row 81; each duration block holds 16 rows.
            const int row = 16 * g + n - 15;
            for (int c = 0; c <= 2; ++c) s.SetText(row, c, rs.Field(c).AsString());
            // The hours are read by position, fields 3..26, not by HrN name, so the table must
            // hold its three label fields first and then the 24 hours in order.
            for (int c = 3; c <= 26; ++c) s.SetText(row, c, core::Format(rs.Field(c).AsFloat(), "0.00"));
            s.FillBack(row, row, 3, 26, g % 2 == 1 ? kLightYellow : kLightGreen);
        }
    MergeHeaders(s, 3);
    return s;
}

Sheet ScheduleCLFTable(int kind) {
    // Only kinds 7 and 8 are valid, the menu codes for occupants and equipment.
    if (kind != 7 && kind != 8) throw std::out_of_range("Schedule CLF kind " + std::to_string(kind));
    const bool people = kind == 7;
    const std::string table = people ? "PeopleCLF" : "EquipmentCLF";
    core::Recordset rs = Open(table);
    RequireCount(rs, table, 9);
    Sheet s(11, 25, 2, 1);
    s.SetWordWrap(true);
    TwoRowHeader(s, 0, std::string("Total time that ") + (people ? "people are in space" : "equipment is on"));
    s.SetColWidth(0, 1500);
    HourHeader(s, 1,
               std::string("Elapsed time (hours) after ") + (people ? "people enter the space" : "equipment is turned on"),
               1, 500);
    for (int n = 1; n <= 9; ++n, rs.MoveNext()) {
        // Field 0 is the duration label and fields 1..24 the hours; record n lands on row n+1
        // below the two heading rows.
        s.SetText(n + 1, 0, rs.Field(0).AsString() + " hours");
        for (int h = 1; h <= 24; ++h) s.SetText(n + 1, h, core::Format(rs.Field(h).AsFloat(), "0.00"));
    }
    MergeHeaders(s, 1);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Solar gains, occupant gains, construction layers

Sheet MaxSHGFTable() {
    core::Recordset rs = Open("Max_SHGF");
    // 204 records are 17 latitudes × 12 months, filling rows 2..205.
    RequireCount(rs, "Max_SHGF", 204);
    const float r = clsUnits{}.Rconv();
    Sheet s(206, 12, 2, 2);
    TwoRowHeader(s, 0, "Latitude");
    TwoRowHeader(s, 1, "Month");
    const char* const orientation[10] = {"N", "NNE/NNW", "NE/NW", "ENE/WNW", "E/W", "ESE/WSW", "SE/SW", "SSE/SSW", "S", "HOR"};
    for (int c = 2; c <= 11; ++c) {
        s.SetText(0, c, "Orientation");
        s.SetText(1, c, orientation[c - 2]);
    }
    for (int n = 1; n <= 204; ++n, rs.MoveNext()) {
        // Latitude and month are written as plain numbers, not converted.
        s.SetText(n + 1, 0, core::Format(rs.Field(0).AsDouble(), "0"));
        s.SetText(n + 1, 1, core::Format(rs.Field(1).AsDouble(), "0"));
        for (int c = 2; c <= 11; ++c) s.SetText(n + 1, c, Shown(rs.Field(c).AsDouble(), r, "0"));
    }
    MergeHeaders(s, 2);
    return s;
}

Sheet OccupantHeatGainTable() {
    // The order of this list fixes the gains read: activity a takes OccupantGain(2a-1) as sensible
    // and 2a as latent, so a=1 reads 1 and 2 and a=10 reads 19 and 20.
    static const char* const activity[10] = {"seated at rest",
                                             "seated, very light work (e.g. writing)",
                                             "seated, eating",
                                             "seated, light work (e.g. typing)",
                                             "standing, light work or walking slowly",
                                             "light bench work",
                                             "walking",
                                             "moderate dancing",
                                             "heavy machine work, lifting",
                                             "athletics"};
    const clsUnits u;
    const bool si = UseSIUnits != 0;
    Sheet s(12, 3, 2, 1);
    s.SetWordWrap(true);
    s.SetColWidth(0, 3000);
    s.SetColWidth(1, 1000);
    s.SetColWidth(2, 1000);
    s.SetRowHeight(0, 450);
    // The assumed room temperature is chosen by UseSIUnits as literal text, not converted through
    // Tconv.
    TwoRowHeader(s, 0, std::string("Description of activity (a ") + (si ? "24°C" : "75°F") + " environment is assumed)");
    // Eunits carries its own leading blank, which separates it from "in".
    const std::string gain = "Approximate heat gain in" + u.Eunits() + " per person";
    s.SetText(0, 1, gain);
    s.SetText(0, 2, gain);
    s.SetText(1, 1, "sensible");
    s.SetText(1, 2, "latent");
    for (int a = 1; a <= 10; ++a) {
        s.SetText(a + 1, 0, activity[a - 1]);
        s.SetText(a + 1, 1, Shown(core::OccupantGain(2 * a - 1), u.Econv(), "0"));
        s.SetText(a + 1, 2, Shown(core::OccupantGain(2 * a), u.Econv(), "0"));
    }
    s.SetColAlignment(0, kAlignLeftCenter);
    MergeHeaders(s, 1);
    return s;
}

Sheet LayerCodeTable() {
    core::Recordset rs = Open("Surfaces");
    rs.MoveLast();
    rs.MoveFirst();
    // Counted after visiting the last record. The sheet always has 63 rows, so fewer than 61
    // records leave the trailing rows blank, and more are refused.
    RequireCount(rs, "Surfaces", 61, true);
    const clsUnits u;
    const bool si = UseSIUnits != 0;
    Sheet s(63, 8, 2, 0);
    s.SetWordWrap(true);
    const std::string row0[8] = {"Code",    "Description",   "Thickness",          "Thermal Conductivity",
                                 "Density", "Specific Heat", "Thermal Resistance", "Unit Mass"};
    // Heading strips the blank that leads the unit labels when they follow a number.
    const std::string row1[8] = {"Code",
                                 "Description",
                                 Heading(u.Lunits()),
                                 Heading(u.CondUnits()),
                                 Heading(u.Dunits()),
                                 Heading(u.Sunits()),
                                 si ? "°C·m²/W" : "°F·ft²·hr/Btu",
                                 si ? "kg/m²" : "lb/ft²"};
    const int widths[8] = {600, 3000, 1000, 1300, 1000, 1100, 1300, 900};
    for (int c = 0; c < 8; ++c) {
        s.SetText(0, c, row0[c]);
        s.SetText(1, c, row1[c]);
        s.SetColWidth(c, widths[c]);
    }
    s.SetColAlignment(1, kAlignLeftCenter);
    // In SI the stored unit mass is scaled by this constant; English units show it as stored.
    const float unitMass = si ? 4.883f : 1.0f;
    for (int n = 1; !rs.EOFReached(); ++n, rs.MoveNext()) {
        const int row = n + 1;
        s.SetText(row, 0, rs.Field(0).AsString());
        s.SetText(row, 1, rs.Field(1).AsString());
        s.SetText(row, 2, Shown(rs.Field(2).AsDouble(), u.Lconv(), "0.000"));
        s.SetText(row, 3, Shown(rs.Field(3).AsDouble(), u.CondConv(), "0.000"));
        s.SetText(row, 4, Shown(rs.Field(4).AsDouble(), u.Dconv(), "0.0"));
        s.SetText(row, 5, Shown(rs.Field(5).AsDouble(), u.Sconv(), "0.00"));
        // Resistance is the reciprocal of a conductance, so it is divided by the U-value factor
        // rather than multiplied.
        s.SetText(row, 6, core::Format(static_cast<float>(rs.Field(6).AsFloat() / u.Uconv()), "0.00"));
        s.SetText(row, 7, Shown(rs.Field(7).AsDouble(), unitMass, "0.0"));
    }
    s.SetMergeRow(0, true);
    s.SetMergeCol(0, true);
    s.SetMergeCol(1, true);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Design weather data

namespace {

// Latitude or longitude: the magnitude with its hemisphere letter.
std::string Angle(double value, const char* positive, const char* negative) {
    // Example: -12.5 with "°N" and "°S" gives "12.50°S"; zero takes the positive letter.
    return core::Format(static_cast<float>(std::fabs(value)), "0.00") + (value < 0 ? negative : positive);
}

std::string Temperature(const clsUnits& u, double stored, bool difference) {
    // A difference gets the scale alone; an absolute temperature adds Toff as well.
    return Shown(stored, u.Tconv(), "0", difference ? 0.0f : u.Toff()) + u.Tunits();
}

std::string Altitude(const clsUnits& u, double stored) { return Shown(stored, u.Lconv(), "0") + u.Lunits(); }


// The design-condition tables share their layout: five place columns (region, city, latitude,
// longitude, altitude) under two-row headers, then the design temperatures with `top` over `sub`.
void DesignHeaders(Sheet& s, const std::string& region, const std::vector<const char*>& top,
                   const std::vector<const char*>& sub, int width) {
    const std::string lead[5] = {region, "City", "Latitude", "Longitude", "Altitude"};
    for (int c = 0; c < 5; ++c) TwoRowHeader(s, c, lead[c]);
    // top and sub must be the same length, and the sheet needs 5 + top.size() columns: 12 gives 17
    // and 10 gives 15.
    for (int c = 5; c < 5 + static_cast<int>(top.size()); ++c) {
        s.SetText(0, c, top[c - 5]);
        s.SetText(1, c, sub[c - 5]);
        s.SetColWidth(c, width);
    }
    s.SetColWidth(0, 1200);
    s.SetColWidth(1, 1600);
    s.SetColWidth(2, 1000);
    s.SetColWidth(3, 1000);
    s.SetColWidth(4, 800);
}

// One place's row; `rangeCol` holds the daily range, a temperature difference.
void DesignRow(Sheet& s, int row, const core::Recordset& rs, const clsUnits& u, const std::string& latitude,
               const std::string& longitude, int rangeCol) {
    s.SetText(row, 0, rs.Field(0).AsString());
    s.SetText(row, 1, rs.Field(1).AsString());
    s.SetText(row, 2, latitude);
    s.SetText(row, 3, longitude);
    s.SetText(row, 4, Altitude(u, rs.Field(4).AsDouble()));
    // Field c fills column c from column 5 to the end, so the record's fields must follow the
    // heading order. Only rangeCol skips the offset.
    for (int c = 5; c < s.Cols(); ++c) s.SetText(row, c, Temperature(u, rs.Field(c).AsDouble(), c == rangeCol));
}

} // namespace

Sheet DesignDataTable(int kind) {
    if (kind != 2 && kind != 3) throw std::out_of_range("Design data kind " + std::to_string(kind));
    core::Recordset rs = Open(kind == 2 ? "usdesign" : "cadesign");
    rs.MoveLast();
    rs.MoveFirst();
    const clsUnits u;
    // Two heading rows plus one row per record.
    Sheet s(rs.RecordCount() + 2, 17, 2, 2);
    DesignHeaders(s, kind == 2 ? "State" : "Province",
                  {"Winter Design", "Winter Design", "Summer Design", "Summer Design", "Summer Design", "Summer Design",
                   "Summer Design", "Summer Design", "Daily", "Design wet bulb", "Design wet bulb", "Design wet bulb"},
                  {"99% DB", "97.5% DB", "1% DB", "1% WB", "2.5% DB", "2.5% WB", "5% DB", "5% WB", "range", "1%", "2.5%",
                   "5%"},
                  800);
    for (int n = 1; !rs.EOFReached(); ++n, rs.MoveNext())
        DesignRow(s, n + 1, rs, u, core::Format(rs.Field(2).AsFloat(), "0.00") + "°N",
                  core::Format(-rs.Field(3).AsFloat(), "0.00") + "°W", 13);
    MergeDesignHeaders(s);
    return s;
}

Sheet ForeignDesignDataTable() {
    core::Recordset rs = Open("foreigndata");
    rs.MoveLast();
    rs.MoveFirst();
    const clsUnits u;
    Sheet s(rs.RecordCount() + 2, 15, 2, 2);
    // The taller second heading row gives the wrapped sub-headings such as "Annual Extreme" room.
    s.SetRowHeight(1, 500);
    s.SetWordWrap(true);
    DesignHeaders(s, "Country",
                  {"Winter Design", "Winter Design", "Winter Design", "Summer Design", "Summer Design", "Summer Design",
                   "Summer Design", "Design wet bulb", "Design wet bulb", "Design wet bulb"},
                  {"Annual Extreme", "99% DB", "97.5% DB", "1% DB", "2.5% DB", "5% DB", "Daily Range", "1%", "2.5%", "5%"},
                  700);
    for (int n = 1; !rs.EOFReached(); ++n, rs.MoveNext())
        DesignRow(s, n + 1, rs, u, Angle(rs.Field(2).AsDouble(), "°N", "°S"), Angle(rs.Field(3).AsDouble(), "°E", "°W"),
                  11);
    MergeDesignHeaders(s);
    return s;
}

} // namespace lookup
