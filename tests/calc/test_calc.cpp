// orvane-calc from the outside: its numbers against the model functions and hand-worked values,
// its CSV and JSON forms, its refusals of bad arguments and the repeatability of its output.
#include "climate/clsWeatherSite.h"
#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "econ/EconFactors.h"
#include "loads/BuildingFile.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "plr/PLRScreens.h"
#include "psych/PsychChartModel.h"
#include "psych/PsychSheetModel.h"
#include "refrig/VCCycle.h"
#include "refrig/clsRefrigerant.h"
#include "../refrig/RefrigTestSupport.h"
#include "solar/SolarGeometry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds one run of the program: status is the exit code when the child exited normally and -1
// otherwise (for example when a signal ended it); out and err hold the whole of standard output
// and standard error as captured in files.
struct Result {
    int status = -1;
    std::string out, err;
};

// Wraps an argument in single quotes for the shell, turning each embedded single quote into '\''
// (close the quotes, an escaped quote, reopen), so it's becomes 'it'\''s' and reaches the program
// as one unchanged word.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Reads the file in binary mode so the bytes come back exactly as the program wrote them; the
// repeatability and round-trip tests compare these strings byte for byte.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs orvane-calc with `args` (and `input` on standard input) in a scratch directory.
Result Calc(const std::vector<std::string>& args, const std::string& input = {}, const std::string& env = {}) {
    // The serial number is shared by every call in this process and the directory is named by the
    // process id, so each call gets its own in, out and err files and two test processes never
    // share names.
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() / ("orvane-calc-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The counter is incremented before use, so the first call's files end in 1.
    const std::string n = std::to_string(++serial);
    const fs::path in = dir / ("in" + n), out = dir / ("out" + n), err = dir / ("err" + n);
    // Standard input is always redirected from a real file, empty when no input is given, so the
    // program never waits on the terminal.
    std::ofstream(in, std::ios::binary) << input;
    // env is a prefix of shell assignments such as LC_ALL=...; placed before the command, they
    // hold for that one child only, and an empty env leaves just a harmless leading space.
    std::string cmd = env + " " + Quote(ORVANE_CALC);
    for (const std::string& a : args) cmd += " " + Quote(a);
    // Standard output and standard error go to separate files, so the tests can require one of
    // them to be empty while checking the other.
    cmd += " <" + Quote(in.string()) + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int raw = std::system(cmd.c_str());
    Result r;
    // The wait status from std::system carries an exit code only when WIFEXITED is true; any other
    // ending is reported as -1, which no test expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    // Only the three scratch files are removed; the per-process directory stays for the next call.
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// ---- CSV and JSON -----------------------------------------------------------------------------

// One CSV record into fields (quoted fields may hold commas and doubled quotes).
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so an empty line yields one empty field and a trailing comma
    // yields a trailing empty field; a,"b,""c""" gives the two fields a and b,"c".
    std::vector<std::string> f(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote, and the second of the
            // pair is skipped; a lone quote closes the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') f.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else f.back() += c;
        } else if (c == '"') quoted = true;
        else if (c == ',') f.emplace_back();
        else f.back() += c;
    }
    // EXPECT rather than ASSERT, so the caller still gets the fields read so far and the test goes
    // on to report its own mismatch.
    EXPECT_FALSE(quoted) << "unterminated quote: " << line;
    return f;
}

// The CSV tables of an output: blank-line separated, each a header record and rows of its width.
using CsvTable = std::vector<std::vector<std::string>>;
// Starts with one empty table and opens a new one at each empty line, so text with no blank line
// is one table; getline yields no empty line for a final newline, so a trailing newline adds no
// table.
std::vector<CsvTable> ParseCsv(const std::string& text) {
    std::vector<CsvTable> tables(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            tables.emplace_back();
            continue;
        }
        tables.back().push_back(CsvFields(line));
        // Every record is checked against the width of its table's first record, the header; the
        // header is compared with itself and always passes.
        EXPECT_EQ(tables.back().back().size(), tables.back().front().size()) << line;
    }
    return tables;
}

// The value in a named column ("Name (unit)" or "Name") of row `row` of a CSV table.
std::string CsvCell(const CsvTable& t, const std::string& column, size_t row = 1) {
    // A header matches when it equals the name or begins with the name followed by " (", so
    // Pressure finds "Pressure (kPa)" but not "Pressure ratio"; at() throws if the row is past the
    // table's end.
    for (size_t c = 0; c < t.at(0).size(); ++c)
        if (t[0][c] == column || t[0][c].rfind(column + " (", 0) == 0) return t.at(row).at(c);
    // An unknown column records a failure and returns an empty string, which fails the caller's
    // comparison as well, and makes a following std::stod throw.
    ADD_FAILURE() << "no column " << column;
    return {};
}

// The schema every JSON output follows.
void ExpectValidJson(const std::string& text) {
    // Requires an object with a string command, units of SI or English, and a non-empty tables
    // array whose tables each have a string title, columns of string name and unit, and rows as
    // arrays exactly as long as the columns, every cell a number or a string.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // ASSERT in a void helper returns only from this helper, so the calling test goes on after a
    // parse failure.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
    ASSERT_TRUE(doc.isObject());
    const QJsonObject o = doc.object();
    EXPECT_TRUE(o.value("command").isString());
    EXPECT_TRUE(o.value("units").toString() == "SI" || o.value("units").toString() == "English");
    ASSERT_TRUE(o.value("tables").isArray());
    EXPECT_FALSE(o.value("tables").toArray().isEmpty());
    for (const QJsonValue& tv : o.value("tables").toArray()) {
        ASSERT_TRUE(tv.isObject());
        const QJsonObject t = tv.toObject();
        EXPECT_TRUE(t.value("title").isString());
        ASSERT_TRUE(t.value("columns").isArray());
        const QJsonArray cols = t.value("columns").toArray();
        for (const QJsonValue& c : cols) {
            EXPECT_TRUE(c.toObject().value("name").isString());
            EXPECT_TRUE(c.toObject().value("unit").isString());
        }
        ASSERT_TRUE(t.value("rows").isArray());
        for (const QJsonValue& rv : t.value("rows").toArray()) {
            ASSERT_TRUE(rv.isArray());
            EXPECT_EQ(rv.toArray().size(), cols.size());
            for (const QJsonValue& cell : rv.toArray()) EXPECT_TRUE(cell.isDouble() || cell.isString());
        }
    }
}

// ---- the model, as the screens use it -------------------------------------------------------------

class Models : public ::testing::Test {
protected:
    // The database is opened once for the suite and shared by all its tests; the per-test SetUp
    // points the global at it.
    static void SetUpTestSuite() { db_ = std::make_unique<core::Database>(ORVANE_DB); }
    static void TearDownTestSuite() { db_.reset(); }
    // Each test starts with gDatabase set and English units, whatever an earlier test left in
    // UseSIUnits; tests that need SI set it themselves.
    void SetUp() override {
        gDatabase = db_.get();
        UseSIUnits = kFalse;
    }
    // Clearing the global after each test leaves no pointer to the database once the suite's
    // TearDownTestSuite has released it.
    void TearDown() override {
        gDatabase = nullptr;
        UseSIUnits = kFalse;
    }
    static std::unique_ptr<core::Database> db_;
};
// Out-of-class definition of the static owner shared by every fixture derived from Models.
std::unique_ptr<core::Database> Models::db_;

// ---- psych ---------------------------------------------------------------------------------------

using PsychCalc = Models;

// Runs the program only; the expected values are worked by hand, not taken from the model.
TEST_F(PsychCalc, HandWorkedStateAt25CAnd50Percent) {
    const Result r = Calc({"--si", "--csv", "psych", "--tdb", "25", "--rh", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The psych command's first CSV table holds one header and one state row, which CsvCell reads
    // as row 1.
    const CsvTable t = ParseCsv(r.out).at(0);
    // ps(25 °C) = 3.1699 kPa, pw = 1.585 kPa, W = 0.62198 pw / (101.325 - pw) = 0.00988,
    // h = 1.006·25 + W (2501 + 1.805·25) = 50.3 kJ/kg, v = 287.055·298.15 (1 + 1.6078 W) / p.
    EXPECT_EQ(CsvCell(t, "Humidity ratio"), "0.0099");
    // Compared by tolerance rather than text, because the hand value 50.32 carries the rounding of
    // its own steps.
    EXPECT_NEAR(std::stod(CsvCell(t, "Moist air enthalpy")), 50.32, 0.03);
    EXPECT_EQ(CsvCell(t, "H2O pressure"), "1.585");
    EXPECT_EQ(CsvCell(t, "Air density"), "1.165");
    EXPECT_EQ(CsvCell(t, "Wet bulb"), "17.9");   // psychrometric tables: 17.9 °C
}

// Each pair of the scratch sheet, against the sheet's own completion of the row.
TEST_F(PsychCalc, EveryScratchSheetPairMatchesTheModel) {
    // Each case has the program's arguments, the PsychWorkingState member that completes a state
    // from the two given properties (called with the altitude), and the given values; properties
    // not given stay 0.
    struct Case {
        std::vector<std::string> args;
        void (PsychWorkingState::*complete)(float);
        float tdb, twb, rh, w;
        float alt;
    };
    const Case cases[] = {
        {{"--tdb", "30", "--twb", "20"}, &PsychWorkingState::TdbTwb, 30, 20, 0, 0, 0},
        {{"--tdb", "10", "--rh", "80"}, &PsychWorkingState::TdbRH, 10, 0, 0.8f, 0, 0},
        {{"--tdb", "35", "--w", "0.012", "--alt", "1500"}, &PsychWorkingState::TdbHR, 35, 0, 0, 0.012f, 1500},
        {{"--twb", "15", "--rh", "40"}, &PsychWorkingState::TwbRH, 0, 15, 0.4f, 0, 0},
        {{"--twb", "18", "--w", "0.01"}, &PsychWorkingState::TwbHR, 0, 18, 0, 0.01f, 0},
        {{"--rh", "60", "--w", "0.008", "--alt", "-300"}, &PsychWorkingState::RHHR, 0, 0, 0.6f, 0.008f, -300},
        {{"--tdb", "-20", "--rh", "70", "--alt", "3000"}, &PsychWorkingState::TdbRH, -20, 0, 0.7f, 0, 3000},
    };
    // The unit object is built after the switch to SI, the same order the English volume check
    // follows further down, so Pconv gives the factor the SI output uses.
    UseSIUnits = kTrue;
    const clsRefUnits u;
    for (const Case& c : cases) {
        std::vector<std::string> args{"--si", "--csv", "psych"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Calc(args);
        ASSERT_EQ(r.status, 0) << r.err;
        PsychWorkingState s;
        // Only the two given properties are set; the completing member fills in the rest,
        // including dew point, enthalpy, vapour pressure and density.
        s.tdb = c.tdb, s.twb = c.twb, s.rh = c.rh, s.w = c.w;
        (s.*c.complete)(c.alt);
        const CsvTable t = ParseCsv(r.out).at(0);
        // Labels a failure with the first four arguments, the two option and value pairs every
        // case has.
        const std::string where = c.args[0] + " " + c.args[1] + " " + c.args[2] + " " + c.args[3];
        EXPECT_EQ(CsvCell(t, "Dry bulb"), core::Format(s.tdb, "0.0")) << where;
        EXPECT_EQ(CsvCell(t, "Wet bulb"), core::Format(s.twb, "0.0")) << where;
        EXPECT_EQ(CsvCell(t, "Dew point"), core::Format(s.dewPoint, "0.0")) << where;
        // The model keeps relative humidity as a fraction, so 0.8 becomes 80 and is formatted as a
        // whole number like the program's column.
        EXPECT_EQ(CsvCell(t, "Relative humidity"), core::Format(static_cast<float>(s.rh * 100.0), "0")) << where;
        EXPECT_EQ(CsvCell(t, "Humidity ratio"), core::Format(s.w, "0.0000")) << where;
        EXPECT_EQ(CsvCell(t, "Moist air enthalpy"), core::Format(s.h, "0.00")) << where;
        EXPECT_EQ(CsvCell(t, "H2O pressure"), core::Format(u.Pconv() * s.pw, "0.000")) << where;
        EXPECT_EQ(CsvCell(t, "Air density"), core::Format(s.density, "0.000")) << where;
    }
}

// Dew point and enthalpy are solved back through the model; the state they give must show them.
TEST_F(PsychCalc, DewPointAndEnthalpyPairsReproduceTheirInputs) {
    // The humidity ratio and enthalpy are taken as the program printed them, so the round trip
    // passes through the printed rounding rather than the model's exact values.
    const Result viaRH = Calc({"--si", "--csv", "psych", "--tdb", "25", "--rh", "50"});
    const CsvTable base = ParseCsv(viaRH.out).at(0);
    const std::string w = CsvCell(base, "Humidity ratio"), h = CsvCell(base, "Moist air enthalpy");
    const Result viaH = Calc({"--si", "--csv", "psych", "--tdb", "25", "--h", h});
    ASSERT_EQ(viaH.status, 0) << viaH.err;
    EXPECT_EQ(CsvCell(ParseCsv(viaH.out).at(0), "Humidity ratio"), w);
    EXPECT_EQ(CsvCell(ParseCsv(viaH.out).at(0), "Relative humidity"), "50");
    // 0.0099 and 50.31 are the printed humidity ratio and enthalpy of the 25 °C, 50 percent state,
    // and solving back from them must land on 25.0 °C.
    const Result viaHW = Calc({"--si", "--csv", "psych", "--w", "0.0099", "--h", "50.31"});
    ASSERT_EQ(viaHW.status, 0) << viaHW.err;
    EXPECT_EQ(CsvCell(ParseCsv(viaHW.out).at(0), "Dry bulb"), "25.0");
    // Air saturated at 10 °C has its dew point at 10 °C, whatever the dry bulb.
    for (const char* tdb : {"10", "20", "30"}) {
        const Result r = Calc({"--si", "--csv", "psych", "--tdb", tdb, "--tdp", "10"});
        ASSERT_EQ(r.status, 0) << r.err;
        const CsvTable t = ParseCsv(r.out).at(0);
        EXPECT_EQ(CsvCell(t, "Dew point"), "10.0");
        EXPECT_EQ(CsvCell(t, "Humidity ratio"), "0.0076");   // 0.62198·1.2282/(101.325 - 1.2282)
    }
    // With dry bulb equal to dew point the air is saturated, so the printed relative humidity is
    // 100.
    const Result sat = Calc({"--si", "--csv", "psych", "--tdb", "10", "--tdp", "10"});
    EXPECT_EQ(CsvCell(ParseCsv(sat.out).at(0), "Relative humidity"), "100");
}

// Without --si the program works in English units: 77 °F is the 25 °C of the SI tests, and the
// humidity ratio, having no unit, prints the same.
TEST_F(PsychCalc, EnglishUnitsAreTheSameStateConverted) {
    const Result r = Calc({"--csv", "psych", "--tdb", "77", "--rh", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    const CsvTable t = ParseCsv(r.out).at(0);
    EXPECT_EQ(t[0][1], "Dry bulb (°F)");
    EXPECT_EQ(CsvCell(t, "Wet bulb"), "64.2");   // 17.9 °C
    EXPECT_EQ(CsvCell(t, "Humidity ratio"), "0.0099");
    // The model state is solved in SI at 25 °C and 50 percent, and its enthalpy is converted by
    // the chart's display function, so the check covers the program's conversion rather than a
    // rounded hand factor.
    PsychWorkingState s;
    s.tdb = 25.0f, s.rh = 0.5f;
    s.TdbRH(0);
    EXPECT_EQ(CsvCell(t, "Moist air enthalpy"), core::Format(psychchart::DisplayEnthalpy(s.h), "0.00"));
}

// The batch input has a header line, three data lines and one blank line that must be skipped, so
// the table is a header and three rows; each row must equal row 1 of a single run with the same
// two values.
TEST_F(PsychCalc, BatchGivesTheRowsOfSingleRuns) {
    const Result batch = Calc({"--si", "--csv", "psych", "--batch"}, "tdb,rh\n25,50\n30,40\n\n10,90\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    const CsvTable t = ParseCsv(batch.out).at(0);
    ASSERT_EQ(t.size(), 4u);
    const char* rows[3][2] = {{"25", "50"}, {"30", "40"}, {"10", "90"}};
    for (int i = 0; i < 3; ++i) {
        const Result one = Calc({"--si", "--csv", "psych", "--tdb", rows[i][0], "--rh", rows[i][1]});
        EXPECT_EQ(ParseCsv(one.out).at(0).at(1), t.at(i + 1));
    }
    const Result bad = Calc({"--si", "psych", "--batch"}, "tdb,rh\n25,50\n25,150\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 3: --rh must be between 0 and 100 percent"), std::string::npos) << bad.err;
}

// ---- refrigerant and cycle --------------------------------------------------------------------------

using RefrigCalc = Models;

TEST_F(RefrigCalc, R134aAtZeroDegreesAsTheHandbookGivesIt) {
    // Only the program runs here; the expected strings are handbook values at the IIR reference
    // state.
    const Result r = Calc({"--si", "--csv", "refrigerant", "R134a", "--t", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const CsvTable t = ParseCsv(r.out).at(0);
    // Saturated R134a at 0 °C (IIR reference): 293 kPa, hf 200.00, hg 398.60 kJ/kg, sf 1.0000,
    // sg 1.7271 kJ/kg·K.
    EXPECT_EQ(CsvCell(t, "Pressure"), "293");
    EXPECT_EQ(CsvCell(t, "hf"), "200.00");
    EXPECT_EQ(CsvCell(t, "hg"), "398.60");
    EXPECT_EQ(CsvCell(t, "sf"), "1.0000");
    EXPECT_EQ(CsvCell(t, "sg"), "1.7271");
}

TEST_F(RefrigCalc, StatesMatchTheTableInterpolation) {
    // The model here uses pressures in Pa: the program's 500 kPa is 500000.0f below, and its
    // temperatures in °C.
    clsRefrigerant r;
    r.GetRefrigerantData("R22", *gDatabase);
    UseSIUnits = kTrue;
    const clsRefUnits u;
    const float pSat = r.SaturatedPressure(-10.0f);
    const float hf = r.FluidEnthalpy(pSat), hg = r.VaporEnthalpy(pSat);
    struct Case {
        std::vector<std::string> args;
        float h;
    };
    // Expected enthalpies are worked from the model's functions: a quality of 0.25 mixes hf and
    // hg, 10 °C with 20 K superheat lies on the -10 °C saturation pressure, and 500 kPa with 15 K
    // superheat lies at that pressure's saturation temperature plus 15.
    const Case cases[] = {
        {{"--t", "-10", "--x", "0.25"}, hf + 0.25f * (hg - hf)},
        {{"--t", "-10", "--x", "1"}, hg},
        {{"--t", "10", "--superheat", "20"}, r.Gaseous_Enthalpy(10.0f, r.SaturatedPressure(-10.0f))},
        {{"--p", "500", "--superheat", "15"},
         r.Gaseous_Enthalpy(r.SaturatedTemperature(500000.0f) + 15.0f, 500000.0f)},
        {{"--t", "60", "--p", "1000"}, r.Gaseous_Enthalpy(60.0f, 1000000.0f)},
    };
    for (const Case& c : cases) {
        // The name is given in lower case, so these runs also require the program to match the
        // refrigerant name regardless of case.
        std::vector<std::string> args{"--si", "--csv", "refrigerant", "r22"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result res = Calc(args);
        ASSERT_EQ(res.status, 0) << res.err;
        // The model's enthalpy is converted by the SI factor and shifted by the refrigerant's SI
        // offset, then formatted as the program formats it, so the text must agree exactly.
        EXPECT_EQ(CsvCell(ParseCsv(res.out).at(0), "Enthalpy"), core::Format(u.Hconv() * c.h - r.HoffsetSI(), "##0.00"))
            << c.args[0] << " " << c.args[1];
    }
    // A table row at a round temperature is the saturation interpolation there.
    const Result table = Calc({"--si", "--csv", "refrigerant", "R22", "--table", "-20", "20", "10"});
    ASSERT_EQ(table.status, 0) << table.err;
    const CsvTable t = ParseCsv(table.out).at(0);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[3][0], "0.0");
    // The pressure is formatted with thousands separators; CsvFields keeps a quoted comma inside
    // the field, so the whole text compares.
    EXPECT_EQ(CsvCell(t, "Pressure", 3), core::Format(static_cast<float>(u.Pconv() * r.SaturatedPressure(0.0f)), "#,##0"));
}

TEST_F(RefrigCalc, EveryRefrigerantOfTheModelIsAccepted) {
    UseSIUnits = kTrue;
    // The catalogue comes from the database, so every refrigerant in it is tried, not a fixed
    // list.
    const auto catalogue = RefrigerantCatalogue(*gDatabase);
    ASSERT_GE(catalogue.size(), 9u);
    for (const RefrigerantInfo& info : catalogue) {
        const std::string& name = info.name;
        clsRefrigerant r;
        r.GetRefrigerantData(name, *gDatabase);
        // The temperature is rounded to a whole degree and the same string is parsed back for the
        // model, so the program and the model see the same value; 0.001 turns the model's Pa into
        // the kPa shown.
        const std::string t = core::Format(r.TSat(30), "0");
        const Result res = Calc({"--si", "--csv", "refrigerant", name, "--t", t});
        ASSERT_EQ(res.status, 0) << name << ": " << res.err;
        EXPECT_EQ(CsvCell(ParseCsv(res.out).at(0), "Pressure"),
                  core::Format(static_cast<float>(0.001 * r.SaturatedPressure(std::stof(t))), "0")) << name;
    }
}

// Specific volume in every answer: the saturated liquid and vapour at 0 °C, between two rows of
// the data file, by hand linear in temperature between them; a wet state's volume by its quality;
// superheated vapour as the model interpolates it; English units in ft³/lb.
TEST_F(RefrigCalc, SpecificVolumeOfSaturatedWetAndSuperheatedStates) {
    clsRefrigerant r;
    r.GetRefrigerantData("R134a", *gDatabase);
    // Hand tables for this refrigerant's index, from the test support code, give the saturated
    // volumes at 0 °C independently of the model.
    const refrigtest::HandTables hand(r.Index());
    using H = refrigtest::HandTables;
    const double vf = hand.Sat(H::kT, 0, H::kVf), vg = hand.Sat(H::kT, 0, H::kVg);
    // Formats as float to six decimals, the rounding the program's volume columns use.
    const auto v6 = [](double v) { return core::Format(static_cast<float>(v), "0.000000"); };

    const Result sat = Calc({"--si", "--csv", "refrigerant", "R134a", "--t", "0"});
    ASSERT_EQ(sat.status, 0) << sat.err;
    const CsvTable row = ParseCsv(sat.out).at(0);
    EXPECT_EQ(CsvCell(row, "vf"), v6(vf));
    EXPECT_EQ(CsvCell(row, "vg"), v6(vg));

    const Result wet = Calc({"--si", "--csv", "refrigerant", "R134a", "--t", "0", "--x", "0.25"});
    ASSERT_EQ(wet.status, 0) << wet.err;
    // A wet state's volume is the saturated pair mixed by quality: vf + 0.25 (vg - vf).
    EXPECT_EQ(CsvCell(ParseCsv(wet.out).at(0), "Volume"), v6(vf + 0.25 * (vg - vf)));

    const Result sup = Calc({"--si", "--csv", "refrigerant", "R134a", "--t", "60", "--p", "500"});
    ASSERT_EQ(sup.status, 0) << sup.err;
    // Well into the superheat, the expected volume is the model's own interpolation at 60 °C and
    // 500000 Pa.
    EXPECT_EQ(CsvCell(ParseCsv(sup.out).at(0), "Volume"), v6(r.Gaseous_Volume(60, 500000)));

    // In English units by the program's volume factor, as the table windows show it.
    const Result english = Calc({"--csv", "refrigerant", "R134a", "--t", "32"});
    ASSERT_EQ(english.status, 0) << english.err;
    UseSIUnits = kFalse;
    EXPECT_NEAR(std::stod(CsvCell(ParseCsv(english.out).at(0), "vg")), vg * clsRefUnits().Vconv(), 2e-6);
}

// The cycle screen opens with R22 at sliders 125 (condensing) and 56 (evaporating) and the
// largest compressor.
TEST_F(RefrigCalc, CycleAtTheScreensOpeningState) {
    clsRefrigerant r;
    r.GetRefrigerantData("R22", *gDatabase);
    // The slider ranges depend on the refrigerant and its critical temperature; positions 125 and
    // 56 map to 50 °C and 2 °C, asserted so a change of range shows here first.
    const refrig::SliderRanges ranges = refrig::SliderRangesFor("R22", r.CriticalTemperature());
    const float tc = refrig::CondensingTemperature(125, ranges), te = refrig::EvaporatingTemperature(56, ranges);
    ASSERT_FLOAT_EQ(tc, 50.0f);
    ASSERT_FLOAT_EQ(te, 2.0f);
    // The model solves the cycle in this process for the same state the program computes from --te
    // and --tc; without an outlet state there is nothing to compare.
    const refrig::VCCycleResult c = refrig::SolveVCCycle(r, tc, te, refrig::CompressorPowerHp(0));
    ASSERT_TRUE(c.outletFound);
    UseSIUnits = kTrue;
    const clsRefUnits u;
    const Result res = Calc({"--si", "--csv", "cycle", "R22", "--te", "2", "--tc", "50"});
    ASSERT_EQ(res.status, 0) << res.err;
    const auto tables = ParseCsv(res.out);
    const CsvTable& states = tables.at(0);
    // States 1 to 4 are rows 1 to 4 of the first table; model enthalpy and pressure are converted
    // and formatted as whole numbers to match the printed text.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(CsvCell(states, "Enthalpy", k), core::Format(u.Hconv() * c.state.H[k] - r.HoffsetSI(), "0"));
        EXPECT_EQ(CsvCell(states, "Pressure", k), core::Format(static_cast<float>(u.Pconv() * c.state.P[k]), "0"));
    }
    const CsvTable& rates = tables.at(1);
    // The second table holds quantity names in column 0 and values in column 1; a missing name
    // fails the test and returns 0.
    auto value = [&](const std::string& q) {
        for (const auto& row : rates)
            if (row[0] == q) return std::stod(row[1]);
        ADD_FAILURE() << q;
        return 0.0;
    };
    // Both sides are formatted to two decimals, so the model's COP and the printed one compare
    // after the same rounding.
    EXPECT_EQ(core::Format(c.cop, "0.00"), core::Format(static_cast<float>(value("Overall chiller COP")), "0.00"));
    // Hand check: the condenser rejects what the evaporator takes in plus the work (60.0 kW).
    EXPECT_NEAR(value("Energy rejection rate"), value("Chiller cooling rate") + value("Compressor work input"), 0.15);
    EXPECT_DOUBLE_EQ(value("Compressor work input"), 60.0);   // 80.42 HP × 0.746
}

// The compressor's settings: the inlet sits the given superheat above the evaporating
// temperature, and the work scales as 1/eta while the refrigerating effect stays, so
// COP(eta) = eta × COP(1) — worked from the definition, not from the solver.
TEST_F(RefrigCalc, CycleSuperheatAndEfficiency) {
    // Every run is R134a at 0 °C evaporating and 40 °C condensing, with the extra options
    // appended; EXPECT is used because the lambda returns a value.
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--si", "--csv", "cycle", "R134a", "--te", "0", "--tc", "40"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result res = Calc(args);
        EXPECT_EQ(res.status, 0) << res.err;
        return ParseCsv(res.out);
    };
    // Reads the COP from the second table by its row name; without that row it fails and returns
    // 0.
    const auto cop = [](const std::vector<CsvTable>& t) {
        for (const auto& row : t.at(1))
            if (row[0] == "Overall chiller COP") return std::stod(row[1]);
        ADD_FAILURE() << "no COP";
        return 0.0;
    };
    const auto isentropic = run({"--eta", "1"}), real = run({"--eta", "0.7"});
    // Expected from the definition: with eta 0.7 the work is 1/0.7 times the isentropic work and
    // the effect unchanged, so COP falls to 0.7 times; 0.011 leaves room for both printed COPs'
    // rounding.
    EXPECT_NEAR(cop(real), 0.7 * cop(isentropic), 0.011);
    // With eta = 1 the outlet has the inlet's entropy: the outlet is solved to 0.01 K, some
    // 3e-5 kJ/(kg·K), so the two printed values may straddle a rounding step of the last digit.
    EXPECT_NEAR(std::stod(CsvCell(isentropic.at(0), "Entropy", 2)), std::stod(CsvCell(isentropic.at(0), "Entropy", 1)), 1.01e-4);
    // The inlet temperature follows the superheat; at 0 K it is saturated vapour at 0 °C.
    EXPECT_EQ(CsvCell(run({"--superheat", "12"}).at(0), "Temperature", 1), "12.0");
    const auto saturated = run({"--superheat", "0"});
    EXPECT_EQ(CsvCell(saturated.at(0), "Temperature", 1), "0.0");
    const Result sat = Calc({"--si", "--csv", "refrigerant", "R134a", "--t", "0"});
    ASSERT_EQ(sat.status, 0) << sat.err;
    // The cycle prints enthalpy as a whole number, which can be up to 0.5 from hg printed to two
    // decimals, hence 0.51.
    EXPECT_NEAR(std::stod(CsvCell(saturated.at(0), "Enthalpy", 1)), std::stod(CsvCell(ParseCsv(sat.out).at(0), "hg")), 0.51);
    // The screen's defaults are the ones the option leaves out.
    EXPECT_EQ(run({"--superheat", "5", "--eta", "0.85"}), run({}));
}

// ---- loads ------------------------------------------------------------------------------------------

// A shared object of the building model, created for a test and held by it.
template <class T>
std::unique_ptr<T> MakeShared(T*& global) {
    // Creates the object, points the global at it and returns the owner; the global must be
    // cleared before or when the owner goes, or it is left pointing at a freed object.
    auto object = std::make_unique<T>();
    global = object.get();
    return object;
}

// The default building, saved as the building screen saves it (under the building files' own
// extension).
class LoadsCalc : public Models {
protected:
    // The roof types, wall types and weather site exist and their globals are set before the
    // building is made and saved.
    void SetUp() override {
        Models::SetUp();
        roofs_ = MakeShared(gRoofTypes);
        walls_ = MakeShared(gWallTypes);
        site_ = MakeShared(gWeatherSite);
        building_ = MakeShared(gBuilding);
        // Named by process id with the building files' extension, so parallel test processes do
        // not overwrite each other's file.
        file_ = fs::temp_directory_path() / ("orvane-calc-building-" + std::to_string(::getpid()) + ".orvb");
        // Saved before each test, so the program reads the default building as the screen would
        // have stored it.
        loads::SaveBuildingFile(file_.string(), *building_);
    }
    // The building is released first and the globals cleared; the roof, wall and site owners are
    // destroyed with the fixture after their globals are already null.
    void TearDown() override {
        fs::remove(file_);
        building_.reset();
        gBuilding = nullptr;
        gWeatherSite = nullptr;
        gWallTypes = nullptr;
        gRoofTypes = nullptr;
        Models::TearDown();
    }
    std::unique_ptr<clsRoofType> roofs_;
    std::unique_ptr<clsWallType> walls_;
    std::unique_ptr<clsWeatherSite> site_;
    std::unique_ptr<clsBuilding> building_;
    fs::path file_;
};

TEST_F(LoadsCalc, DefaultBuildingsHourlyLoadsAndPeak) {
    // English units by default, so the program's totals and the model's hourly values are compared
    // in the same unit.
    const Result r = Calc({"--csv", "loads", file_.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto tables = ParseCsv(r.out);
    ASSERT_EQ(tables.size(), 2u);
    // The model's loads are computed here by both methods on the same default building that was
    // saved to the file.
    building_->CalculateCLTD();
    building_->CalculateTF();
    const loads::HourlyArray cltd = building_->HourlyValues(8, 1), tf = building_->HourlyValues(17, 1);
    float peak = 0;
    int peakHour = 0;
    // Hours 1 to 24 are rows 1 to 24 of each table, row 0 being the header.
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(CsvCell(tables[0], "Total Load", h), core::Format(cltd(h), "0")) << h;
        EXPECT_EQ(CsvCell(tables[1], "Total Load", h), core::Format(tf(h), "0")) << h;
        // Strict greater-than keeps the first hour on a tie, the same rule the scan of the printed
        // table uses.
        if (cltd(h) > peak) peak = cltd(h), peakHour = h;
    }
    // The peak read off the command line's table is the model's.
    double shownPeak = 0;
    int shownHour = 0;
    for (int h = 1; h <= 24; ++h)
        if (std::stod(CsvCell(tables[0], "Total Load", h)) > shownPeak) shownPeak = std::stod(CsvCell(tables[0], "Total Load", h)), shownHour = h;
    EXPECT_EQ(shownHour, peakHour);
    EXPECT_EQ(core::Format(static_cast<float>(shownPeak), "0"), core::Format(peak, "0"));
    EXPECT_GT(peak, 0.0f);
    // The CLTD table's conduction, solar, infiltration and internal columns add up to its total.
    for (int h = 1; h <= 24; ++h) {
        double sum = 0;
        for (const char* c : {"Roof conduction", "Walls conduction", "Glass conduction", "Solar gains", "Infiltration",
                              "Lights", "Occupants", "Equipment"})
            sum += std::stod(CsvCell(tables[0], c, h));
        // Each of the eight parts is printed as a whole number, at most 0.5 off, so their sum can
        // miss the printed total by up to 4; the tolerance is 5.
        EXPECT_NEAR(sum, std::stod(CsvCell(tables[0], "Total Load", h)), 5.0) << h;
    }
}

// The help's example runs as written on a saved building file; the same file named .json, as
// earlier versions saved it, gives the same tables.
TEST_F(LoadsCalc, HelpExampleRunsOnABuildingFileAndAJsonOneAlike) {
    const Result help = Calc({"loads", "--help"});
    ASSERT_EQ(help.status, 0);
    // The marker starts with a newline so it matches only at the start of a line, and it takes in
    // the program's name, so the words read after it begin at the command.
    const std::string marker = "\nExample: orvane-calc ";
    const size_t at = help.out.find(marker);
    ASSERT_NE(at, std::string::npos) << help.out;
    // Takes the rest of that one line and splits it on whitespace into the example's arguments.
    std::istringstream words(help.out.substr(at + marker.size(), help.out.find('\n', at + 1) - at - marker.size()));
    std::vector<std::string> args{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // The first argument with an extension is taken as the building file; it must carry the
    // building files' extension and is swapped for the file saved by SetUp.
    const auto file = std::find_if(args.begin(), args.end(), [](const std::string& a) { return fs::path(a).has_extension(); });
    ASSERT_NE(file, args.end()) << help.out;
    EXPECT_EQ(fs::path(*file).extension(), ".orvb");
    *file = file_.string();
    const Result example = Calc(args);
    ASSERT_EQ(example.status, 0) << example.err;
    EXPECT_NE(example.out.find("Total"), std::string::npos) << example.out;

    // The same bytes under a .json name must give output identical byte for byte to the run on the
    // .orvb file.
    const fs::path json = fs::path(file_).replace_extension(".json");
    fs::copy_file(file_, json, fs::copy_options::overwrite_existing);
    *file = json.string();
    const Result earlier = Calc(args);
    fs::remove(json);
    EXPECT_EQ(earlier.status, 0) << earlier.err;
    EXPECT_EQ(earlier.out, example.out);
}

TEST_F(LoadsCalc, BinMethodAndBrokenFiles) {
    // --json comes before the command, as the global options do in the other tests.
    const Result r = Calc({"--json", "loads", file_.string(), "--bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectValidJson(r.out);
    EXPECT_NE(r.out.find("Balance temperature"), std::string::npos);

    const fs::path broken = file_.string() + ".broken";
    // A file with only a format and version is read but rejected: status 2, and an error line that
    // starts with the command and the file's path.
    std::ofstream(broken) << "{\"format\": \"Orvane building\", \"version\": 1}";
    const Result b = Calc({"loads", broken.string()});
    fs::remove(broken);
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.err.rfind("orvane-calc loads: " + broken.string() + ": ", 0), 0u) << b.err;
    // A path that does not exist is reported with status 1, apart from the status 2 of bad
    // arguments and bad files.
    const Result missing = Calc({"loads", "/nonexistent/building.json"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no building file at /nonexistent/building.json"), std::string::npos);
}

// ---- part load, economics, solar, sites ---------------------------------------------------------------

using OtherCalc = Models;

TEST_F(OtherCalc, PartLoadTotalsAndSummaryAreTheScreens) {
    clsWeatherSite site;
    // The bin hours are taken from the model's site file, read here as the screen reads it, for
    // comparison with the program's run on the same site.
    site.Read_Weather_Data_From_File(4, true);   // Boston, MA
    plr::BinHours bins{};
    // Bins from kFirstBin to kLastBin are stored from index 0, each at its offset from kFirstBin.
    for (int k = plr::kFirstBin; k <= plr::kLastBin; ++k) bins[k - plr::kFirstBin] = site.Bin_Hours(static_cast<int16_t>(k));
    struct Case {
        const char* machine;
        // Returns the equipment definition a part-load screen uses: its inputs, coefficients,
        // analysis and presentation.
        const plr::Equipment& (*screen)();
    };
    const Case cases[] = {{"boiler", plr::BoilerScreen}, {"chiller", plr::VCChillerScreen}, {"absorption", plr::ACChillerScreen},
                          {"fan", plr::FanScreen}, {"pump", plr::PumpScreen}};
    const clsPLRUnits u;
    for (const Case& c : cases) {
        const plr::Equipment& e = c.screen();
        std::vector<float> values;
        // Each input is set at its default slider position, the values the screen opens with.
        for (const plr::InputSpec& s : e.inputs) values.push_back(plr::SliderValue(s.offset, s.span, s.defaultPosition));
        const plr::PartLoadCurve f{e.coefficients[0], e.coefficients[1], e.coefficients[2], e.coefficients[3]};
        const plr::Shown shown = e.present(e.analyse(bins, values, f), site.Site_name(), u);
        // The site is given by a lower-case name and must resolve to the same site the model read
        // above.
        const Result r = Calc({"--csv", "partload", c.machine, "--site", "boston"});
        ASSERT_EQ(r.status, 0) << c.machine << ": " << r.err;
        const auto tables = ParseCsv(r.out);
        // Three tables: a summary, the inputs as values, and the bin table of a header, the
        // screen's rows and a totals row, hence rows plus 2.
        ASSERT_EQ(tables.size(), 3u);
        EXPECT_EQ(tables[0].at(1).at(0), shown.summary.at(0).text) << c.machine;
        const CsvTable& bin = tables[2];
        ASSERT_EQ(bin.size(), shown.rows.size() + 2) << c.machine;
        for (int col = 1; col < shown.cols; ++col) {
            std::string expected = shown.totals[col];
            // The screen's totals carry thousands separators; the CSV prints bare numbers, so the
            // commas are removed before comparing.
            expected.erase(std::remove(expected.begin(), expected.end(), ','), expected.end());
            EXPECT_EQ(bin.back().at(col), expected) << c.machine << " column " << col;
        }
    }
    // A typed input is taken as typed: the boiler at 60 percent efficiency.
    const Result r = Calc({"--csv", "partload", "boiler", "--site", "4", "--eff", "60"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CsvCell(ParseCsv(r.out).at(1), "Value", 4), "60 percent");
}

TEST_F(OtherCalc, EconomicsFactorsByHand) {
    struct Case {
        std::vector<std::string> args;
        std::string column, value;
    };
    // Hand values with rates given in percent; a zero rate and a negative rate check the factors
    // at their edges.
    const Case cases[] = {
        {{"pwf", "--rate", "10", "--years", "10"}, "PWF", "0.3855"},     // 1.1^-10
        {{"crf", "--rate", "10", "--years", "10"}, "CRF", "0.1627"},     // 0.1 / (1 - 1.1^-10)
        {{"crf", "--rate", "0", "--years", "20"}, "CRF", "0.0500"},      // 1/n
        {{"lf", "--rate", "8", "--escalation", "0", "--years", "15"}, "LF", "1.0000"},
        {{"lf", "--rate", "8", "--escalation", "5", "--years", "1"}, "LF", "1.0500"},   // 1 + e
        {{"pwf", "--rate", "-10", "--years", "2"}, "PWF", "1.235"},      // 0.9^-2
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--csv", "econ"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Calc(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(CsvCell(ParseCsv(r.out).at(0), c.column), c.value) << c.args[0];
    }
    // The model takes the rate as a fraction, 0.07 for the 7 percent given to the program.
    EXPECT_EQ(CsvCell(ParseCsv(Calc({"--csv", "econ", "pwf", "--rate", "7", "--years", "12"}).out).at(0), "PWF"),
              core::Format(econ::PresentWorthFactor(0.07f, 12), "0.0000"));
    const Result lcc = Calc({"--csv", "econ", "lcc"});
    ASSERT_EQ(lcc.status, 0) << lcc.err;
    const auto tables = ParseCsv(lcc.out);
    double sum = 0;
    // Sums column 1 of every row but the header and the last, which is the total; 0.6 allows for
    // rounding of the printed parts.
    for (size_t i = 1; i + 1 < tables.at(1).size(); ++i) sum += std::stod(tables[1][i][1]);
    EXPECT_NEAR(sum, std::stod(tables[1].back()[1]), 0.6);   // the nine parts add up to the total
    // A loan term of 0 is a cash purchase: the screen's $149.6.
    const Result cash = Calc({"--csv", "econ", "lcc", "--loan-term", "0"});
    ASSERT_EQ(cash.status, 0) << cash.err;
    EXPECT_EQ(ParseCsv(cash.out).at(1).back()[1], "149.6");
}

TEST_F(OtherCalc, SolarGeometryByHandAndModel) {
    // Equator: twelve hours of daylight every day; 40 °N at the June solstice: cos ws =
    // -tan 40° tan 23.45° gives ws = 111.3°, 14.8 hours.
    const Result eq = Calc({"--csv", "solar", "daylength", "--lat", "0", "--day", "100"});
    ASSERT_EQ(eq.status, 0) << eq.err;
    EXPECT_EQ(CsvCell(ParseCsv(eq.out).at(0), "Daylight"), "12.00");
    // The date form must give day 172, and both the hand value and the model's day length.
    const Result june = Calc({"--csv", "solar", "daylength", "--lat", "40", "--date", "Jun 21"});
    ASSERT_EQ(june.status, 0) << june.err;
    const CsvTable t = ParseCsv(june.out).at(0);
    EXPECT_EQ(CsvCell(t, "Day of year"), "172");
    EXPECT_NEAR(std::stod(CsvCell(t, "Daylight")), 14.85, 0.05);
    EXPECT_EQ(CsvCell(t, "Daylight"), core::Format(solar::DayLength(40, 172), "0.00"));
    // Declination and equation of time are compared with the model on days spread over the year.
    for (int16_t n : {1, 80, 172, 266, 355}) {
        const Result d = Calc({"--csv", "solar", "declination", "--day", std::to_string(n)});
        EXPECT_EQ(CsvCell(ParseCsv(d.out).at(0), "Declination"), core::Format(solar::SolarDeclination(n), "0.00")) << n;
        const Result e = Calc({"--csv", "solar", "eot", "--day", std::to_string(n)});
        EXPECT_EQ(CsvCell(ParseCsv(e.out).at(0), "Equation of time"), core::Format(solar::EquationOfTime(n), "0.00")) << n;
    }
    // Jun 21 by date is day 172, whose declination is close to the solstice value of 23.45°.
    EXPECT_NEAR(std::stod(CsvCell(ParseCsv(Calc({"--csv", "solar", "declination", "--date", "Jun 21"}).out).at(0), "Declination")),
                23.45, 0.01);
    // At solar noon the sun stands due south at 90° - latitude + declination.  On day 80 the
    // declination is -0.52°, so at the equator it rises at 6 h at azimuth atan2(cos δ, -sin δ) =
    // 89.48°.  40 °N at 9 h on Jun 21: sin β = cos 40 cos 23.45 cos 45 + sin 40 sin 23.45 = 0.7527,
    // β = 48.83°, 80.2° east of south; at 15 h the mirror image.
    struct Case {
        const char* lat;
        const char* day;
        const char* hour;
        double altitude, azimuth;
    };
    // The first case is solar noon at 40 °N on day 172: 90 - 40 + 23.45 = 73.45°, azimuth 0;
    // positive azimuths lie east of south and negative ones west.
    const Case positions[] = {{"40", "172", "12", 73.45, 0}, {"0", "80", "6", 0, 89.48}, {"40", "172", "9", 48.83, 80.2},
                              {"40", "172", "15", 48.83, -80.2}};
    for (const Case& c : positions) {
        const Result p = Calc({"--csv", "solar", "position", "--lat", c.lat, "--day", c.day, "--hour", c.hour});
        ASSERT_EQ(p.status, 0) << p.err;
        const CsvTable t = ParseCsv(p.out).at(0);
        EXPECT_NEAR(std::stod(CsvCell(t, "Altitude")), c.altitude, 0.02) << c.lat << " " << c.hour;
        EXPECT_NEAR(std::stod(CsvCell(t, "Azimuth")), c.azimuth, 0.06) << c.lat << " " << c.hour;
    }
}

TEST_F(OtherCalc, SitesListsEveryWeatherSite) {
    // 61 rows are a header and 60 sites; site 1 is Albuquerque and site 4 is Boston, the number
    // the part-load test reads.
    const Result r = Calc({"--csv", "sites"});
    ASSERT_EQ(r.status, 0) << r.err;
    const CsvTable t = ParseCsv(r.out).at(0);
    ASSERT_EQ(t.size(), 61u);
    EXPECT_EQ(t[1][0], "1");
    EXPECT_EQ(t[1][1], "Albuquerque, NM");
    EXPECT_EQ(t[4][1], "Boston, MA");
}

// ---- forms, errors, repeatability -----------------------------------------------------------------

TEST(CalcForms, JsonOfEveryCommandFollowsTheSchema) {
    // Each command runs in both unit systems where it has them, so each JSON form is checked
    // against the schema.
    const std::vector<std::vector<std::string>> runs = {
        {"psych", "--tdb", "20", "--twb", "15"}, {"--si", "psych", "--tdb", "20", "--twb", "15"},
        {"refrigerant", "R12", "--t", "40", "--x", "0.5"}, {"--si", "refrigerant", "R12", "--table", "-20", "20", "5"},
        {"cycle", "R134a", "--te", "40", "--tc", "110"}, {"--si", "cycle", "R134a", "--te", "5", "--tc", "45"},
        {"partload", "pump", "--site", "Atlanta"}, {"--si", "partload", "absorption", "--site", "Atlanta"},
        {"econ", "lcc"}, {"econ", "lf", "--rate", "5", "--escalation", "3", "--years", "20"},
        {"solar", "eot", "--day", "45"}, {"sites"}, {"--si", "sites"}};
    for (const auto& args : runs) {
        std::vector<std::string> a{"--json"};
        a.insert(a.end(), args.begin(), args.end());
        const Result r = Calc(a);
        ASSERT_EQ(r.status, 0) << args[0] << " " << args[1] << ": " << r.err;
        ExpectValidJson(r.out);
        // Non-finite numbers would print as text such as nan or inf, so neither string may appear
        // anywhere in the output.
        EXPECT_EQ(r.out.find("nan"), std::string::npos);
        EXPECT_EQ(r.out.find("inf"), std::string::npos);
    }
}

TEST(CalcForms, OutputIsByteIdenticalBetweenRunsAndLocales) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--si", "psych", "--tdb", "25", "--rh", "50"}, {"--csv", "partload", "fan", "--site", "7"},
             {"--json", "cycle", "R22", "--te", "35", "--tc", "120"}, {"econ", "lcc", "--capital-cost", "1234.5"}}) {
        // The third run is under a German locale, whose decimal separator is a comma; its output
        // must still equal the others byte for byte.
        const Result a = Calc(args), b = Calc(args), c = Calc(args, {}, "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8");
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.out, c.out);
    }
}

TEST(CalcErrors, BadArgumentsExitWithStatusTwoAndNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case is a bad argument or an illegal combination and the part of the message that must
    // name it; for range errors the message also repeats the value given.
    const Case cases[] = {
        {{"nosuch"}, "unknown command 'nosuch'"},
        {{"psych", "--tdb", "25"}, "give exactly two of --tdb, --twb, --tdp, --rh, --w, --h"},
        {{"psych", "--tdb", "25", "--rh", "50", "--w", "0.01"}, "give exactly two"},
        {{"psych", "--tdb", "200", "--rh", "50"}, "--tdb must be between -76 and 158 °F (got 200)"},
        {{"--si", "psych", "--tdb", "25", "--rh", "120"}, "--rh must be between 0 and 100 percent (got 120)"},
        {{"--si", "psych", "--tdb", "25", "--rh", "abc"}, "--rh must be a number (got 'abc')"},
        {{"--si", "psych", "--tdb", "25", "--rh", "nan"}, "--rh must be a number (got 'nan')"},
        {{"--si", "psych", "--tdb", "20", "--twb", "25"}, "--twb must not exceed --tdb (20.0°C)"},
        {{"--si", "psych", "--tdb", "20", "--w", "0.05"}, "above saturation at --tdb (at most 0.0147 kg/kg)"},
        {{"--si", "psych", "--twb", "20", "--h", "50"}, "--twb and --h lie along nearly the same line"},
        {{"--si", "psych", "--tdp", "10", "--w", "0.005"}, "--tdp and --w both fix the humidity ratio"},
        {{"--si", "psych", "--tdb", "25", "--rh", "50", "--alt", "5000"}, "--alt must be between -300 and 3000 m (got 5000)"},
        {{"psych", "--tdb", "70", "--rh", "50", "--colour", "red"}, "unknown option --colour"},
        {{"psych", "--tdb"}, "--tdb needs a value"},
        {{"refrigerant", "R999", "--t", "0"}, "unknown refrigerant 'R999' (one of R11, "},
        {{"refrigerant"}, "refrigerant needs a refrigerant name (R11, "},
        {{"cycle", "R22", "R12", "--te", "40", "--tc", "100"}, "unexpected argument 'R12'"},
        {{"refrigerant", "R22", "--t", "0", "--x", "1.5"}, "--x must be between 0 and 1"},
        {{"refrigerant", "R22", "--x", "0.5"}, "refrigerant needs --t or --p"},
        {{"refrigerant", "R22", "--t", "0", "--x", "0.5", "--superheat", "5"}, "refrigerant needs --t or --p"},
        {{"refrigerant", "R22", "--table", "0", "40"}, "--table needs 3 values"},
        {{"--si", "refrigerant", "R22", "--table", "0", "40", "0"}, "--table STEP must be above 0"},
        {{"--si", "cycle", "R22", "--te", "2"}, "cycle needs --te (evaporating) and --tc"},
        {{"--si", "cycle", "R22", "--te", "30", "--tc", "50"}, "--te must be between -5 and 20 °C (got 30)"},
        {{"--si", "cycle", "R22", "--te", "2", "--tc", "50", "--power", "100"}, "--power must be between 0.746 and 59.99 kW (got 100)"},
        {{"--si", "cycle", "R22", "--te", "2", "--tc", "50", "--eta", "1.2"}, "--eta must be between 0.5 and 1 (got 1.2)"},
        {{"cycle", "R22", "--te", "40", "--tc", "100", "--superheat", "40"}, "--superheat must be between 0 and 36 °F (got 40)"},
        {{"partload", "heater", "--site", "1"}, "partload takes one of boiler, chiller, absorption, fan, pump (got 'heater')"},
        {{"partload", "boiler"}, "partload needs --site"},
        {{"partload", "boiler", "--site", "Nowhere"}, "--site 'Nowhere' names no site"},
        {{"partload", "boiler", "--site", "61"}, "--site must be a whole number between 1 and 60 (got 61)"},
        {{"partload", "boiler", "--site", "1", "--eff", "95"}, "--eff must be between 40 and 90 percent (got 95)"},
        {{"partload", "boiler", "--site", "1", "--vmax", "9000"}, "partload boiler does not take --vmax"},
        {{"econ", "pwf", "--rate", "10"}, "econ needs --years"},
        {{"econ", "pwf", "--rate", "10", "--years", "2.5"}, "--years must be a whole number between 1 and 100 (got 2.5)"},
        {{"econ", "pwf", "--rate", "-100", "--years", "2"}, "--rate must be between -50 and 100 percent (got -100)"},
        {{"econ", "npv"}, "econ takes one of pwf, crf, lf, lcc (got 'npv')"},
        {{"econ", "lcc", "--system-life", "0"}, "--system-life must be between 1 and 100 years (got 0)"},
        {{"econ", "pwf", "--rate", "5", "--years", "5", "--tax-rate", "30"}, "econ pwf does not take --tax-rate"},
        {{"solar", "declination", "--day", "366"}, "--day must be a whole number between 1 and 365 (got 366)"},
        {{"solar", "declination", "--date", "Feb 30"}, "--date day of Feb must be a whole number between 1 and 28"},
        {{"solar", "daylength", "--day", "1"}, "solar daylength needs --lat"},
        {{"solar", "daylength", "--day", "1", "--lat", "91"}, "--lat must be between -90 and 90 degrees"},
        {{"solar", "position", "--day", "1", "--lat", "45"}, "solar position needs --lat (degrees, north positive) and --hour"},
        {{"solar", "position", "--day", "1", "--lat", "45", "--hour", "25"}, "--hour must be between 0 and 24"},
        {{"solar", "eot", "--day", "1", "--hour", "10"}, "solar eot does not take --hour"},
        {{"loads"}, "loads needs one building file"},
        {{"loads", "a.json", "--method", "cfd"}, "--method must be cltd, tf or both (got 'cfd')"},
        {{"sites", "extra"}, "unexpected argument 'extra'"},
        {{"--csv", "--json", "sites"}, "--csv and --json exclude each other"},
    };
    for (const Case& c : cases) {
        const Result r = Calc(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Every bad argument exits with status 2, names the fault on standard error and writes
        // nothing to standard output.
        EXPECT_EQ(r.status, 2) << line << "-> " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << line << "-> " << r.err;
        // A global option or an unknown command comes first in two of these cases, and their
        // messages start with the bare program name; any other message starts with the program
        // name, the command and a colon.
        const std::string prefix = c.args[0].rfind("--", 0) == 0 || c.args[0] == "nosuch" ? "orvane-calc" : "orvane-calc " + c.args[0] + ": ";
        EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
        // Exactly one newline: the whole error is one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty()) << line;
    }
}

// Arguments that are well formed but describe a state beyond the data exit with 3, apart from the
// 2 of bad arguments.
TEST(CalcErrors, StatesBeyondTheTablesExitWithStatusThree) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--si", "refrigerant", "R22", "--t", "150", "--x", "0"}, "lies outside the tables of R22"},
        {{"--si", "refrigerant", "R22", "--p", "100000"}, "lies outside the tables of R22"},
        {{"--si", "refrigerant", "R22", "--t", "-10", "--p", "1000"}, "subcooled liquid"},
        {{"--si", "refrigerant", "R22", "--p", "500", "--superheat", "190"}, "lies outside the tables of R22"},
        {{"--si", "psych", "--rh", "1", "--w", "0.09"}, "outside the chart's dry bulbs"},
    };
    for (const Case& c : cases) {
        const Result r = Calc(c.args);
        EXPECT_EQ(r.status, 3) << c.args[1] << " " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CalcHelp, EveryCommandAnswersHelpAndTheProgramItsVersion) {
    // Each command's help goes to standard output with status 0, starts with the usage line and
    // names the command.
    for (const char* c : {"psych", "refrigerant", "cycle", "loads", "partload", "econ", "solar", "sites"}) {
        const Result r = Calc({c, "--help"});
        EXPECT_EQ(r.status, 0) << c;
        EXPECT_EQ(r.out.rfind(std::string("Usage: orvane-calc"), 0), 0u) << c;
        EXPECT_NE(r.out.find(std::string(" ") + c), std::string::npos) << c;
    }
    // The refrigerant help ends with the names of the database, as the shell completion reads them.
    const Result names = Calc({"refrigerant", "--help"});
    // The list must start with R11 and R12 right after a newline and the word Refrigerants.
    EXPECT_NE(names.out.find("\nRefrigerants: R11, R12, "), std::string::npos) << names.out;
    const Result v = Calc({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("orvane-calc ", 0), 0u);
    // No arguments at all is a usage error: status 2, with the usage text on standard error.
    const Result none = Calc({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("Usage: orvane-calc"), std::string::npos);
}

} // namespace
