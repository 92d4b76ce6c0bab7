/*
 * Converts between twips and logical pixels at 15 twips per pixel, and reads widget geometry back
 * in twips. Assignments apply only when every value is finite and no size is negative. The form
 * helpers add or remove the fixed child-window frame, so resize rules written against the outer
 * size land on the client area.
 */
#include "ui/Twips.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <cmath>

namespace ui {

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

int LeftTwips(const QWidget& w) { return w.x() * kTwipsPerPixel; }
int TopTwips(const QWidget& w) { return w.y() * kTwipsPerPixel; }
int WidthTwips(const QWidget& w) { return w.width() * kTwipsPerPixel; }
int HeightTwips(const QWidget& w) { return w.height() * kTwipsPerPixel; }

bool TrySetLeft(QWidget& w, double twips) {
    if (!std::isfinite(twips)) return false;
    w.move(TwipsToPixels(twips), w.y());
    return true;
}

bool TrySetTop(QWidget& w, double twips) {
    if (!std::isfinite(twips)) return false;
    w.move(w.x(), TwipsToPixels(twips));
    return true;
}

bool TrySetWidth(QWidget& w, double twips) {
    if (!std::isfinite(twips) || twips < 0) return false;
    w.resize(TwipsToPixels(twips), w.height());
    return true;
}

bool TrySetHeight(QWidget& w, double twips) {
    if (!std::isfinite(twips) || twips < 0) return false;
    w.resize(w.width(), TwipsToPixels(twips));
    return true;
}

// All four values are checked before setGeometry, so either the whole rectangle is applied or
// nothing changes.
bool TryMove(QWidget& w, double left, double top, double width, double height) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height) ||
        width < 0 || height < 0)
        return false;
    w.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return true;
}

int FormWidth(const QWidget& form) { return WidthTwips(form) + kFrameWidthTwips; }
int FormHeight(const QWidget& form) { return HeightTwips(form) + kFrameHeightTwips; }

QSize DesignClientSize(int widthTwips, int heightTwips) {
    // 6480 by 4395 twips leave 6360 by 3995 client twips, which is 424 by 266 pixels.
    return {TwipsToPixels(widthTwips - kFrameWidthTwips), TwipsToPixels(heightTwips - kFrameHeightTwips)};
}

bool IsMinimized(const QWidget& form) {
    // Checks the form and each ancestor up to and including its window, or the sub-window hosting
    // it.
    for (const QWidget* p = &form; p; p = p->parentWidget()) {
        if (p->isMinimized()) return true;
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p)) break;
    }
    return false;
}

} // namespace ui
