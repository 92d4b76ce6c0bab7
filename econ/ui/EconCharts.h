// The factor table and the three charts of the economics viewer windows: present worth and
// capital recovery factors against the discount rate for seven lifetimes, and levelizing factors
// against the discount rate for seven escalation rates at one lifetime.
//
// Charts are drawn on a plot surface (`picChart`) inside its container (`picBox`); horizontal
// positions in the plot are in twips (its width spans discount rates -5 % to 25 %), vertical ones
// in the plot's own scale.
#pragma once
#include "ui/ViewerWindows.h"

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

namespace econui {

// Lifetimes of the seven curves of the present worth and capital recovery charts; curve n =
// index + 1.  Their colours and markers, shared with the levelizing chart, are
// ui::chart::kEconomicsCurves.
inline constexpr std::array<int, 7> kCurveLifetimes = {3, 5, 10, 15, 20, 30, 50};
// Escalation rate of levelizing curve n (1..7): (n - 4) / 100.
float CurveEscalationRate(int n);

// Fills the grid with present worth factors (kind 0) or capital recovery factors (kind 1).
void FillFactorTable(ui::Grid& grid, int16_t kind);

// A white box the size of the text centred on (x, y), then the text placed by the position code of
// PlaceText in the surface's current colour.
void PlaceTextOnWhiteBox(ui::DrawingSurface& surface, float x, float y, const QString& text, int16_t code);

// The title and the vertical grid lines with their rate labels (-5% .. 25%) of every chart.
void DrawDiscountRateAxis(ui::DrawingSurface& plot, ui::DrawingSurface& container, const QString& title);

void DrawPresentWorthChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
void DrawCapitalRecoveryChart(ui::DrawingSurface& plot, ui::DrawingSurface& container);
// Levelizing factors for a system lifetime of `lifetime` years.
void DrawLevelizingChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, float lifetime);

// Where the levelizing chart puts the escalation label of each curve (curve n = index + 1), in
// the plot's scale: beside its own curve, crossed by no curve and clear of the other labels.
struct ChartLabel {
    QString text;
    QRectF box;
};
std::vector<ChartLabel> LevelizingLabels(const ui::DrawingSurface& plot, float lifetime);
// The levelizing chart's vertical position of a factor (0 at the top for 1.7, 1 at the bottom
// for 0.7) and horizontal position of a discount rate, in the plot's scale.
float LevelizingY(float factor);
float RateX(const ui::DrawingSurface& plot, float rate);

// The viewer windows of the economics commands: the two factor tables with their graphs, and the
// levelizing chart with its lifetime buttons (1 to 100 years, 20 at first, Shift steps 5).
extern const ui::TableChartViewer kPresentWorthFactorViewer;
extern const ui::TableChartViewer kCapitalRecoveryFactorViewer;
extern const ui::ChartViewer kLevelizedCostsViewer;

} // namespace econui
