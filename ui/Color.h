// Colours are 24-bit values with red in the lowest byte, green in the middle and blue in the
// highest byte (written 0xBBGGRR), as every drawing and grid routine passes them.
#pragma once
#include <QColor>

#include <cstdint>

namespace ui {

inline constexpr int32_t vbBlack = 0x000000;
inline constexpr int32_t vbWhite = 0xFFFFFF;
inline constexpr int32_t vbRed = 0x0000FF;
inline constexpr int32_t vbGreen = 0x00FF00;
inline constexpr int32_t vbBlue = 0xFF0000;
inline constexpr int32_t vbYellow = 0x00FFFF;
inline constexpr int32_t vbMagenta = 0xFF00FF;
inline constexpr int32_t vbCyan = 0xFFFF00;

// 0xBBGGRR -> QColor (the upper byte is ignored).
inline QColor ToQColor(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
// QColor -> 0xBBGGRR.
inline int32_t FromQColor(const QColor& c) {
    return (c.blue() << 16) | (c.green() << 8) | c.red();
}
// Red, green and blue components 0..255 -> 0xBBGGRR.
constexpr int32_t RGB(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

} // namespace ui
