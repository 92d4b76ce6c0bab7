/*
 * Draws the example's three pictures on a DrawingSurface, each routine clearing the surface first
 * and redrawing everything from its inputs. The room sketch is fixed art, the candela plot reads
 * only a Luminaire's zonal intensities, and the work-plane map reads the model's point map, its
 * extent and the luminaire positions. The map must be drawn after the model has been recalculated,
 * because it reads the grid, MaxIlluminance and the positions as they stand.
 */
#include "illum/ui/IllumDrawings.h"

#include "core/Format.h"
#include "core/Val.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"

#include <algorithm>
#include <cmath>

namespace illumui {

namespace {

// Dividing an angle in degrees by this gives radians for std::cos and std::sin.
constexpr double kDegreesPerRadian = 57.3;

// Work-plane map geometry, twips.
constexpr float kFeet = 45.0f;
// Map origin: grid point (0, 0), the room centre, lands here, and each foot moves 45 twips.
constexpr float kCentreX = 1600.0f, kCentreY = 1300.0f;
// The grey-scale bar: 256 bands of 8 twips each, so it runs from 300 down to 2348 twips.
constexpr float kScaleLeft = 4000.0f, kScaleRight = 4100.0f, kScaleTop = 300.0f, kScaleStep = 8.0f;
constexpr float kLabelX = 4150.0f;
constexpr float kMarkerHalf = 40.0f;

// Maps a 0..1 share of the brightest value to a grey level, rounded half to even and clamped to
// 0..255; for example 0.5 gives 127.5, which rounds to 128.
int Grey(double fraction) {
    return std::clamp(static_cast<int>(core::RoundHalfEven(fraction * 255.0)), 0, 255);
}

} // namespace

void DrawRoomSketch(ui::DrawingSurface& s) {
    s.Cls();
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbSolid);
    s.SetFont(QStringLiteral("Arial"), 8, false);
    // Front face, back face offset up and to the right, the floor and the work plane.
    constexpr float x0 = 750, x1 = 2000, yFloor = 2650, yCeiling = 1100;
    // The back face is offset right and, because dy is negative, upward, which gives the oblique
    // view.
    constexpr float dx = 550, dy = -480;
    constexpr float yWork = 2250;   // work plane on the front face
    const int32_t edge = 0x404040;
    s.SetFillStyle(ui::vbFSSolid);
    // Floor in light grey, then the walls' edges.
    s.Line(x0, yFloor, x1, yFloor, edge);
    s.Line(x1, yFloor, x1 + dx, yFloor + dy, edge);
    s.SetDrawStyle(ui::vbDash);
    // Dashed lines are the edges hidden behind the front face: the back-left floor edge, the back
    // floor edge and the back-left vertical edge.
    s.Line(x0, yFloor, x0 + dx, yFloor + dy, 0x909090);
    s.Line(x0 + dx, yFloor + dy, x1 + dx, yFloor + dy, 0x909090);
    s.Line(x0 + dx, yFloor + dy, x0 + dx, yCeiling + dy, 0x909090);
    s.SetDrawStyle(ui::vbSolid);
    s.Line(x0, yCeiling, x1, yCeiling, edge);
    s.Line(x0, yCeiling, x0 + dx, yCeiling + dy, edge);
    s.Line(x0 + dx, yCeiling + dy, x1 + dx, yCeiling + dy, edge);
    s.Line(x1, yCeiling, x1 + dx, yCeiling + dy, edge);
    s.Line(x0, yCeiling, x0, yFloor, edge);
    s.Line(x1, yCeiling, x1, yFloor, edge);
    s.Line(x1 + dx, yCeiling + dy, x1 + dx, yFloor + dy, edge);
    // Work plane, dotted, in blue.
    s.SetDrawStyle(ui::vbDot);
    const int32_t blue = 0xC06000;
    // The work plane is drawn as a closed loop: one Line, then three LineTo calls back to the
    // starting corner.
    s.Line(x0, yWork, x1, yWork, blue);
    s.LineTo(x1 + dx, yWork + dy, blue);
    s.LineTo(x0 + dx, yWork + dy, blue);
    s.LineTo(x0, yWork, blue);
    s.SetDrawStyle(ui::vbSolid);
    // A row of luminaires hanging 1 ft below the ceiling.
    for (int i = 0; i < 4; ++i) {
        // Four luminaires sit midway in depth, half the face offset, each with a 100-twip hanger
        // above a 35-twip-deep body.
        const float cx = x0 + 200 + i * 290 + dx / 2, cy = yCeiling + 160 + dy / 2;
        s.Line(cx, cy - 100, cx, cy, 0x808080);
        s.FilledBox(cx - 110, cy, cx + 110, cy + 35, 0x00C0FF);
    }
    // Dimension marks.
    s.SetForeColor(ui::vbBlack);
    const int32_t dim = 0x0000A0;
    auto arrowHeads = [&](float ax, float ay, float bx, float by) {
        // The unit vector (ux, uy) runs from A to B. Each head is two strokes 70 twips along the
        // shaft and 35 to either side, and sx = -1 mirrors them at B so that both heads point
        // outward.
        const float len = std::hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
        for (auto [px, py, sx] : {std::tuple{ax, ay, 1.0f}, std::tuple{bx, by, -1.0f}}) {
            s.Line(px, py, px + sx * (70 * ux - 35 * uy), py + sx * (70 * uy + 35 * ux), dim);
            s.Line(px, py, px + sx * (70 * ux + 35 * uy), py + sx * (70 * uy - 35 * ux), dim);
        }
        s.Line(ax, ay, bx, by, dim);
    };
    arrowHeads(x0, yFloor + 120, x1, yFloor + 120);
    s.SetForeColor(dim);
    modPictureCode::PlaceText(s, (x0 + x1) / 2, yFloor + 150, QStringLiteral("width"), 4);
    arrowHeads(x1 + 120, yFloor + 40, x1 + dx + 120, yFloor + dy + 40);
    s.SetForeColor(dim);
    modPictureCode::PlaceText(s, x1 + dx / 2 + 200, yFloor + dy / 2 + 60, QStringLiteral("length"), 1);
    arrowHeads(x0 - 120, yCeiling, x0 - 120, yFloor);
    s.SetForeColor(dim);
    modPictureCode::PlaceText(s, x0 - 150, (yCeiling + yFloor) / 2 - 300, QStringLiteral("ceiling"), 8);
    modPictureCode::PlaceText(s, x0 - 150, (yCeiling + yFloor) / 2 - 120, QStringLiteral("height"), 8);
    arrowHeads(x1 + dx + 120, yWork + dy, x1 + dx + 120, yFloor + dy);
    s.SetForeColor(dim);
    modPictureCode::PlaceText(s, x1 + dx + 180, (yWork + yFloor) / 2 + dy - 110, QStringLiteral("work plane"), 2);
    modPictureCode::PlaceText(s, x1 + dx + 180, (yWork + yFloor) / 2 + dy + 80, QStringLiteral("height"), 2);
    s.SetForeColor(blue);
    modPictureCode::PlaceText(s, (x0 + x1) / 2 + dx / 2, yWork + dy / 2, QStringLiteral("work plane"), 5);
}

void DrawCandelaDistribution(ui::DrawingSurface& s, const illum::Luminaire& lum) {
    float largest = 0;
    // The largest intensity over all 18 zones, upward ones included, sets the plot scale.
    for (int z = 1; z <= illum::kZones; ++z) largest = std::max(largest, lum.Candela(z));
    const float scale = illum::DistributionPlotScale(largest);

    s.SetBackColor(ui::vbBlack);
    s.Cls();
    const float width = s.ScaleWidth(), height = s.ScaleHeight();
    const float cx = width / 2 - 40, cy = height / 2 - 40;
    // One scale unit of intensity reaches half the surface's width and height from the centre, so
    // the scale value lies on the outermost ring.
    const float kx = (width / 2) / scale, ky = (height / 2) / scale;

    s.SetDrawStyle(ui::vbSolid);
    s.SetDrawWidth(3);
    for (int i = 2; i <= illum::kZones; ++i) {
        // Screen y grows downward, so 90 degrees points straight down. Zone i - 1 is drawn at 10i
        // + 75 degrees and zone i at 10i + 85, which is 90 plus each zone's mid angle from the
        // nadir. For i = 2, zone 1 is at 95 degrees (5 from down) and zone 2 at 105 degrees.
        const double a = (10.0 * i + 75.0) / kDegreesPerRadian, b = (10.0 * i + 85.0) / kDegreesPerRadian;
        const float r1 = lum.Candela(i - 1), r2 = lum.Candela(i);
        const float ax = static_cast<float>(std::cos(a) * r1 * kx), ay = static_cast<float>(std::sin(a) * r1 * ky);
        const float bx = static_cast<float>(std::cos(b) * r2 * kx), by = static_cast<float>(std::sin(b) * r2 * ky);
        s.Line(cx + ax, cy + ay, cx + bx, cy + by, ui::vbWhite);
        // Mirrors each segment about the vertical axis by negating x, giving both halves of a
        // symmetric distribution from 17 segments per side.
        s.Line(cx - ax, cy + ay, cx - bx, cy + by, ui::vbWhite);
    }
    // The trace's points for the clipboard: zone z is drawn at its middle, 10 z - 5 degrees from
    // straight down.
    ui::SeriesTable table({QStringLiteral("Angle from nadir, \u00B0"), QStringLiteral("Intensity, cd")});
    // One row per zone at its mid angle; zone 18, for instance, is at 175 degrees from the nadir.
    for (int z = 1; z <= illum::kZones; ++z) table.Row({10.0 * z - 5, lum.Candela(z)});
    s.SetChartData(table.Text());
    ui::chart::AxisTitles(s, QRectF(0, 0, width, height), QStringLiteral("Angle from nadir (\u00B0)"),
                          QStringLiteral("Luminous intensity (cd)"));
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbDot);
    s.SetFillStyle(ui::vbFSTransparent);
    // Five dotted rings at 0, 1/8 ... 4/8 of the width, that is at quarter steps of the scale
    // value.
    for (int j = 0; j <= 4; ++j) s.Circle(cx, cy, j * width / 8, ui::vbGreen);
    s.SetDrawStyle(ui::vbSolid);

    s.SetFont(QStringLiteral("Arial"), 8, false);
    s.SetForeColor(ui::vbGreen);
    s.SetCurrentX(0);
    s.SetCurrentY(0);
    s.Print(QString::fromStdString(core::Format(scale, "0")));
    s.Print(QStringLiteral("cd"));

    s.Line(cx, 0, cx, height, ui::vbYellow);
    s.Line(0, cy, width, cy, ui::vbYellow);
    s.SetForeColor(ui::vbYellow);
    s.SetCurrentX(cx);
    s.SetCurrentY(0);
    s.Print(QStringLiteral(" 180°"));
    s.SetCurrentX(cx);
    s.SetCurrentY(height - s.TextHeight(QStringLiteral("0")) - 50);
    s.Print(QStringLiteral(" 0°"));
}

void draw_dot_matrix(ui::DrawingSurface& s, const illum::IlluminationModel& m, float unitFactor, const char* pattern,
                     const QString& unit) {
    s.Cls();
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbSolid);
    const float emax = m.MaxIlluminance();
    const int hx = m.HalfWidthPoints(), hy = m.HalfLengthPoints();
    for (int x = -hx; x <= hx; ++x)
        for (int y = -hy; y <= hy; ++y) {
            // Each point's grey is its share of the quadrant maximum. A zero maximum (an unlit
            // map) paints every cell black instead of dividing by zero.
            const int g = emax > 0 ? Grey(m.E(x, y) / emax) : 0;
            // Each grid point fills a 45-twip cell centred on its position, so neighbouring cells
            // touch; positive y is drawn downward.
            s.FilledBox(kCentreX + kFeet * (x - 0.5f), kCentreY + kFeet * (y - 0.5f), kCentreX + kFeet * (x + 0.5f),
                        kCentreY + kFeet * (y + 0.5f), ui::RGB(g, g, g));
        }
    // Band i has grey i, so the bar runs from black at the top to white at the bottom.
    for (int i = 0; i <= 255; ++i)
        s.FilledBox(kScaleLeft, kScaleTop + kScaleStep * i, kScaleRight, kScaleTop + kScaleStep * (i + 1), ui::RGB(i, i, i));
    s.SetFont(QStringLiteral("Arial"), 8, false);
    s.SetForeColor(ui::vbBlack);
    for (int j = 0; j <= 5; ++j) {
        // Label j sits at j/5 of the bar's height and shows j/5 of the maximum in the caller's
        // unit, so 0 is next to black and the maximum next to white.
        const QString text = QString::fromStdString(core::Format(j * emax / 5 * unitFactor, pattern)) + unit;
        modPictureCode::PlaceText(s, kLabelX, kScaleTop + kScaleStep * 255 * j / 5, text, 2);
    }
    s.SetFillStyle(ui::vbFSTransparent);
    for (int i = 0; i < m.N; ++i) {
        // Luminaire positions go through the same feet-to-twips mapping as the grid, rounded half
        // to even to whole twips, and each is marked by an 80-twip square.
        const float X = static_cast<float>(core::RoundHalfEven(kFeet * m.X[i] + kCentreX));
        const float Y = static_cast<float>(core::RoundHalfEven(kFeet * m.Y[i] + kCentreY));
        s.Box(X - kMarkerHalf, Y - kMarkerHalf, X + kMarkerHalf, Y + kMarkerHalf, ui::vbMagenta);
    }
}

} // namespace illumui
