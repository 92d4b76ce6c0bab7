/*
 * Maps the font names the drawing code asks for onto Liberation families and builds fonts sized in
 * whole pixels at 96 per inch; MakeFont runs the name through SubstituteFontFamily and the size
 * through PointsToPixelSize.
 */
#include "ui/Fonts.h"

#include <cmath>

namespace ui {

QString SubstituteFontFamily(const QString& name) {
    // Matching ignores case and surrounding blanks; an empty name falls to Liberation Sans, and an
    // unknown name comes back trimmed.
    const QString n = name.trimmed();
    if (n.compare("Times New Roman", Qt::CaseInsensitive) == 0 || n.compare("Times", Qt::CaseInsensitive) == 0 ||
        n.compare("MS Serif", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare("Arial", Qt::CaseInsensitive) == 0 || n.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
        n.compare("Helvetica", Qt::CaseInsensitive) == 0 || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n.compare("Courier New", Qt::CaseInsensitive) == 0 || n.compare("Courier", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

// 96 logical pixels per inch, 72 points per inch.
int PointsToPixelSize(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }
// The exact inverse, without rounding: 8 points give 10.67 pixels, rounded to 11 (never below 1),
// and 11 pixels come back as 8.25 points.
double PixelSizeToPoints(int pixels) { return pixels * 72.0 / 96.0; }

QFont MakeFont(const QString& name, double points, bool bold, bool italic, bool underline) {
    QFont f(SubstituteFontFamily(name));
    f.setPixelSize(PointsToPixelSize(points));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont DefaultFont() { return MakeFont(QStringLiteral("MS Sans Serif"), 8.25); }

} // namespace ui
