// Window and control geometry is kept in twips (1440 per inch).  On the screen one logical pixel
// (1/96 inch) is 15 twips; these helpers are the only place that conversion is made.
#pragma once
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerPoint = 20;

// Twips to logical pixels, rounded to the nearest pixel (halves away from zero).
int TwipsToPixels(double twips);
// Logical pixels to twips.
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// A widget's geometry in twips, relative to its parent.
int LeftTwips(const QWidget& w);
int TopTwips(const QWidget& w);
int WidthTwips(const QWidget& w);
int HeightTwips(const QWidget& w);

// Size and place assignments in twips.  An assignment the widget cannot take (a negative size,
// for instance when its window is made very small) changes nothing and returns false, so resize
// handlers can skip it and go on with the next one.
bool TrySetLeft(QWidget& w, double twips);
bool TrySetTop(QWidget& w, double twips);
bool TrySetWidth(QWidget& w, double twips);
bool TrySetHeight(QWidget& w, double twips);
bool TryMove(QWidget& w, double left, double top, double width, double height);

// The outer size of a child window as the resize rules count it: the client area plus the frame
// and caption of a classic child window (120 twips across, 400 twips down), so that
// "pane = window width - 120 by window height - 400" fills the client area exactly.
inline constexpr int kFrameWidthTwips = 120;
inline constexpr int kFrameHeightTwips = 400;
int FormWidth(const QWidget& form);
// The client area, in pixels, of a child window whose outer (design) size is given in twips.
QSize DesignClientSize(int widthTwips, int heightTwips);
int FormHeight(const QWidget& form);

// True while the form (or the sub-window hosting it) is minimised.
bool IsMinimized(const QWidget& form);

} // namespace ui
