/*
 * Turns a clsRefrigerant's stored tables into grid text and one-line look-up strings, in the units
 * selected by UseSIUnits. DisplayUnits captures the conversion factors and the enthalpy and
 * entropy offsets once per fill. Every shown number passes through a 32-bit float before it is
 * formatted. The refrigerant-data table reads from a cache of per-refrigerant facts keyed on the
 * database serial, so each refrigerant's tables are loaded again only when a different database is
 * opened. The look-up functions ask PropertyLookup for a state and turn each outcome either into
 * formatted properties or into a message naming the table's range.
 */
#include "refrig/ui/RefrigerantTables.h"

#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "refrig/PropertyLookup.h"
#include "refrig/clsRefrigerant.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace modTableCode {

namespace {

// Backs the one-argument fill overloads and throws std::logic_error when gRefrigerant is null.
const clsRefrigerant& Current() {
    if (!gRefrigerant) throw std::logic_error("no refrigerant is loaded");
    return *gRefrigerant;
}

using ui::Q;

// A unit label standing in a heading (not appended to a number): without its leading blank.
QString Heading(const std::string& units) { return Q(units).trimmed(); }

// Stored properties (SI, the program's own reference state) in the units now in force: a factor
// per property, and for enthalpy and entropy the refrigerant's offset to the reference state shown.
struct DisplayUnits {
    // Hoff and Soff depend on si, which is declared above them and is therefore initialised first;
    // moving their declarations above si would make this initialiser read si before it is set.
    explicit DisplayUnits(const clsRefrigerant& r)
        : Hoff(si ? r.HoffsetSI() : r.HoffsetUCSU()), Soff(si ? r.SoffsetSI() : r.SoffsetUCSU()) {}

    float Temperature(float t) const { return Tconv * t + Toff; }
    double Pressure(float p) const { return Pconv * p; }
    float Volume(float v) const { return Vconv * v; }
    // The offset is subtracted after scaling, so a stored enthalpy equal to Hoff / Hconv shows as
    // zero.
    float Enthalpy(float h) const { return Hconv * h - Hoff; }
    float Entropy(float s) const { return Sconv * s - Soff; }

    const clsRefUnits u{};
    // UseSIUnits is read once, at construction, so a DisplayUnits built before a unit switch keeps
    // the old units.
    const bool si = UseSIUnits != 0;
    const float Hoff, Soff;
    const float Tconv = u.Tconv(), Toff = u.Toff(), Vconv = u.Vconv(), Hconv = u.Hconv(), Sconv = u.Sconv();
    const double Pconv = u.Pconv();
};

// A displayed value: the product is held as a 32-bit float before it is formatted.
QString F(double value, const char* pattern) { return Q(core::Format(static_cast<float>(value), pattern)); }

} // namespace

void FillSaturatedTable(ui::Grid& grid) { FillSaturatedTable(grid, Current()); }

void FillSaturatedTable(ui::Grid& grid, const clsRefrigerant& r) {
    const DisplayUnits d(r);
    const clsRefUnits& u = d.u;

    // 62 rows are the two header rows plus saturation entries 1 to 60.
    grid.SetRows(62);
    grid.SetCols(10);
    grid.SetFixedRows(2);
    grid.SetFixedCols(0);
    grid.SetWordWrap(true);

    const QString volume = "volume, " + Heading(u.Vunits()), enthalpy = "enthalpy, " + Heading(u.Hunits()),
                  entropy = "entropy, " + Heading(u.Sunits());
    const QString header0[10] = {"Temperature", "Pressure", volume,  volume,  enthalpy,
                                 enthalpy,      enthalpy,   entropy, entropy, entropy};
    const QString header1[10] = {Heading(u.Tunits()), Heading(u.Punits()), "vf", "vg", "hf", "hfg", "hg", "sf", "sfg", "sg"};
    for (int c = 0; c < 10; ++c) {
        grid.SetTextMatrix(0, c, header0[c]);
        grid.SetTextMatrix(1, c, header1[c]);
    }

    // Entry k goes to row k + 1, so entry 1 lands in row 2 just under the headers and entry 60
    // lands in row 61.
    for (int k = 1; k <= 60; ++k) {
        const int row = k + 1;
        const float hf = r.Hf(k), hg = r.Hg(k), sf = r.Sf(k), sg = r.Sg(k);
        grid.SetTextMatrix(row, 0, F(d.Temperature(r.TSat(k)), "###0.0"));
        // SI pressures are shown as whole numbers; other units get two decimals.
        grid.SetTextMatrix(row, 1, F(d.Pressure(r.PSat(k)), d.si ? "#,##0" : "#,##0.00"));
        grid.SetTextMatrix(row, 2, F(d.Volume(r.Vf(k)), "0.000000"));
        grid.SetTextMatrix(row, 3, F(d.Volume(r.Vg(k)), "0.000000"));
        grid.SetTextMatrix(row, 4, F(d.Enthalpy(hf), "##0.00"));
        // hfg and sfg use the factor alone: the offset cancels in a difference, which gives the
        // same result as subtracting two offset-corrected values.
        grid.SetTextMatrix(row, 5, F((hg - hf) * d.Hconv, "##0.00"));
        grid.SetTextMatrix(row, 6, F(d.Enthalpy(hg), "##0.00"));
        grid.SetTextMatrix(row, 7, F(d.Entropy(sf), "0.0000"));
        grid.SetTextMatrix(row, 8, F((sg - sf) * d.Sconv, "0.0000"));
        grid.SetTextMatrix(row, 9, F(d.Entropy(sg), "0.0000"));
    }

    // The group headers of row 0 span their columns.
    grid.SetMergeCells(ui::flexMergeFree);
    // Merging row 0 joins the adjacent equal headings ("volume, ...", "enthalpy, ...", "entropy,
    // ...") into single cells.
    grid.SetMergeRow(0, true);

    grid.SetColWidth(0, 1200);
    for (int c = 1; c < 10; ++c) grid.SetColWidth(c, 1000);
    for (int c = 0; c < 10; ++c) grid.SetColAlignment(c, ui::flexAlignCenterCenter);
}

void FillSuperheatedTable(ui::Grid& grid) { FillSuperheatedTable(grid, Current()); }

void FillSuperheatedTable(ui::Grid& grid, const clsRefrigerant& r) {
    const DisplayUnits d(r);
    const clsRefUnits& u = d.u;

    // 163 rows are one header row plus three rows for each of 54 pressures; 43 columns are two
    // fixed columns plus 41 temperatures.
    grid.SetRows(163);
    grid.SetCols(43);
    grid.SetFixedCols(2);
    grid.SetFixedRows(1);
    grid.SetWordWrap(true);

    const QString punits = Q(u.Punits());
    const QString rowNames[3] = {"Volume (" + Heading(u.Vunits()) + ")", "Enthalpy (" + Heading(u.Hunits()) + ")",
                                 "Entropy (" + Heading(u.Sunits()) + ")"};
    for (int i = 1; i <= 54; ++i) {
        // The pressure unit is appended untrimmed, so its leading blank separates it from the
        // number.
        const QString pressure = F(d.Pressure(r.P(i)), d.si ? "0" : "0.00") + punits;
        for (int k = 0; k < 3; ++k) {
            // Pressure i fills rows 3i-2, 3i-1 and 3i; for example, i = 1 gives rows 1 to 3 and i
            // = 54 gives rows 160 to 162.
            grid.SetTextMatrix(3 * i - 2 + k, 0, pressure);
            grid.SetTextMatrix(3 * i - 2 + k, 1, rowNames[k]);
        }
    }
    const QString tunits = Q(u.Tunits());
    // Temperature j heads column j + 1, so j = 1 is column 2 and j = 41 is column 42.
    for (int j = 1; j <= 41; ++j) grid.SetTextMatrix(0, j + 1, F(d.Temperature(r.T(j)), "0") + tunits);

    // Each pressure spans its three rows.
    grid.SetMergeCells(ui::flexMergeFree);
    // Merging column 0 shows each pressure once across the three equal cells below it.
    grid.SetMergeCol(0, true);

    // Only the volume table decides whether a grid point is superheated vapour.
    const QString none = QStringLiteral("-");
    for (int i = 1; i <= 54; ++i) {
        for (int j = 1; j <= 41; ++j) {
            const int col = j + 1;
            // A negative stored volume marks a grid point without superheated vapour; all three
            // rows then show "-", whatever H and s hold there.
            if (r.V(i, j) >= 0) {
                grid.SetTextMatrix(3 * i - 2, col, F(d.Volume(r.V(i, j)), "0.000"));
                grid.SetTextMatrix(3 * i - 1, col, F(d.Enthalpy(r.H(i, j)), "###.0"));
                grid.SetTextMatrix(3 * i, col, F(d.Entropy(r.s(i, j)), "0.000"));
            } else {
                grid.SetTextMatrix(3 * i - 2, col, none);
                grid.SetTextMatrix(3 * i - 1, col, none);
                grid.SetTextMatrix(3 * i, col, none);
            }
        }
    }

    grid.SetColWidth(0, 1000);
    grid.SetColWidth(1, 1600);
    grid.SetColAlignment(0, ui::flexAlignCenterCenter);
    for (int c = 2; c < 43; ++c) grid.SetColAlignment(c, ui::flexAlignCenterCenter);
}

namespace {

// A row of the refrigerant-data table in stored units: the catalogue entry and the normal boiling
// point (°C; none where the saturation table does not reach one atmosphere).
struct RefrigerantFacts {
    RefrigerantInfo info;
    std::optional<float> normalBoilingPoint;
};

// Every refrigerant's facts, read once per database: the boiling point needs each refrigerant's
// whole tables, and a unit switch refills the table only to format the same facts again.  The
// database is read-only, so nothing read from it goes stale while it stays open.
const std::vector<RefrigerantFacts>& CatalogueFacts() {
    // The cache is reused only while its serial equals the open database's serial; any other
    // serial triggers a full re-read.
    static std::uint64_t readFrom = 0;
    static std::vector<RefrigerantFacts> facts;
    if (!gDatabase) throw std::logic_error("clsRefrigerant: the reference database is not open");
    if (readFrom == gDatabase->Serial()) return facts;
    constexpr float kAtmosphere = 101325.0f;  // Pa
    std::vector<RefrigerantFacts> read;
    for (RefrigerantInfo& info : RefrigerantCatalogue()) {
        clsRefrigerant r;
        r.GetRefrigerantData(info.name);
        // At one standard atmosphere, where the saturation table reaches it (carbon dioxide's
        // triple point lies above: it has no normal boiling point).
        std::optional<float> boiling;
        // A boiling point is computed only when one atmosphere lies between the first and last
        // saturation pressures; otherwise the optional stays empty and the table shows "none
        // (sublimes)".
        if (r.PSat(1) <= kAtmosphere && kAtmosphere <= r.PSat(clsRefrigerant::kSatEntries))
            boiling = r.SaturatedTemperature(kAtmosphere);
        read.push_back({std::move(info), boiling});
    }
    // The cache and its serial are replaced only after every refrigerant has been read, so if any
    // step throws, the previous facts and serial stay in place and the next call reads again.
    facts = std::move(read);
    readFrom = gDatabase->Serial();
    return facts;
}

} // namespace

void FillRefrigerantDataTable(ui::Grid& grid) {
    const clsRefUnits u;
    const std::vector<RefrigerantFacts>& catalogue = CatalogueFacts();
    const int rows = static_cast<int>(catalogue.size());
    // The row count is one header row, one row per refrigerant, and the sources row last.
    grid.SetRows(rows + 2);
    grid.SetCols(8);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetWordWrap(true);
    const QString header[8] = {"Refrigerant",
                               "Composition",
                               "Critical temperature, " + Heading(u.Tunits()),
                               "Critical pressure, " + Heading(u.Punits()),
                               "Normal boiling point, " + Heading(u.Tunits()),
                               "Safety group",
                               "GWP100",
                               "ODP"};
    for (int c = 0; c < 8; ++c) grid.SetTextMatrix(0, c, header[c]);

    for (int k = 0; k < rows; ++k) {
        const RefrigerantInfo& info = catalogue[k].info;
        const std::optional<float>& boiling = catalogue[k].normalBoilingPoint;
        const int row = k + 1;
        grid.SetTextMatrix(row, 0, Q(info.name));
        grid.SetTextMatrix(row, 1, Q(info.composition));
        grid.SetTextMatrix(row, 2, F(u.Tconv() * info.criticalTemperature + u.Toff(), "0.00"));
        grid.SetTextMatrix(row, 3, F(u.Pconv() * info.criticalPressure * 1000.0, "0.0"));
        // The boiling point is converted like the critical temperature; an empty optional shows as
        // text instead.
        grid.SetTextMatrix(row, 4, boiling ? F(u.Tconv() * *boiling + u.Toff(), "0.00") : QStringLiteral("none (sublimes)"));
        grid.SetTextMatrix(row, 5, Q(info.safetyGroup));
        grid.SetTextMatrix(row, 6, Q(GwpText(info)));
        grid.SetTextMatrix(row, 7, Q(OdpText(info)));
    }
    const QString sources = QStringLiteral(
        "Critical points and normal boiling points from the program's property tables (CoolProp 6.6.0 "
        "reference equations of state); safety group ASHRAE Standard 34; GWP100 IPCC AR5 (WG I, Table 8.A.1; blends "
        "mass-weighted); ODP Montreal Protocol annexes (blends mass-weighted).");
    // The fixed first column names the row; the sources span the others, on three lines.
    grid.SetTextMatrix(rows + 1, 0, QStringLiteral("Sources"));
    // The same sources text is written into columns 1 to 7 so that merging the row joins them into
    // a single cell.
    for (int c = 1; c < 8; ++c) grid.SetTextMatrix(rows + 1, c, sources);
    grid.SetMergeCells(ui::flexMergeFree);
    grid.SetMergeRow(rows + 1, true);
    // The sources row is made three default rows high so its wrapped text fits.
    grid.SetRowHeight(rows + 1, 3 * ui::Grid::kDefaultRowHeight);

    // Headings of two lines over columns as wide as their widest text.
    grid.SetRowHeight(0, 2 * ui::Grid::kDefaultRowHeight);
    grid.SetColWidth(0, 1100);
    grid.SetColWidth(1, 3000);
    for (int c = 2; c < 8; ++c) grid.SetColWidth(c, 1500);
    for (int c = 0; c < 8; ++c) grid.SetColAlignment(c, c == 1 ? ui::flexAlignLeftCenter : ui::flexAlignCenterCenter);
}

// ---- look-up line --------------------------------------------------------------------------------

namespace {

// Shown values of the look-up line, in the patterns of the saturated table.
struct LookupShown : DisplayUnits {
    using DisplayUnits::DisplayUnits;
    // The patterns match the saturated table's, with two differences: units are appended to each
    // value, and SI pressure gets one decimal here instead of none.
    std::string T(float t) const { return core::Format(Temperature(t), "###0.0") + u.Tunits(); }
    std::string P(float p) const {
        return core::Format(static_cast<float>(Pressure(p)), si ? "#,##0.0" : "#,##0.00") + u.Punits();
    }
    std::string V(float v) const { return core::Format(Volume(v), "0.000000"); }
    std::string H(float h) const { return core::Format(Enthalpy(h), "##0.00"); }
    // Like hfg in the table, differences use the factor only, because the offset cancels.
    std::string HDifference(float dh) const { return core::Format(static_cast<float>(dh * Hconv), "##0.00"); }
    std::string S(float s) const { return core::Format(Entropy(s), "0.0000"); }
    std::string SDifference(float ds) const { return core::Format(static_cast<float>(ds * Sconv), "0.0000"); }
};

// Reports the pressure range when the lookup was by pressure, and the temperature range otherwise.
std::string SaturationRange(const clsRefrigerant& r, const LookupShown& d, bool byPressure) {
    constexpr int kLast = clsRefrigerant::kSatEntries;
    return byPressure ? d.P(r.PSat(1)) + " to " + d.P(r.PSat(kLast)) : d.T(r.TSat(1)) + " to " + d.T(r.TSat(kLast));
}

} // namespace

std::string SaturatedLookupText(const clsRefrigerant& r, std::optional<float> t, std::optional<float> p) {
    const LookupShown d(r);
    // A given t takes precedence; without t the lookup is by p, using 0 when p is also absent.
    const refrig::SaturatedLookup s = t ? refrig::SaturatedAtTemperature(r, *t) : refrig::SaturatedAtPressure(r, p.value_or(0));
    // The out-of-range message names the same quantity that was looked up, along with the
    // saturation table's range for it.
    if (s.outcome != refrig::LookupOutcome::Found)
        return (t ? "The temperature " + d.T(*t) : "The pressure " + d.P(p.value_or(0))) +
               " lies outside the saturation table of " + r.Name() + " (" + SaturationRange(r, d, !t) + ").";
    // Each group shares one unit label at its end; for example, vf and vg are followed by a single
    // volume unit.
    return d.T(s.t) + ", " + d.P(s.p) + ":  vf " + d.V(s.vf) + ", vg " + d.V(s.vg) + d.u.Vunits() + ";  hf " + d.H(s.hf) +
           ", hfg " + d.HDifference(s.hg - s.hf) + ", hg " + d.H(s.hg) + d.u.Hunits() + ";  sf " + d.S(s.sf) + ", sfg " +
           d.SDifference(s.sg - s.sf) + ", sg " + d.S(s.sg) + d.u.Sunits();
}

std::string SuperheatedLookupText(const clsRefrigerant& r, float t, float p) {
    const LookupShown d(r);
    const refrig::SuperheatedLookup s = refrig::SuperheatedAt(r, t, p);
    const std::string state = d.T(t) + ", " + d.P(p);
    switch (s.outcome) {
    case refrig::LookupOutcome::Found: {
        // Superheat is a temperature difference, so it is scaled without the offset; for example,
        // t = 20 and tSat = 5 give 15 × Tconv, labelled " K" in SI.
        const std::string superheat = core::Format(static_cast<float>((t - s.tSat) * d.Tconv), "0.0") +
                                      (d.si ? " K" : " " + d.u.Tunits());
        // Above the last saturation pressure there is no saturation temperature to compare
        // against, so the superheat phrase is replaced.
        const bool aboveDome = p > r.PSat(clsRefrigerant::kSatEntries);
        return state + (aboveDome ? " (above the critical point)" : " (" + superheat + " of superheat)") + ":  v " + d.V(s.v) +
               d.u.Vunits() + ";  h " + d.H(s.h) + d.u.Hunits() + ";  s " + d.S(s.s) + d.u.Sunits();
    }
    case refrig::LookupOutcome::NotSuperheated:
        return state + " is not superheated vapour: " + r.Name() + " saturates at " + d.T(s.tSat) +
               " at that pressure (the saturated table gives its liquid and vapour).";
    // Every outcome other than Found and NotSuperheated is reported as outside the grid, with its
    // first and last temperatures and pressures.
    default:
        return state + " lies outside the superheat table of " + r.Name() + " (" + d.T(r.T(1)) + " to " +
               d.T(r.T(clsRefrigerant::kGridTemperatures)) + ", " + d.P(r.P(1)) + " to " +
               d.P(r.P(clsRefrigerant::kGridPressures)) + ").";
    }
}

std::pair<std::string, std::string> LookupBoxTexts(const clsRefrigerant& r, std::optional<float> t, std::optional<float> p) {
    const DisplayUnits d(r);
    // An absent value gives an empty string; present values use one decimal (two for non-SI
    // pressure) and no unit label.
    return {t ? core::Format(d.Temperature(*t), "0.0") : std::string(),
            p ? core::Format(static_cast<float>(d.Pressure(*p)), d.si ? "0.0" : "0.00") : std::string()};
}

} // namespace modTableCode
