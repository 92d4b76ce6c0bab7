/*
 * Paints the program's vector artwork in a fixed 100 x 130 design space, which PaintArtwork maps
 * onto any target rectangle by translating and scaling the painter, so every helper works in
 * design units. paletteFor picks one of two colour sets by tone. The light picture stacks sky,
 * sun, chart curves, ground, building, cycle loop and snowflake, each drawn over the one before.
 * The dark picture draws faint curves and flakes at reduced opacity over a skyline.
 * PaintProgramIcon draws a 32-unit icon scaled to any size, ProgramIcon renders it into pixmaps of
 * several sizes, and both painting entry points save and restore the painter so callers see no
 * change.
 */
#include "shell/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>

namespace shell {
namespace {

// Width and height are scaled independently, so a target whose aspect differs from 100:130
// distorts the picture rather than cropping it.
constexpr double kDesignW = 100.0;  // the picture is designed on a 100 x 130 canvas and stretched
constexpr double kDesignH = 130.0;

// Eleven colours, filled positionally by the brace lists in paletteFor, so the field order here
// must match the order of the colours there.
struct Palette {
    QColor skyTop, skyBottom, curve, curveFaint, building, buildingEdge, window, sun, sunGlow, ground, flake;
};

// Any tone other than Light falls through to the dark set.
Palette paletteFor(ArtworkTone tone) {
    if (tone == ArtworkTone::Light)
        return {QColor(0xff, 0xff, 0xff), QColor(0xdc, 0xea, 0xf5), QColor(0x5b, 0x8d, 0xbf), QColor(0xa9, 0xc6, 0xe2),
                QColor(0x2f, 0x4f, 0x6f), QColor(0x1d, 0x35, 0x4d), QColor(0xff, 0xd8, 0x7a), QColor(0xf2, 0x9e, 0x38),
                QColor(0xf9, 0xd3, 0x9b), QColor(0xb8, 0xd0, 0xe6), QColor(0x3c, 0x7d, 0xbf)};
    return {QColor(0x1a, 0x3a, 0x66), QColor(0x0c, 0x1d, 0x38), QColor(0x6f, 0xa8, 0xdc), QColor(0x35, 0x5c, 0x8c),
            QColor(0x0a, 0x16, 0x2a), QColor(0x4d, 0x7a, 0xa8), QColor(0xff, 0xd8, 0x7a), QColor(0xf2, 0x9e, 0x38),
            QColor(0x6b, 0x4a, 0x3a), QColor(0x12, 0x26, 0x46), QColor(0xcf, 0xe4, 0xf7)};
}

// Saturation-like curves of a psychrometric chart: w = a * (exp(k t) - 1), rising to the right.
void paintChartCurves(QPainter& p, const Palette& c) {
    // Six curves share one shape; curve n is scaled by n/6 and only the sixth, outermost one gets
    // the strong colour and the thicker pen.
    const double left = 6, right = 96, base = 112;
    p.setBrush(Qt::NoBrush);
    for (int n = 1; n <= 6; ++n) {
        double scale = n / 6.0;
        QPainterPath path;
        for (int i = 0; i <= 60; ++i) {
            double t = i / 60.0;
            double x = left + t * (right - left);
            // Dividing by exp(2.2) - 1 normalises the rise so t = 0 sits on the base line and t =
            // 1 reaches 62 * scale above it: the sixth curve ends at y = 112 - 62 = 50, the third
            // at y = 81.
            double y = base - scale * 62.0 * (std::exp(2.2 * t) - 1.0) / (std::exp(2.2) - 1.0);
            if (i == 0) path.moveTo(x, y);
            else path.lineTo(x, y);
        }
        p.setPen(QPen(n == 6 ? c.curve : c.curveFaint, n == 6 ? 1.1 : 0.5));
        p.drawPath(path);
    }
    // Lines of constant enthalpy, falling to the right.
    p.setPen(QPen(c.curveFaint, 0.35, Qt::DashLine));
    // Seven dashed diagonals, each starting 58 units above the base at x0 = 14, 27, 40 … and
    // landing on the base 22 units further right.
    for (int k = 0; k < 7; ++k) {
        double x0 = 14 + k * 13.0;
        p.drawLine(QPointF(x0, base - 58), QPointF(x0 + 22, base));
    }
}

void paintSun(QPainter& p, const Palette& c, QPointF centre, double r) {
    QRadialGradient glow(centre, r * 2.2);
    glow.setColorAt(0.0, c.sunGlow);
    // The glow fades to the same colour at zero alpha, so the gradient loses only opacity and
    // keeps its hue instead of darkening towards transparent black.
    glow.setColorAt(1.0, QColor(c.sunGlow.red(), c.sunGlow.green(), c.sunGlow.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, r * 2.2, r * 2.2);
    p.setBrush(c.sun);
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(c.sun, 0.9, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays, one every 30 degrees, drawn as strokes from 1.35 r to 1.8 r so they stand clear
    // of the disc.
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6.0;
        p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * (r * 1.35),
                   centre + QPointF(std::cos(a), std::sin(a)) * (r * 1.8));
    }
}

// Six-armed snowflake: the cold side of the trade.
void paintFlake(QPainter& p, const QColor& colour, QPointF centre, double r, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 6; ++k) {
        // Starting at pi/2 puts one arm straight down, because y grows downwards in painter
        // coordinates; the rest follow every 60 degrees.
        double a = k * M_PI / 3.0 + M_PI / 2.0;
        QPointF dir(std::cos(a), std::sin(a));
        QPointF tip = centre + dir * r;
        p.drawLine(centre, tip);
        QPointF mid = centre + dir * (r * 0.6);
        // Each arm gets two side branches at 60 % of its length, angled 45 degrees either way and
        // 0.32 r long.
        for (int s : {-1, 1}) {
            double b = a + s * M_PI / 4.0;
            p.drawLine(mid, mid + QPointF(std::cos(b), std::sin(b)) * (r * 0.32));
        }
    }
}

void paintBuilding(QPainter& p, const Palette& c) {
    // A four-storey block with a rooftop unit and a duct, standing on the chart's base line.
    const QRectF block(12, 80, 34, 32);
    p.setPen(QPen(c.buildingEdge, 0.5));
    p.setBrush(c.building);
    p.drawRect(block);
    // The unit rests on the block's top edge (y 74 to 80), and the fan below is centred on it at
    // (24, 77).
    p.drawRect(QRectF(18, 74, 12, 6));                      // rooftop unit
    p.setBrush(c.window);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            if ((row * 5 + col) % 7 != 3)  // a few dark windows
                p.drawRect(QRectF(15 + col * 6.2, 83 + row * 7.2, 3.4, 3.8));
    // Fan of the rooftop unit.
    p.setPen(QPen(c.window, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 77), 2.0, 2.0);
    p.drawLine(QPointF(22.6, 75.6), QPointF(25.4, 78.4));
    p.drawLine(QPointF(22.6, 78.4), QPointF(25.4, 75.6));
}

// A vapour-compression loop: four boxes joined by a circuit with flow arrows.
void paintCycle(QPainter& p, const Palette& c) {
    // The loop spans x 56 to 88 and y 72 to 102, beside the building, which ends at x = 46.
    const QRectF loop(56, 72, 32, 30);
    p.setPen(QPen(c.curve, 0.9));
    QColor inside = c.skyTop;
    inside.setAlpha(215);
    p.setBrush(inside);
    p.drawRoundedRect(loop, 3, 3);
    p.setBrush(c.building);
    p.setPen(QPen(c.buildingEdge, 0.5));
    const QSizeF box(10, 5);
    // The two boxes are centred on the top and bottom edges, half above and half below the line.
    p.drawRect(QRectF(QPointF(loop.center().x() - box.width() / 2, loop.top() - box.height() / 2), box));
    p.drawRect(QRectF(QPointF(loop.center().x() - box.width() / 2, loop.bottom() - box.height() / 2), box));
    p.drawEllipse(QPointF(loop.right(), loop.center().y()), 3.2, 3.2);  // compressor
    QPainterPath valve;                                                  // expansion valve
    // Two crossing diagonals closed into one path give the valve its bow-tie outline on the left
    // edge.
    double vx = loop.left(), vy = loop.center().y();
    valve.moveTo(vx - 2.5, vy - 3);
    valve.lineTo(vx + 2.5, vy + 3);
    valve.lineTo(vx + 2.5, vy - 3);
    valve.lineTo(vx - 2.5, vy + 3);
    valve.closeSubpath();
    p.drawPath(valve);
    // Flow arrows, clockwise.
    p.setBrush(c.curve);
    p.setPen(Qt::NoPen);
    // A triangle with its tip 2 units along `angle` and its other two corners about 143 degrees
    // either side, so it points in the flow direction.
    auto arrow = [&](QPointF at, double angle) {
        QPainterPath a;
        a.moveTo(at + QPointF(std::cos(angle), std::sin(angle)) * 2.0);
        a.lineTo(at + QPointF(std::cos(angle + 2.5), std::sin(angle + 2.5)) * 2.0);
        a.lineTo(at + QPointF(std::cos(angle - 2.5), std::sin(angle - 2.5)) * 2.0);
        a.closeSubpath();
        p.drawPath(a);
    };
    // Angles 0, pi/2, pi and -pi/2 point right on the top, down on the right, left on the bottom
    // and up on the left: clockwise on screen.
    arrow(QPointF(loop.left() + 7, loop.top()), 0);
    arrow(QPointF(loop.right(), loop.top() + 7), M_PI / 2);
    arrow(QPointF(loop.right() - 7, loop.bottom()), M_PI);
    arrow(QPointF(loop.left(), loop.bottom() - 7), -M_PI / 2);
}


// A row of low buildings along the bottom edge, for the dark picture behind the About text.
void paintSkyline(QPainter& p, const Palette& c) {
    const double base = kDesignH;
    // Each block is {left, width, height}, standing on the bottom edge of the design space.
    const double blocks[][3] = {{0, 14, 9}, {13, 9, 14}, {21, 12, 7}, {32, 10, 12}, {41, 16, 8},
                                {56, 8, 16}, {63, 13, 10}, {75, 11, 13}, {85, 15, 8}};
    p.setPen(Qt::NoPen);
    for (const auto& b : blocks) {
        p.setBrush(c.building);
        p.drawRect(QRectF(b[0], base - b[2], b[1], b[2]));
        p.setBrush(c.window);
        for (double y = base - b[2] + 2; y < base - 2; y += 3.2)
            for (double x = b[0] + 1.5; x < b[0] + b[1] - 2; x += 3.0)
                if (static_cast<int>(x * 7 + y * 3) % 5 == 0) p.drawRect(QRectF(x, y, 1.2, 1.4));
    }
}

} // namespace

void PaintArtwork(QPainter& p, const QRectF& area, ArtworkTone tone) {
    const Palette c = paletteFor(tone);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(area.topLeft());
    p.scale(area.width() / kDesignW, area.height() / kDesignH);

    QLinearGradient sky(0, 0, 0, kDesignH);
    sky.setColorAt(0.0, c.skyTop);
    // The sky is flat for its top 55 % and only then fades to the lower colour.
    sky.setColorAt(0.55, c.skyTop);
    sky.setColorAt(1.0, c.skyBottom);
    p.fillRect(QRectF(0, 0, kDesignW, kDesignH), sky);

    if (tone == ArtworkTone::Light) {
        paintSun(p, c, QPointF(36, 58), 5.5);
        paintChartCurves(p, c);
        // The ground strip is filled after the chart curves, so it covers any of them below the
        // base line at y = 112.
        p.fillRect(QRectF(0, 112, kDesignW, kDesignH - 112), c.ground);
        p.setPen(QPen(c.curve, 0.6));
        p.drawLine(QPointF(0, 112), QPointF(kDesignW, 112));
        paintBuilding(p, c);
        paintCycle(p, c);
        paintFlake(p, c.flake, QPointF(72, 87), 5.5, 0.8);
    } else {
        // Quiet behind the text: faint chart lines, two snowflakes, a skyline at the foot.
        p.setOpacity(0.45);
        paintChartCurves(p, c);
        p.setOpacity(0.35);
        paintFlake(p, c.flake, QPointF(12, 12), 6, 0.7);
        paintFlake(p, c.flake, QPointF(89, 96), 5, 0.6);
        p.setOpacity(1.0);
        paintSkyline(p, c);
    }
    p.restore();
}

void PaintProgramIcon(QPainter& p, double size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The icon is designed on a 32-unit square; the 15-unit disc leaves a one-unit margin all
    // round.
    p.scale(size / 32.0, size / 32.0);
    QRadialGradient disc(QPointF(16, 16), 15);
    disc.setColorAt(0.0, QColor(0xff, 0xd8, 0x7a));
    disc.setColorAt(1.0, QColor(0xf2, 0x9e, 0x38));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(16, 16), 15, 15);
    paintFlake(p, QColor(0x1d, 0x35, 0x4d), QPointF(16, 16), 11, 2.2);
    p.restore();
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        // The pixmap starts uninitialised, so it is cleared to transparent to keep the corners
        // outside the disc see-through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        PaintProgramIcon(p, size);
        // The painter is ended before the pixmap is handed to the icon, so the drawing is complete
        // when it is added.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace shell
