/*
 * Runs the bin-method heating analysis of a building. heatLossOf reads the envelope UA once and
 * pairs it with the infiltration inputs in a HeatLoss functor. balanceDifference solves that
 * functor for the indoor-outdoor difference where heat loss equals the internal gain. AnalyseBins
 * then fills one row per bin, from the balance-point bin down to the coldest bin with hours,
 * adding each row into the annual totals. CalculateBins must read the site's weather first, since
 * AnalyseBins only reads bin hours from it.
 */
#include "loads/BinCalculation.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "core/Val.h"
#include "loads/LoadFunctions.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "climate/clsWeatherSite.h"

#include <algorithm>
#include <cmath>

namespace loads {

namespace {
constexpr int kLowestAnalysedIndex = -2;   // bins colder than -10 °F are not analysed
// With the lowest index −2, start indices up to 22 give at most 25 rows, the size of
// BinResults::rows.
constexpr int kHighestStartIndex = 22;
} // namespace

std::optional<float> BinResults::AverageCOP() const {
    // No electricity means no COP, rather than a division by zero.
    if (totalElectricity == 0.0f) return std::nullopt;
    // MMBtu -> MWh.
    return static_cast<float>(totalSpaceLoad * core::units::kJoulesPerBtu / core::units::kSecondsPerHour /
                              totalElectricity);
}

namespace {
// Roof, walls and windows, Btu/hr·°F, each partial sum held as a 32-bit float.
float envelopeUA(const clsBuilding& b) {
    if (!gRoofTypes) throw DataError("The roof catalogue has not been created");
    // Catalogue U, looked up by roof entries 4 and 5, times roof entry 1.
    float ua = gRoofTypes->U(b.GetRoofData(4).AsInt16(), b.GetRoofData(5).AsInt16()) * b.GetRoofData(1).AsFloat();
    // For each of the four walls: entries 2 × 3 plus glass entries 6 × 7.
    for (int16_t w = 1; w <= 4; ++w)
        ua = ua + b.GetWallData(w, 2).AsFloat() * b.GetWallData(w, 3).AsFloat() +
             b.GetWallData(w, 6).AsFloat() * b.GetWallData(w, 7).AsFloat();
    return ua;
}

// UA as a function of the temperature difference, the envelope part read once.
struct HeatLoss {
    float envelope;
    InfiltrationInputs infiltration;
    float operator()(double dT) const {
        return static_cast<float>(envelope + InfiltrationConductance(infiltration, dT));
    }
};

HeatLoss heatLossOf(const clsBuilding& b) {
    const InfiltrationInputs in = BuildingInfiltration(b);
    if (in.method == 2) WindCoefficient(in.shieldingClass);   // an impossible class fails here
    return {envelopeUA(b), in};
}

double balanceDifference(const HeatLoss& ua, int method, double gain) {
    if (method != 2) {   // constant UA
        const float u = ua(0.0);
        // A building with zero UA gets a difference of 0 instead of a division by zero.
        return u != 0.0f ? gain / u : 0.0;
    }
    // UA(x)·x rises monotonically with x ≥ 0 and UA depends on |ΔT| only: bracket, then bisect.
    const double target = std::fabs(gain);
    // With no gain, or a non-finite gain, there is no balance point to find.
    if (target == 0.0 || !std::isfinite(target)) return 0.0;
    double lo = 0.0, hi = 1.0;
    // Doubling bracket, e.g. a constant UA of 100 and a target of 1000: hi goes 1, 2, 4, 8, 16,
    // where 1600 ≥ 1000, leaving lo = 8, hi = 16.
    while (static_cast<double>(ua(hi)) * hi < target) {
        if (hi > 1e12) return 0.0;   // no heat loss to balance the gain
        lo = hi;
        hi *= 2.0;
    }
    // Bisection stops at a relative width of 1e-9, or after 200 halvings.
    for (int i = 0; i < 200 && hi - lo > 1e-9 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (static_cast<double>(ua(mid)) * mid < target ? lo : hi) = mid;
    }
    // The sign of the gain is put back, so a negative gain gives a negative difference.
    return std::copysign(0.5 * (lo + hi), gain);
}
} // namespace

InfiltrationInputs BuildingInfiltration(const clsBuilding& b) {
    return {b.GetCirculationData(2).AsInt16(), b.GetCirculationData(3).AsFloat(), b.GetCirculationData(4).AsFloat(),
            b.GetCirculationData(5).AsFloat(),  b.GetCirculationData(6).AsInt16(), b.GetCirculationData(7).AsFloat()};
}

// Rebuilds the heat loss, with its catalogue lookup, on every call.
float BuildingUA(const clsBuilding& b, double dT) { return heatLossOf(b)(dT); }

double BalanceTemperatureDifference(const clsBuilding& b, double internalGain) {
    const HeatLoss ua = heatLossOf(b);
    return balanceDifference(ua, ua.infiltration.method, internalGain);
}

float MeanInternalGain(const clsBuilding& b) {
    const double people = b.GetLoadData(7).AsInt16() * static_cast<double>(SensibleGainOfActivity(b.GetLoadData(8).AsInt16())) *
                          b.GetLoadData(6).AsInt16();
    const double lights = WattsToBtuPerHour(b.GetLoadData(3).AsFloat()) * b.GetLoadData(2).AsInt16();
    const double equipment = WattsToBtuPerHour(b.GetLoadData(11).AsFloat()) * b.GetLoadData(10).AsInt16();
    // The products are per day, so dividing by 24 gives the mean, e.g. 4 occupants × 250 Btu/hr ×
    // 8 h alone gives 333 Btu/hr.
    return static_cast<float>((people + lights + equipment) / 24.0);
}

int16_t BinStartIndex(float balanceTemp) {
    // E.g. Tbal = 60 gives 12 − 1 = 11, the bin 55–60 °F, so the first bin ends at the balance
    // temperature; Tbal = −30 gives −7, clamped to −2.
    const int g = core::CLng(balanceTemp / 5.0 - 1.0);
    return static_cast<int16_t>(std::clamp(g, kLowestAnalysedIndex, kHighestStartIndex));
}

float CyclingFactor(float load, float capacity) {
    if (capacity == 0.0f) return 0.0f;
    // E.g. L = 20000, C = 40000: 1 − 0.25·0.5 = 0.875; a load above capacity would exceed 1 and is
    // clipped.
    const float f = static_cast<float>(1.0 - (1.0 - static_cast<double>(load) / capacity) * 0.25);
    return f > 1.0f ? 1.0f : f;
}

float RunFraction(float load, float capacity, float cyclingFactor) {
    const double adjusted = static_cast<double>(capacity) * cyclingFactor;
    if (capacity == 0.0f || adjusted == 0.0) return 0.0f;
    // Same example: 20000 / (40000·0.875) ≈ 0.571.
    const float r = static_cast<float>(load / adjusted);
    return r > 1.0f ? 1.0f : r;
}

BinResults CalculateBins(const clsBuilding& b, clsWeatherSite& site) {
    site.Read_Weather_Data_From_File(b.GetLocationData(1), true);
    return AnalyseBins(b, site);
}

BinResults AnalyseBins(const clsBuilding& b, const clsWeatherSite& site) {
    BinResults res;
    const HeatLoss ua = heatLossOf(b);
    res.Qint = MeanInternalGain(b);
    res.Tin = b.GetLocationData(3);
    res.UA = ua(balanceDifference(ua, ua.infiltration.method, res.Qint));
    // Without UA, Tbal stays Tin and every row's UA and load are 0.
    res.balanceDefined = res.UA != 0.0f;
    res.Tbal = res.balanceDefined ? static_cast<float>(res.Tin - static_cast<double>(res.Qint) / res.UA) : res.Tin;
    if (!std::isfinite(res.Tbal)) {   // an overflowing quotient of absurd inputs
        res.Tbal = res.Tin;
        res.balanceDefined = false;
    }

    const int g = BinStartIndex(res.Tbal);
    int k = g;
    // Scanning downward and overwriting leaves k at the coldest bin with hours, or at g when none
    // has any.
    for (int i = g; i >= kLowestAnalysedIndex; --i)
        if (site.Bin_Hours(static_cast<int16_t>(i)) > 0) k = i;
    res.startIndex = static_cast<int16_t>(g);
    res.lowestIndex = static_cast<int16_t>(k);

    // Rows g down to k, warmest first: g − k + 1 rows, at most 25.
    for (int m = g; m >= k; --m) {
        BinRow& row = res.rows[res.rowCount++];
        row.index = static_cast<int16_t>(m);
        row.binTemp = 5.0f * m + 2.5f;
        row.hours = site.Bin_Hours(static_cast<int16_t>(m));
        // UA of this bin; where it differs from the balance-point UA the difference adds its own
        // share (exactly 0 with a constant UA, so then L = (Tbal − Tbin)·UA as it stands).
        row.UA = res.balanceDefined ? ua(res.Tin - row.binTemp) : 0.0f;
        const float extra = row.UA == res.UA ? 0.0f : (row.UA - res.UA) * (res.Tin - row.binTemp);
        // Since Tbal·UA = Tin·UA − Qint, this sum equals row.UA·(Tin − Tbin) − Qint.
        row.load = (res.Tbal - row.binTemp) * res.UA + extra;
        // The heat pump does not run below 5 °F; above its table it keeps its last row.
        const int16_t hpRow = static_cast<int16_t>(std::min(m, 15));
        // For m ≤ 0 capacity is 0, so F and R are 0 and the whole load falls to supplemental heat.
        row.capacity = m >= 1 ? b.GetHPData(1, hpRow) : 0.0f;
        row.power = m >= 1 ? b.GetHPData(2, hpRow) : 0.0f;
        row.cyclingFactor = CyclingFactor(row.load, row.capacity);
        row.runFraction = RunFraction(row.load, row.capacity, row.cyclingFactor);
        row.heatPumpHeat = row.capacity * row.cyclingFactor * row.runFraction * row.hours;
        row.spaceLoad = row.hours * row.load;

        // Btu / 1e6 gives MMBtu; the kWh sums below divided by 1000 give MWh.
        res.heatPumpHeat += static_cast<float>(row.heatPumpHeat / 1e6);
        res.heatPumpElectricity += static_cast<float>(row.runFraction * static_cast<double>(row.power) * row.hours / 1000.0);
        res.totalSpaceLoad += static_cast<float>(row.spaceLoad / 1e6);
        // Supplemental heat is the load the heat pump did not meet, converted to electric kWh.
        res.supplementalHeat += static_cast<float>((row.spaceLoad - static_cast<double>(row.heatPumpHeat)) / kBtuPerKWh / 1000.0);
        res.totalElectricity += static_cast<float>(
            (row.runFraction * static_cast<double>(row.power) * row.hours +
             (row.spaceLoad - static_cast<double>(row.heatPumpHeat)) / kBtuPerKWh) / 1000.0);
    }
    return res;
}

} // namespace loads
