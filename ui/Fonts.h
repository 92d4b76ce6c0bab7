// Font names as the drawing code writes them ("Times New Roman", "Arial", "MS Sans Serif") map
// to the metric-compatible Liberation families that ship with the program's platform.
#pragma once
#include <QFont>
#include <QString>

namespace ui {

// The family actually used for a requested font name; unknown names pass through unchanged.
QString SubstituteFontFamily(const QString& name);

// Point sizes snap to whole pixels at 96 dpi, as classic TrueType sizing does (8 -> 8.25,
// 11 -> 11.25); the font is sized in pixels so its metrics do not depend on the screen.
int PointsToPixelSize(double points);
double PixelSizeToPoints(int pixels);

// A font of the requested name (substituted), size and weight.
QFont MakeFont(const QString& name, double points, bool bold = false, bool italic = false,
               bool underline = false);

// The dialog font of the program's windows and grids ("MS Sans Serif" 8.25).
QFont DefaultFont();

} // namespace ui
