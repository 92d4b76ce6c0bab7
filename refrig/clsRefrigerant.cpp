#include "refrig/clsRefrigerant.h"

#include "core/Database.h"
#include "core/Globals.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kKelvin = 273.15;

int CheckIndex(int i, int upper, const char* what) {
    if (i < 1 || i > upper)
        throw std::out_of_range(std::string("clsRefrigerant: ") + what + " index " + std::to_string(i) +
                                " outside 1.." + std::to_string(upper));
    return i;
}

// Linear interpolation (x - x0) / (x1 - x0) * (y1 - y0) + y0, evaluated in double and rounded to
// a 32-bit float once.
float Lerp(float x, float x0, float x1, float y0, float y1) {
    double f = (static_cast<double>(x) - x0) / (static_cast<double>(x1) - x0);
    return static_cast<float>(f * (static_cast<double>(y1) - y0) + y0);
}

} // namespace

namespace {

RefrigerantInfo InfoFrom(const core::Recordset& rs) {
    RefrigerantInfo i;
    i.index = static_cast<int16_t>(rs.Field("RefrigIndex").AsInt16());
    i.name = rs.Field("Name").AsString();
    i.composition = rs.Field("Chemical").AsString();
    i.criticalTemperature = rs.Field("TcritC").AsFloat();
    i.criticalPressure = rs.Field("PcritKPa").AsFloat();
    i.lowestTemperature = rs.Field("TtripleOrLowC").AsFloat();
    i.hOffsetSI = rs.Field("HoffsetSI").AsFloat();
    i.hOffsetUCSU = rs.Field("HoffsetUCSU").AsFloat();
    i.sOffsetSI = rs.Field("SoffsetSI").AsFloat();
    i.sOffsetUCSU = rs.Field("SoffsetUCSU").AsFloat();
    i.safetyGroup = rs.Field("SafetyGroup").AsString();
    i.gwp100 = rs.Field("GWP100").IsNull() ? std::string() : rs.Field("GWP100").AsString();
    i.hasOdp = !rs.Field("ODP").IsNull();
    i.odp = i.hasOdp ? rs.Field("ODP").AsFloat() : 0.0f;
    return i;
}

} // namespace

std::vector<RefrigerantInfo> RefrigerantCatalogue() {
    if (!gDatabase) throw std::logic_error("clsRefrigerant: the reference database is not open");
    return RefrigerantCatalogue(*gDatabase);
}

std::vector<RefrigerantInfo> RefrigerantCatalogue(const core::Database& db) {
    std::vector<RefrigerantInfo> out;
    core::Recordset rs = db.OpenRecordset("SELECT * FROM Refrigerants ORDER BY RefrigIndex");
    while (!rs.EOFReached()) {
        out.push_back(InfoFrom(rs));
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

std::string GwpText(const RefrigerantInfo& info) { return info.gwp100.empty() ? "not listed" : info.gwp100; }

std::string OdpText(const RefrigerantInfo& info) {
    if (!info.hasOdp) return "not listed";
    // The shortest form that reads back as the listed value (0.055, 1, 0.738), in any locale.
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << info.odp;
    return os.str();
}

std::string EnvironmentalSummary(const RefrigerantInfo& info) {
    const std::string dot = " \u00B7 ";
    return info.name + dot + info.safetyGroup + dot + "GWP " + GwpText(info) + dot + "ODP " + OdpText(info);
}

clsRefrigerant::clsRefrigerant() = default;

float clsRefrigerant::HoffsetSI() const { return info_.hOffsetSI; }
float clsRefrigerant::HoffsetUCSU() const { return info_.hOffsetUCSU; }
float clsRefrigerant::SoffsetSI() const { return info_.sOffsetSI; }
float clsRefrigerant::SoffsetUCSU() const { return info_.sOffsetUCSU; }

float clsRefrigerant::CriticalTemperature() const { return info_.criticalTemperature; }
float clsRefrigerant::CriticalPressure() const { return info_.criticalPressure * 1000.0f; }

float clsRefrigerant::SatValue(SatColumn c, int i) const {
    float v = tab_.sat[c][CheckIndex(i, kSatEntries, "saturation")];
    return c == kP ? v * 1000.0f : v;  // the table holds kPa
}

float clsRefrigerant::PSat(int i) const { return SatValue(kP, i); }
float clsRefrigerant::TSat(int i) const { return SatValue(kT, i); }
float clsRefrigerant::Vf(int i) const { return SatValue(kVf, i); }
float clsRefrigerant::Vg(int i) const { return SatValue(kVg, i); }
float clsRefrigerant::Hf(int i) const { return SatValue(kHf, i); }
float clsRefrigerant::Hg(int i) const { return SatValue(kHg, i); }
float clsRefrigerant::Sf(int i) const { return SatValue(kSf, i); }
float clsRefrigerant::Sg(int i) const { return SatValue(kSg, i); }

float clsRefrigerant::P(int i) const { return tab_.gridP[CheckIndex(i, kGridPressures, "grid pressure")] * 1000.0f; }
float clsRefrigerant::T(int j) const { return tab_.gridT[CheckIndex(j, kGridTemperatures, "grid temperature")]; }
float clsRefrigerant::V(int i, int j) const {
    return tab_.v[CheckIndex(i, kGridPressures, "grid pressure")][CheckIndex(j, kGridTemperatures, "grid temperature")];
}
float clsRefrigerant::H(int i, int j) const {
    return tab_.h[CheckIndex(i, kGridPressures, "grid pressure")][CheckIndex(j, kGridTemperatures, "grid temperature")];
}
float clsRefrigerant::s(int i, int j) const {
    return tab_.s[CheckIndex(i, kGridPressures, "grid pressure")][CheckIndex(j, kGridTemperatures, "grid temperature")];
}

void clsRefrigerant::GetRefrigerantData(const std::string& name) {
    if (!gDatabase) throw std::logic_error("clsRefrigerant: the reference database is not open");
    GetRefrigerantData(name, *gDatabase);
}

void clsRefrigerant::GetRefrigerantData(const std::string& name, const core::Database& db) {
    RefrigerantInfo info;
    {
        core::Recordset rs = db.OpenRecordset("SELECT * FROM Refrigerants WHERE Name = ?", {name});
        // Never fall back on the previous refrigerant's index: the caller would get the wrong
        // tables under the new name.
        if (rs.EOFReached()) throw UnknownRefrigerant("Unknown refrigerant \"" + name + "\"");
        info = InfoFrom(rs);
        rs.Close();
    }
    const int16_t index = info.index;

    // Load into a fresh set of tables so that a failing read leaves the current data intact.
    // Short tables make Field() throw rather than read past the end.
    Tables t;
    {
        core::Recordset rs = db.OpenRecordset("SELECT * FROM Sat WHERE RefrigIndex = ? ORDER BY PSat",
                                              {static_cast<int64_t>(index)});
        for (int k = 1; k <= kSatEntries; ++k) {
            for (int c = 0; c < kSatColumns; ++c) t.sat[c][k] = rs.Field(c + 1).AsFloat();
            rs.MoveNext();
        }
        rs.Close();
    }
    {
        // One column per refrigerant, in index order: 54 pressures (kPa), then 41 temperatures.
        core::Recordset rs = db.OpenRecordset("SELECT * FROM SupRange");
        const int column = index - 1;
        for (int k = 1; k <= kGridPressures + kGridTemperatures; ++k) {
            float v = rs.Field(column).AsFloat();
            if (k <= kGridPressures)
                t.gridP[k] = v;
            else
                t.gridT[k - kGridPressures] = v;
            rs.MoveNext();
        }
        rs.Close();
    }
    {
        // 162 rows: specific volume, entropy, enthalpy, each a block of 54 pressure rows.
        core::Recordset rs = db.OpenRecordset("SELECT * FROM Sup WHERE RefrigIndex = ?", {static_cast<int64_t>(index)});
        Tables::Grid* blocks[3] = {&t.v, &t.s, &t.h};
        for (int b = 0; b < 3; ++b) {
            for (int i = 1; i <= kGridPressures; ++i) {
                for (int j = 1; j <= kGridTemperatures; ++j) (*blocks[b])[i][j] = rs.Field(j).AsFloat();
                rs.MoveNext();
            }
        }
        rs.Close();
    }
    for (int i = 1; i <= kGridPressures; ++i) {
        int f = 0;
        for (int j = kGridTemperatures; j >= 1 && t.h[i][j] >= 0; --j) f = j;
        t.firstVapour[i] = f;
        t.saturated[i] = t.gridP[i] <= t.sat[kP][kSatEntries];
    }
    tab_ = t;
    name_ = name;
    index_ = index;
    info_ = info;
}

// Scan from entry 2 upward to the first entry whose argument exceeds x (at most entry 60), then
// interpolate in the interval below it.  An argument equal to an entry stops at the next one, with
// a fraction of zero; arguments beyond the ends extrapolate straight along the outermost interval.
//
// Inside the table each column follows the shape it has between two rows a few kelvin apart:
// ln p is straight in 1/T (Clausius-Clapeyron), so pressure and temperature map onto each other
// that way; the vapour volume is nearly inverse to pressure, so ln vg is straight in ln p; the
// liquid volume, enthalpies and entropies are straight in temperature.  Straight lines in p for
// all of them read the vapour volume up to 6 % high and the pressure at a temperature up to 3 %
// high between the coarse low-pressure rows of the heavy fluids.
float clsRefrigerant::SatInterpolate(SatColumn argColumn, SatColumn resultColumn, float x) const {
    int i = 1;
    do {
        ++i;
    } while (!(SatValue(argColumn, i) > x || i == kSatEntries));
    const float x0 = SatValue(argColumn, i - 1), x1 = SatValue(argColumn, i);
    const float y0 = SatValue(resultColumn, i - 1), y1 = SatValue(resultColumn, i);
    if (!(x >= x0 && x <= x1) || (argColumn != kP && argColumn != kT)) return Lerp(x, x0, x1, y0, y1);

    // Position in the interval as a temperature fraction, and as ln p.
    const double t0 = SatValue(kT, i - 1), t1 = SatValue(kT, i);
    const double lnP0 = std::log(static_cast<double>(SatValue(kP, i - 1))), lnP1 = std::log(static_cast<double>(SatValue(kP, i)));
    const double inv0 = 1.0 / (t0 + kKelvin), inv1 = 1.0 / (t1 + kKelvin);
    double fT, lnP;
    if (argColumn == kT) {
        fT = (x - t0) / (t1 - t0);
        lnP = lnP0 + (lnP1 - lnP0) * (1.0 / (x + kKelvin) - inv0) / (inv1 - inv0);
    } else {
        lnP = std::log(static_cast<double>(x));
        const double inv = inv0 + (inv1 - inv0) * (lnP - lnP0) / (lnP1 - lnP0);
        fT = (1.0 / inv - kKelvin - t0) / (t1 - t0);
    }
    switch (resultColumn) {
    case kP: return static_cast<float>(std::exp(lnP));
    case kT: return static_cast<float>(t0 + fT * (t1 - t0));
    case kVg: {
        const double f = (lnP - lnP0) / (lnP1 - lnP0);
        return static_cast<float>(std::exp(std::log(static_cast<double>(y0)) + f * (std::log(static_cast<double>(y1)) - std::log(static_cast<double>(y0)))));
    }
    default: return static_cast<float>(y0 + fT * (static_cast<double>(y1) - y0));
    }
}

float clsRefrigerant::SaturatedPressure(float t) const { return SatInterpolate(kT, kP, t); }
float clsRefrigerant::SaturatedTemperature(float p) const { return SatInterpolate(kP, kT, p); }
float clsRefrigerant::FluidEnthalpy(float p) const { return SatInterpolate(kP, kHf, p); }
float clsRefrigerant::VaporEnthalpy(float p) const { return SatInterpolate(kP, kHg, p); }
float clsRefrigerant::FluidEntropy(float p) const { return SatInterpolate(kP, kSf, p); }
float clsRefrigerant::VaporEntropy(float p) const { return SatInterpolate(kP, kSg, p); }
float clsRefrigerant::FluidVolume(float p) const { return SatInterpolate(kP, kVf, p); }
float clsRefrigerant::VaporVolume(float p) const { return SatInterpolate(kP, kVg, p); }

float clsRefrigerant::SuperheatInterpolate(const Tables::Grid& z, float t, float p, SatColumn satColumn) const {
    int i = 1;
    do {
        ++i;
    } while (!(P(i) > p || i == kGridPressures));
    const float fP = static_cast<float>((static_cast<double>(p) - P(i - 1)) / (static_cast<double>(P(i)) - P(i - 1)));

    int j = 1;
    do {
        ++j;
    } while (!(T(j) > t || j == kGridTemperatures));
    const float fT = static_cast<float>((static_cast<double>(t) - T(j - 1)) / (static_cast<double>(T(j)) - T(j - 1)));

    const float a = z[i - 1][j - 1], b = z[i - 1][j], c = z[i][j - 1], d = z[i][j];
    if (a < 0 || b < 0 || c < 0 || d < 0) {
        // The cell touches the saturation line: each isobar on its own, then across pressure.
        const auto across = [&](float tt, int jj) {
            const double A = AlongIsobar(z, i - 1, jj, tt, satColumn), B = AlongIsobar(z, i, jj, tt, satColumn);
            return A + (B - A) * fP;
        };
        const double value = across(t, j);
        // Between two grid isobars the saturation temperature is not linear in pressure, so the
        // blend above misses the saturated vapour at p itself by a few hundredths.  That miss is
        // added back at saturation and faded out linearly up to the first temperature where both
        // isobars are superheated (where the bilinear cells begin), keeping the surface continuous.
        const int f = std::max(tab_.firstVapour[i - 1], tab_.firstVapour[i]);
        if (f == 0 || !tab_.saturated[i] || !tab_.saturated[i - 1]) return static_cast<float>(value);
        const float ts = SatInterpolate(kP, kT, p), tEnd = T(f);
        if (!(t < tEnd) || !(tEnd > ts)) return static_cast<float>(value);
        int js = 1;
        do {
            ++js;
        } while (!(T(js) > ts || js == kGridTemperatures));
        const double miss = SatInterpolate(kP, satColumn, p) - across(ts, js);
        return static_cast<float>(value + miss * std::min(1.0, (static_cast<double>(tEnd) - t) / (static_cast<double>(tEnd) - ts)));
    }

    const float A = static_cast<float>(a + (static_cast<double>(c) - a) * fP);
    const float B = static_cast<float>(b + (static_cast<double>(d) - b) * fP);
    return static_cast<float>(A + (static_cast<double>(B) - A) * fT);
}

// The value on grid isobar i at temperature t, where (j - 1, j) is the temperature bracket of t.
// Between two superheated grid points it is their line; below the isobar's first superheated
// point it is the line from the saturated vapour at the isobar's pressure to that point.  An
// isobar above the saturation table's reach (near or above the critical pressure) has no
// saturated vapour to start from: its first two superheated points are extended instead.
float clsRefrigerant::AlongIsobar(const Tables::Grid& z, int i, int j, float t, SatColumn satColumn) const {
    const auto& row = z[i];
    if (row[j - 1] >= 0 && row[j] >= 0) return Lerp(t, T(j - 1), T(j), row[j - 1], row[j]);
    const int f = tab_.firstVapour[i];
    if (f == 0) return SatInterpolate(kP, satColumn, P(i));  // no vapour on this isobar at all
    if (tab_.saturated[i]) {
        const float ps = P(i);
        return Lerp(t, SatInterpolate(kP, kT, ps), T(f), SatInterpolate(kP, satColumn, ps), row[f]);
    }
    if (f == kGridTemperatures) return row[f];
    return Lerp(t, T(f), T(f + 1), row[f], row[f + 1]);
}

float clsRefrigerant::Gaseous_Enthalpy(float t, float p) const { return SuperheatInterpolate(tab_.h, t, p, kHg); }
float clsRefrigerant::Gaseous_Entropy(float t, float p) const { return SuperheatInterpolate(tab_.s, t, p, kSg); }
float clsRefrigerant::Gaseous_Volume(float t, float p) const { return SuperheatInterpolate(tab_.v, t, p, kVg); }
