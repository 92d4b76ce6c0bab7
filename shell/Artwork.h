// The program's own vector artwork: the picture behind the splash screen and the About box, and
// the application icon.  Drawn with QPainter, so it is crisp at any size and pixel ratio.
#pragma once
#include <QIcon>
#include <QRectF>

class QPainter;

namespace shell {

enum class ArtworkTone {
    Light,  // white sky, dark text on top (splash)
    Dark,   // deep blue night, white text and separators on top (About box)
};

// Paints the picture stretched over `area`.
void PaintArtwork(QPainter& p, const QRectF& area, ArtworkTone tone);

// The program icon: a snowflake over a sun disc.
QIcon ProgramIcon();

// The icon's drawing into a square of `size` device units at the painter's origin (also used to
// write the installed icon files, PNG and SVG).
void PaintProgramIcon(QPainter& p, double size);

} // namespace shell
