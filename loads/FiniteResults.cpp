/*
 * Runs the building's two hourly load calculations and then reads every hourly result array they
 * expose and the bin analysis. It stops at the first NaN or infinite value and returns a short
 * label that locates it. Both CalculateCLTD and CalculateTF run before any HourlyValues read.
 */
#include "loads/FiniteResults.h"

#include "loads/BinCalculation.h"
#include "loads/clsBuilding.h"

#include <cmath>

namespace loads {

std::string FirstNonFiniteResult(clsBuilding& b, clsWeatherSite& site) {
    b.CalculateCLTD();
    b.CalculateTF();
    for (int16_t graph : {1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14, 15, 16, 17})
        for (int16_t series = 1; series <= 6; ++series) {
            if ((graph == 2 || graph == 3) && series > 4) continue;
            const HourlyArray a = b.HourlyValues(graph, series);
            // Empty arrays are skipped, so a graph or series with no data never counts as
            // non-finite.
            if (a.IsEmpty()) continue;
            // A one-dimensional array reports one row, so the row loop runs once and reads by hour
            // alone.
            for (int row = 1; row <= a.Rows(); ++row)
                for (int hour = 1; hour <= 24; ++hour)
                    if (!std::isfinite(a.Dimensions() == 1 ? a(hour) : a(row, hour)))
                        return "graph " + std::to_string(graph) + " series " + std::to_string(series);
        }
    // The summary figures are checked before any row, so a fault that spreads into the sums is
    // reported as the summary.
    const BinResults r = CalculateBins(b, site);
    for (float x : {r.UA, r.Qint, r.Tbal, r.totalSpaceLoad, r.heatPumpHeat, r.heatPumpElectricity, r.supplementalHeat,
                    r.totalElectricity})
        if (!std::isfinite(x)) return "bin summary";
    for (int i = 0; i < r.rowCount; ++i)
        for (float x : {r.rows[i].load, r.rows[i].capacity, r.rows[i].runFraction, r.rows[i].heatPumpHeat,
                        r.rows[i].TotalElectricity()})
            if (!std::isfinite(x)) return "bin row " + std::to_string(i);
    return {};
}

} // namespace loads
