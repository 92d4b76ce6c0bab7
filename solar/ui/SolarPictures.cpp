#include "solar/ui/SolarPictures.h"

#include "core/Val.h"
#include "solar/SolarGeometry.h"
#include "solar/ui/SolarRandom.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/ViewerWindows.h"

#include <QPainter>
#include <QPointF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace solarui {

namespace {

constexpr int32_t kGroundGreen = 0xC0FFC0;
constexpr int32_t kGroundTint = 0xE8FFE8;
constexpr int32_t kCompassBlue = 0xFF0000;
constexpr int32_t kRayYellow = 0x00FFFF;
constexpr int32_t kShadowMagenta = 0xFF00FF;
constexpr int32_t kCollectorGrey = 0x808080;
constexpr int32_t kCollectorPink = 0x8080FF;

QPointF Lerp(QPointF a, QPointF b, double t) { return a + (b - a) * t; }
QPointF Unit(QPointF v) {
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : v;
}

void Segment(ui::DrawingSurface& s, QPointF a, QPointF b, std::optional<int32_t> color = std::nullopt) {
    s.Line(static_cast<float>(a.x()), static_cast<float>(a.y()), static_cast<float>(b.x()), static_cast<float>(b.y()),
           color);
}

void Label(ui::DrawingSurface& s, QPointF at, const QString& text, int16_t code) {
    modPictureCode::PlaceText(s, static_cast<float>(at.x()), static_cast<float>(at.y()), text, code);
}

// An arc of radius r about `centre` from direction d1 to direction d2 (the shorter way round),
// with the labels l1 and l2 just outside its ends.
void AngleMark(ui::DrawingSurface& s, QPointF centre, QPointF d1, QPointF d2, double r, const QString& l1,
               const QString& l2) {
    const double a1 = std::atan2(d1.y(), d1.x());
    double a2 = std::atan2(d2.y(), d2.x());
    while (a2 - a1 > M_PI) a2 -= 2 * M_PI;
    while (a2 - a1 < -M_PI) a2 += 2 * M_PI;
    constexpr int kSteps = 16;
    s.SetDrawWidth(2);
    for (int k = 0; k < kSteps; ++k) {
        const double t0 = a1 + (a2 - a1) * k / kSteps, t1 = a1 + (a2 - a1) * (k + 1) / kSteps;
        Segment(s, centre + QPointF(std::cos(t0), std::sin(t0)) * r, centre + QPointF(std::cos(t1), std::sin(t1)) * r,
                ui::vbBlack);
    }
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbBlack);
    // Each label just outside the angle, beside the end of its arm and clear of the arm's line:
    // moved off the arm sideways (away from the other arm) by half its width and a margin.
    const double turn = a2 > a1 ? -1.0 : 1.0;
    auto place = [&](double a, const QString& text, double away) {
        const QPointF along(std::cos(a), std::sin(a));
        const QPointF aside(-along.y() * away, along.x() * away);
        const double half = std::max(s.TextWidth(text), s.TextHeight(text)) / 2 + 40;
        Label(s, centre + along * r + aside * half, text, 5);
    };
    place(a1, l1, turn);
    place(a2, l2, -turn);
}

// Ground plane, compass and their labels, shared by both pictures; returns the observer's point.
QPointF DrawGround(ui::DrawingSurface& s, double w, double h) {
    const std::array<QPointF, 4> plane = {QPointF(0.02 * w, 0.92 * h), QPointF(0.78 * w, 0.92 * h),
                                          QPointF(0.98 * w, 0.30 * h), QPointF(0.22 * w, 0.30 * h)};
    // A pale fill, one strip per pixel row (15 twips), then the thick outline.
    for (double y = 0.30 * h; y < 0.92 * h; y += 15) {
        const double t = (0.92 * h - y - 7.5) / (0.62 * h);
        const QPointF a = Lerp(plane[0], plane[3], t), b = Lerp(plane[1], plane[2], t);
        s.FilledBox(static_cast<float>(a.x()), static_cast<float>(y), static_cast<float>(b.x()), static_cast<float>(y + 15),
                    kGroundTint);
    }
    for (int16_t width : {4, 3}) {
        s.SetDrawWidth(width);
        for (int k = 0; k < 4; ++k) Segment(s, plane[k], plane[(k + 1) % 4], width == 4 ? 0x80C080 : kGroundGreen);
    }
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbBlack);
    Label(s, QPointF(0.92 * w, 0.43 * h), QStringLiteral("Surface of earth"), 8);

    const QPointF observer(0.49 * w, 0.59 * h);
    const QPointF north(0.75 * w, 0.2 * h), south(0.25 * w, 0.95 * h), east(0.95 * w, 0.59 * h), west(0.05 * w, 0.59 * h);
    s.SetDrawWidth(2);
    Segment(s, south, north, kCompassBlue);
    Segment(s, west, east, kCompassBlue);
    s.SetDrawWidth(1);
    s.SetForeColor(kCompassBlue);
    Label(s, north, QStringLiteral("N"), 6);
    Label(s, east, QStringLiteral("E"), 2);
    Label(s, south, QStringLiteral("S"), 7);
    Label(s, west, QStringLiteral("W"), 8);
    s.SetForeColor(ui::vbBlack);
    return observer;
}

void PrintLines(ui::DrawingSurface& s, const QStringList& lines) {
    s.SetForeColor(ui::vbBlack);
    s.SetCurrentX(0);
    s.SetCurrentY(0);
    for (const QString& line : lines) s.Print(line);
}

void BeginPicture(ui::DrawingSurface& s) {
    s.ScaleToTwips();
    s.Cls();
    s.SetFont(QStringLiteral("MS Sans Serif"), 8.25, false);
    s.SetDrawStyle(ui::vbSolid);
    s.SetDrawWidth(1);
}

} // namespace

void draw_sun(float x, float y, ui::DrawingSurface& surface) {
    const float a = 0.035f * surface.ScaleWidth();
    float b = solarui::Rnd() * a / 5 + a / 5;
    auto vertex = [&](int i) {
        const float angle = static_cast<float>(5 * i) / solar::kDegreesPerRadian;
        return QPointF(core::CInt(x + (a + b) * std::cos(angle)), core::CInt(y + (a + b) * std::sin(angle)));
    };
    // A yellow disc under the rim keeps the sun readable on white and black backgrounds alike.
    surface.SetFillStyle(ui::vbFSSolid);
    surface.SetFillColor(ui::vbYellow);
    surface.SetDrawWidth(1);
    surface.Circle(x, y, a, ui::vbYellow);
    surface.SetFillStyle(ui::vbFSTransparent);
    surface.SetDrawWidth(2);
    QPointF previous = vertex(0);
    for (int i = 1; i <= 72; ++i) {
        b += (a / 5 + solarui::Rnd() * a / 5) * (i % 2 == 0 ? -1.0f : 1.0f);
        b = std::clamp(b, 0.0f, 2 * a / 5);
        const QPointF next = vertex(i);
        Segment(surface, previous, next, ui::vbYellow);
        previous = next;
    }
    surface.SetDrawWidth(1);
    surface.SetForeColor(ui::vbBlack);
    modPictureCode::PlaceText(surface, x, y, QStringLiteral("SUN"), 5);
}

void DrawSunAnglesPicture(ui::DrawingSurface& s) {
    BeginPicture(s);
    const double w = s.ScaleWidth(), h = s.ScaleHeight();
    const QPointF observer = DrawGround(s, w, h);

    // Normal to the surface.
    const QPointF zenith(0.49 * w, 0.2 * h);
    Segment(s, observer, zenith, ui::vbBlack);
    Label(s, QPointF(0.49 * w, 0.19 * h), QStringLiteral("Normal to surface"), 6);

    // The sun, its ray to the observer and its projection on the ground.
    draw_sun(static_cast<float>(0.2 * w), static_cast<float>(0.2 * h), s);
    s.SetDrawWidth(3);
    Segment(s, QPointF(0.25 * w, 0.25 * h), observer, kRayYellow);
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbDot);
    const QPointF shadow(0.2 * w, 0.75 * h);
    Segment(s, observer, shadow, kShadowMagenta);
    Segment(s, shadow, QPointF(0.2 * w, 0.3 * h), kShadowMagenta);
    s.SetDrawStyle(ui::vbSolid);

    // Zenith angle between the normal and the ray; azimuth from south to the sun's projection.
    const double r = 0.12 * std::min(w, h);
    AngleMark(s, observer, zenith - observer, QPointF(0.25 * w, 0.25 * h) - observer, r, QStringLiteral("A"),
              QStringLiteral("B"));
    AngleMark(s, observer, Unit(QPointF(0.25 * w, 0.95 * h) - observer), shadow - observer, 1.6 * r,
              QStringLiteral("C"), QStringLiteral("D"));

    PrintLines(s, {QStringLiteral("In this picture the sun is shown in a mid-afternoon position."),
                   QStringLiteral("The zenith angle is given by angle A-B."),
                   QStringLiteral("The solar azimuth is given by angle C-D.")});
}

void DrawCollectorAnglesPicture(ui::DrawingSurface& s) {
    BeginPicture(s);
    const double w = s.ScaleWidth(), h = s.ScaleHeight();
    DrawGround(s, w, h);

    // The collector: its lower edge on the ground, its upper edge set back towards the north and
    // raised.  North on the ground runs up and to the right.
    const QPointF q1(0.30 * w, 0.74 * h), q2(0.56 * w, 0.70 * h);
    const QPointF back(0.065 * w, -0.0975 * h);   // along the ground towards the north
    const QPointF rise(0, -0.17 * h);             // straight up
    const QPointF foot = q2 + back;               // ground point under the upper right corner
    const QPointF q3 = foot + rise, q4 = q1 + back + rise;
    // End face (grey), then the absorber face (pink), each filled whole: hatched with lines they
    // would show light stripes and ragged edges wherever the lines fall between device pixels.
    s.FilledPolygon(std::array{q2, foot, q3}, kCollectorGrey);
    s.FilledPolygon(std::array{q1, q2, q3, q4}, kCollectorPink);
    s.SetDrawWidth(2);
    for (auto [a, b] : {std::pair{q1, q2}, std::pair{q2, q3}, std::pair{q3, q4}, std::pair{q4, q1}})
        Segment(s, a, b, ui::vbBlack);
    s.SetDrawWidth(1);

    // Normal to the absorber from its centre: up and towards the south (down-left on the ground).
    const QPointF centre = (q1 + q2 + q3 + q4) / 4;
    const QPointF normalEnd = centre + QPointF(-0.06 * w, -0.30 * h);
    Segment(s, centre, normalEnd, ui::vbBlack);
    s.SetForeColor(ui::vbBlack);
    const double th = s.TextHeight(QStringLiteral("A"));
    Label(s, normalEnd + QPointF(0, -2.2 * th), QStringLiteral("Normal to"), 4);
    Label(s, normalEnd + QPointF(0, -1.2 * th), QStringLiteral("collector"), 4);
    Label(s, normalEnd + QPointF(0, -0.2 * th), QStringLiteral("surface  "), 4);

    // Vertical through the centre for the tilt; the ground point under the centre for the azimuth.
    const QPointF ground = centre - rise / 2 - back / 2;
    s.SetDrawStyle(ui::vbDot);
    Segment(s, ground, centre + QPointF(0, -0.26 * h), ui::vbBlack);
    const QPointF southward = Unit(QPointF(-0.26 * w, 0.39 * h));
    const QPointF normalOnGround = Unit(QPointF(-0.07 * w, 0.06 * h));
    Segment(s, ground, ground + southward * 0.30 * std::min(w, h), kCompassBlue);
    Segment(s, ground, ground + normalOnGround * 0.30 * std::min(w, h), kShadowMagenta);
    s.SetDrawStyle(ui::vbSolid);

    // The sun in the east-south-east, its ray to the centre of the collector.
    const QPointF sun(0.86 * w, 0.2 * h);
    draw_sun(static_cast<float>(sun.x()), static_cast<float>(sun.y()), s);
    s.SetDrawWidth(3);
    Segment(s, sun + Unit(centre - sun) * (0.05 * w), centre, kRayYellow);
    s.SetDrawWidth(1);

    const double r = 0.09 * std::min(w, h);
    AngleMark(s, centre, normalEnd - centre, sun - centre, r, QStringLiteral("A"), QStringLiteral("B"));
    AngleMark(s, centre, QPointF(0, -1), normalEnd - centre, 2.2 * r, QStringLiteral("C"), QStringLiteral("D"));
    AngleMark(s, ground, southward, normalOnGround, 2.2 * r, QStringLiteral("E"), QStringLiteral("F"));

    PrintLines(s, {QStringLiteral("The sun is shown here in a mid-morning position."),
                   QStringLiteral("The collector azimuth is given by angle E-F."),
                   QStringLiteral("The collector tilt is given by angle C-D.  "),
                   QStringLiteral("The solar incidence angle is described by angle A-B.")});
}

QImage EarthPicture(int pixels, float axisLean, float sunX, float sunY, float sunZ) {
    QImage img(std::max(pixels, 2), std::max(pixels, 2), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double n = img.width();
    // Room round the sphere for the axis, which runs a little past the poles.
    const double radius = n / 2 / 1.14 - 0.5;
    const double c = n / 2;
    const double lean = axisLean / solar::kDegreesPerRadian;
    // Earth frame: the axis, and two directions in the equatorial plane.
    const double ax = -std::sin(lean), ay = std::cos(lean);
    const double ex = std::cos(lean), ey = std::sin(lean);
    const double sl = std::sqrt(double(sunX) * sunX + double(sunY) * sunY + double(sunZ) * sunZ);
    const double sx = sl > 0 ? sunX / sl : 1, sy = sl > 0 ? sunY / sl : 0, sz = sl > 0 ? sunZ / sl : 0;
    const bool fine = pixels >= 60;  // circles of latitude and meridians only where they can be seen
    // Latitudes are compared by their sines, a line of half-width w degrees at latitude L being
    // |sin(lat) - sin L| < w cos L (pi/180); meridians every 30 degrees are where sin(6 lon) = 0.
    constexpr double kRad = M_PI / 180;
    const double tilt = solar::kAxisTilt * kRad, polar = (90.0 - solar::kAxisTilt) * kRad;
    const double lineWidth = fine ? 90.0 / radius * kRad : 0;  // about one pixel of latitude
    const double equatorWidth = fine ? 1.2 * lineWidth : 4.0 * kRad;
    const double sinIce = std::sin(72 * kRad);
    const double sinTilt = std::sin(tilt), cosTilt = std::cos(tilt);
    const double sinPolar = std::sin(polar), cosPolar = std::cos(polar);
    auto nearCircle = [&](double sinLat, double s, double c) {
        return std::abs(std::abs(sinLat) - s) < lineWidth * c;
    };

    for (int py = 0; py < img.height(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        for (int px = 0; px < img.width(); ++px) {
            const double x = (px + 0.5 - c) / radius, y = (c - py - 0.5) / radius;
            const double rr = x * x + y * y;
            const double edge = (1.0 - std::sqrt(rr)) * radius + 0.5;  // coverage of the limb pixel
            if (edge <= 0) continue;
            const double z = std::sqrt(std::max(0.0, 1.0 - rr));
            const double sinLat = std::clamp(x * ax + y * ay, -1.0, 1.0);
            // Ocean, deeper towards the limb; polar ice.
            double r = 0.10, g = 0.35 + 0.15 * z, b = 0.70 + 0.25 * z;
            const bool ice = std::abs(sinLat) > sinIce;
            if (ice) r = g = b = 0.92;
            if (std::abs(sinLat) < equatorWidth) {
                r = 0.95, g = 0.85, b = 0.20;  // equator
            } else if (fine && (nearCircle(sinLat, sinTilt, cosTilt) || nearCircle(sinLat, sinPolar, cosPolar))) {
                r = 0.85, g = 0.95, b = 1.0;  // tropics and polar circles
            } else if (fine && !ice) {
                // Unit vector along the equatorial plane: (u, v) = (cos lon, sin lon) cos(lat).
                const double u = x * ex + y * ey, v = z;
                const double cl2 = u * u + v * v;
                if (cl2 > 1e-9) {
                    // Im((u + iv)^6) / |u + iv|^6 = sin(6 lon).
                    const double u2 = u * u, v2 = v * v;
                    const double im6 = 6 * u * v * (u2 * u2 - (10.0 / 3.0) * u2 * v2 + v2 * v2) / (cl2 * cl2 * cl2);
                    if (std::abs(im6) < 6 * lineWidth * 0.8 / std::sqrt(cl2))
                        r = r * 0.8 + 0.2 * 0.6, g = g * 0.8 + 0.2 * 0.8, b = b * 0.8 + 0.2;  // meridians
                }
            }
            // Day and night with a soft terminator.
            const double cosSun = x * sx + y * sy + z * sz;
            const double day = std::clamp((cosSun + 0.04) / 0.08, 0.0, 1.0);
            const double light = 0.16 + day * (0.55 + 0.45 * std::max(0.0, cosSun));
            const double alpha = std::min(1.0, edge);
            auto channel = [&](double v) { return static_cast<int>(std::clamp(v * light, 0.0, 1.0) * 255 * alpha + 0.5); };
            row[px] = qRgba(channel(r), channel(g), channel(b), static_cast<int>(alpha * 255 + 0.5));
        }
    }
    // The polar axis through the poles, a little beyond them.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 230, 230), std::max(1.0, n / 120)));
    const QPointF tip(ax * radius * 1.12, -ay * radius * 1.12);
    p.drawLine(QPointF(c, c) - tip, QPointF(c, c) + tip);
    return img;
}

const ui::PictureViewer kSunAnglesViewer{QStringLiteral("Solar zenith, altitude, and azimuth angles"), "Zenith",
                                          DrawSunAnglesPicture};
const ui::PictureViewer kCollectorAnglesViewer{QStringLiteral("Collector tilt, azimuth, and incidence angles"),
                                               "Tilt", DrawCollectorAnglesPicture};

} // namespace solarui
