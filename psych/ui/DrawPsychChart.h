// The psychrometric chart: dry bulb across, humidity ratio up, with the saturation curve, the
// dry-bulb and humidity-ratio grid, nine relative-humidity curves and nine enthalpy lines.
#pragma once

namespace ui { class DrawingSurface; }

namespace psychui {

// Draws from scratch on `plot` (its interior in twips) and puts the axis labels on `frame`, the
// surface that contains the plot.  Tmin, Tmax in °C, Wmax in kg/kg, altitude in m.
void DrawPsychChart(ui::DrawingSurface& plot, ui::DrawingSurface& frame, float Tmin, float Tmax, float Wmax,
                    float altitude);

} // namespace psychui
