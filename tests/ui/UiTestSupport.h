// Shared fixture pieces of the presentation-kit tests: one QApplication per process and image
// probes.
#pragma once
#include "ui/Color.h"
#include "ui/DrawingSurface.h"

#include <QApplication>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace uitest {

inline QApplication& App() {
    static int argc = 1;
    static char arg0[] = "test_ui";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
};

// Bounding box (device pixels) of the pixels that differ from `background`.
inline QRect InkBox(const QImage& img, int32_t background) {
    const QRgb bg = ui::ToQColor(background).rgb();
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// True when some pixel within one device pixel of (x, y) is dark: an antialiased 1-pixel stroke
// (which may split half-and-half over two pixels) passes there.
inline bool DarkNear(const QImage& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (!img.valid(x + dx, y + dy)) continue;
            const QColor c(img.pixel(x + dx, y + dy));
            if (std::max({c.red(), c.green(), c.blue()}) < 0x90) return true;
        }
    return false;
}

inline int32_t PixelAt(const QImage& img, int x, int y) { return ui::FromQColor(QColor(img.pixel(x, y))); }

} // namespace uitest
