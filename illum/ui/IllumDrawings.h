// The pictures of the illumination example: the room sketch, the luminaire's candela
// distribution and the grey-scale map of the work-plane illuminance.
#pragma once
#include "illum/Illumination.h"
#include "ui/DrawingSurface.h"

#include <QString>

namespace illumui {

// A perspective sketch of the room with its width, length, ceiling height and work plane marked.
void DrawRoomSketch(ui::DrawingSurface& s);

// Polar plot of the luminaire's intensity (cd) per 10-degree zone, nadir down, on black; the scale
// value at the top left.
void DrawCandelaDistribution(ui::DrawingSurface& s, const illum::Luminaire& lum);

// The work-plane map in grey (white = the brightest point), a grey scale with six labelled values
// (`unitFactor` x fc, formatted with `pattern` and followed by `unit`) and the luminaires as
// magenta squares.  Drawn in twips, 45 twips per foot about (1600, 1300).
void draw_dot_matrix(ui::DrawingSurface& s, const illum::IlluminationModel& m, float unitFactor,
                     const char* pattern, const QString& unit);

} // namespace illumui
