// The pressure-enthalpy and temperature-entropy diagrams of the selected refrigerant
// (gRefrigerant), drawn on a plot surface (grid, dome, curve families, legend) inside a container
// surface (axis numbers and captions).  Both clear the two surfaces first and use their current
// fonts.  The plot works in twips.
#pragma once
#include "refrig/DiagramModel.h"

#include <cstdint>
#include <functional>

class QColor;
class QWidget;

namespace ui { class DrawingSurface; }

namespace modChartCode {

using refrig::EnglishPressureTick;
using refrig::SIPressureTick;

// Mode 3 draws the cycle states over the diagram (magenta, closed polygon, numbered corners);
// any other mode draws the diagram alone.  A failure inside the drawing (an interpolation between
// equal table neighbours, for instance) ends it: what was drawn so far stays and the result is
// false.  Nothing is thrown.
bool DrawPhDiagram(ui::DrawingSurface& plot, ui::DrawingSurface& container, int16_t mode,
                   const refrig::CycleStates* cycle = nullptr);
bool DrawTsDiagram(ui::DrawingSurface& plot, ui::DrawingSurface& container);

// The panes of a diagram window: a borderless box (axis numbers and captions) holding the
// bordered plot, whose background is `back`.
struct ChartPanes {
    ui::DrawingSurface* box;
    ui::DrawingSurface* plot;
};
ChartPanes MakeChartPanes(QWidget* parent, const QColor& back);

// One step of a window's resize: a failure is ignored so that the next step still runs.
void ResizeStep(const std::function<void()>& step);

} // namespace modChartCode
