// The pictures of the solar screens: the sun, the sun-angle and collector-angle pictures of the
// text-and-picture window, and the earth seen with its tilted axis and lit by the sun.
#pragma once
#include "ui/ViewerWindows.h"

#include <QImage>

#include <cstdint>

namespace ui {
class DrawingSurface;
}

namespace solarui {

// The sun: a jagged yellow rim of 72 segments about (x, y) at radius 0.035 x the surface's width
// plus a random 0..2/5 of that, over a yellow disc, with "SUN" in the middle.  The surface is in
// twips (vertices are rounded to whole twips).
void draw_sun(float x, float y, ui::DrawingSurface& surface);

// Solar zenith angle and solar azimuth of a mid-afternoon sun over a horizontal surface.
void DrawSunAnglesPicture(ui::DrawingSurface& surface);
// Incidence angle, tilt and azimuth of a tilted collector under a mid-morning sun.
void DrawCollectorAnglesPicture(ui::DrawingSurface& surface);

// The earth as a sphere of `pixels` x `pixels`: ocean, polar ice, the equator, tropics and polar
// circles, the polar axis, and night on the half turned away from the sun.  The picture plane has
// x to the right, y up and z towards the viewer; the axis leans `axisLean` degrees from the
// vertical towards -x (23.45 shows the true obliquity), and (sunX, sunY, sunZ) points from the
// earth to the sun.  Transparent outside the sphere.
QImage EarthPicture(int pixels, float axisLean, float sunX, float sunY, float sunZ);

// The viewer windows of the two angle pictures.
extern const ui::PictureViewer kSunAnglesViewer;
extern const ui::PictureViewer kCollectorAnglesViewer;

} // namespace solarui
