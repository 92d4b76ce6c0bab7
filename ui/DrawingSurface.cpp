#include "ui/DrawingSurface.h"

#include "ui/ChartExport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include "ui/Color.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr int kBorderPixels = 2;               // sunken frame of a bordered surface
constexpr int kDotsPerMeter96Dpi = 3780;       // 96 dpi, so point-sized text matches the screen
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// The parts a series of drawing calls touched are gathered into at most this many rectangles
// (a rectangle takes in what lies within kMergeGap pixels of it) before the whole widget is
// repainted instead: an animation tick sets 64 points along four pipes, a chart redraw makes
// thousands of calls all over the surface.
constexpr int kMaxDirtyRects = 12;
constexpr int kMergeGap = 24;

QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n')); }

// Pixel offset of a surface's interior inside a container that is itself a bordered surface.
int ContainerOffset(const QWidget* w) {
    auto* parent = qobject_cast<const DrawingSurface*>(w->parentWidget());
    return parent && parent->BorderStyle() != 0 ? kBorderPixels : 0;
}

} // namespace

DrawingSurface::DrawingSurface(QWidget* parent)
    : QWidget(parent), backColor_(FromQColor(palette().color(QPalette::Window))),
      fontName_(QStringLiteral("MS Sans Serif")), font_(MakeFont(fontName_, 8.25)), metrics_(font_) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // A click selects the chart, so Ctrl+C then copies it (Tab passes over charts: the keyboard
    // reaches them through Print and Export in the Orvane menu).
    setFocusPolicy(Qt::ClickFocus);
    screenRatio_ = devicePixelRatioF();
}

DrawingSurface::~DrawingSurface() { EndPainting(); }

// ---------------------------------------------------------------- placement

int DrawingSurface::Left() const { return (x() - ContainerOffset(this)) * kTwipsPerPixel; }
int DrawingSurface::Top() const { return (y() - ContainerOffset(this)) * kTwipsPerPixel; }
int DrawingSurface::Width() const { return width() * kTwipsPerPixel; }
int DrawingSurface::Height() const { return height() * kTwipsPerPixel; }

bool DrawingSurface::SetGeometryTwips(double left, double top, double width, double height) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height) ||
        width < 0 || height < 0)
        return false;
    const int off = ContainerOffset(this);
    setGeometry(TwipsToPixels(left) + off, TwipsToPixels(top) + off, TwipsToPixels(width), TwipsToPixels(height));
    return true;
}

bool DrawingSurface::SetLeft(double twips) { return SetGeometryTwips(twips, Top(), Width(), Height()); }
bool DrawingSurface::SetTop(double twips) { return SetGeometryTwips(Left(), twips, Width(), Height()); }
bool DrawingSurface::SetWidth(double twips) { return SetGeometryTwips(Left(), Top(), twips, Height()); }
bool DrawingSurface::SetHeight(double twips) { return SetGeometryTwips(Left(), Top(), Width(), twips); }
bool DrawingSurface::Move(double left, double top, double width, double height) {
    return SetGeometryTwips(left, top, width, height);
}

// ---------------------------------------------------------------- appearance

int DrawingSurface::BorderPixels() const { return borderStyle_ != 0 ? kBorderPixels : 0; }

void DrawingSurface::SetBorderStyle(int16_t style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    EnsureImage();
    Touched();
}

void DrawingSurface::SetBackColor(int32_t bgr) {
    backColor_ = bgr & 0xFFFFFF;
    Cls();
}

QSize DrawingSurface::InteriorSize() const {
    const int b = BorderPixels();
    return QSize(std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

double DrawingSurface::InteriorW() const { return std::max(1, InteriorSize().width()); }
double DrawingSurface::InteriorH() const { return std::max(1, InteriorSize().height()); }

// ---------------------------------------------------------------- scale

float DrawingSurface::ScaleLeft() const { return scaleLeft_; }
float DrawingSurface::ScaleTop() const { return scaleTop_; }
float DrawingSurface::ScaleWidth() const {
    return userScale_ ? scaleWidth_ : static_cast<float>(InteriorSize().width() * kTwipsPerPixel);
}
float DrawingSurface::ScaleHeight() const {
    return userScale_ ? scaleHeight_ : static_cast<float>(InteriorSize().height() * kTwipsPerPixel);
}

void DrawingSurface::SetScaleLeft(float v) {
    if (!userScale_) Scale(scaleLeft_, scaleTop_, scaleLeft_ + ScaleWidth(), scaleTop_ + ScaleHeight());
    scaleLeft_ = v;
}
void DrawingSurface::SetScaleTop(float v) {
    if (!userScale_) Scale(scaleLeft_, scaleTop_, scaleLeft_ + ScaleWidth(), scaleTop_ + ScaleHeight());
    scaleTop_ = v;
}
void DrawingSurface::SetScaleWidth(float v) {
    if (v == 0 || !std::isfinite(v)) return;
    const float h = ScaleHeight();
    userScale_ = true;
    scaleWidth_ = v;
    scaleHeight_ = h;
}
void DrawingSurface::SetScaleHeight(float v) {
    if (v == 0 || !std::isfinite(v)) return;
    const float w = ScaleWidth();
    userScale_ = true;
    scaleWidth_ = w;
    scaleHeight_ = v;
}
void DrawingSurface::Scale(float x1, float y1, float x2, float y2) {
    if (x1 == x2 || y1 == y2) return;
    userScale_ = true;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}
void DrawingSurface::ScaleToTwips() {
    userScale_ = false;
    scaleLeft_ = scaleTop_ = 0;
}

QPointF DrawingSurface::Map(float x, float y) const {
    return QPointF((double(x) - ScaleLeft()) * InteriorW() / ScaleWidth(),
                   (double(y) - ScaleTop()) * InteriorH() / ScaleHeight());
}

QPointF DrawingSurface::ToPixels(float x, float y) const {
    const int b = BorderPixels();
    return Map(x, y) + QPointF(b, b);
}
float DrawingSurface::ToUserX(double px) const {
    return static_cast<float>(ScaleLeft() + (px - BorderPixels()) * ScaleWidth() / InteriorW());
}
float DrawingSurface::ToUserY(double py) const {
    return static_cast<float>(ScaleTop() + (py - BorderPixels()) * ScaleHeight() / InteriorH());
}
float DrawingSurface::PixelsToUserWidth(double pixels) const {
    return static_cast<float>(std::abs(pixels * ScaleWidth() / InteriorW()));
}
float DrawingSurface::PixelsToUserHeight(double pixels) const {
    return static_cast<float>(std::abs(pixels * ScaleHeight() / InteriorH()));
}
void DrawingSurface::PlaceChild(QWidget& child, float x, float y) const {
    const QPointF p = ToPixels(x, y);
    child.move(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// ---------------------------------------------------------------- pen, font

void DrawingSurface::SetDrawWidth(int16_t pixels) { drawWidth_ = std::max<int16_t>(1, pixels); }

void DrawingSurface::FontChanged() { metrics_ = QFontMetricsF(font_); }

void DrawingSurface::SetFontName(const QString& name) {
    fontName_ = name;
    font_.setFamily(SubstituteFontFamily(name));
    FontChanged();
}
float DrawingSurface::FontSize() const { return static_cast<float>(PixelSizeToPoints(font_.pixelSize())); }
void DrawingSurface::SetFontSize(double points) {
    font_.setPixelSize(PointsToPixelSize(points));
    FontChanged();
}
void DrawingSurface::SetFontBold(bool on) {
    font_.setBold(on);
    FontChanged();
}
void DrawingSurface::SetFontItalic(bool on) {
    font_.setItalic(on);
    FontChanged();
}
void DrawingSurface::SetFontUnderline(bool on) {
    font_.setUnderline(on);
    FontChanged();
}
void DrawingSurface::SetFont(const QString& name, double points, bool bold) {
    fontName_ = name;
    font_ = MakeFont(name, points, bold, font_.italic(), font_.underline());
    FontChanged();
}

// ---------------------------------------------------------------- image

qreal DrawingSurface::RenderPixelRatio() const { return forcedRatio_ > 0 ? forcedRatio_ : screenRatio_; }

void DrawingSurface::SetRenderPixelRatio(qreal ratio) {
    forcedRatio_ = ratio > 0 ? ratio : 0;
    if (forcedRatio_ == 0) screenRatio_ = devicePixelRatioF();
    EnsureImage();
    Touched();
}

// The screen's ratio, asked for only when it can have changed (shown, reparented, moved to another
// screen): the drawing calls use the value kept here.
void DrawingSurface::UpdateScreenRatio() {
    const qreal ratio = devicePixelRatioF();
    if (ratio == screenRatio_) return;
    screenRatio_ = ratio;
    if (forcedRatio_ > 0) return;
    EnsureImage();
    Touched();
}

void DrawingSurface::EnsureImage() {
    const qreal dpr = RenderPixelRatio();
    const QSize logical = InteriorSize();
    const QSize device(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    if (!image_.isNull() && image_.size() == device && image_.devicePixelRatio() == dpr) return;
    if (image_.isNull() && device.isEmpty()) return;

    EndPainting();
    QImage fresh(device, QImage::Format_RGB32);
    fresh.setDotsPerMeterX(kDotsPerMeter96Dpi);
    fresh.setDotsPerMeterY(kDotsPerMeter96Dpi);
    fresh.setDevicePixelRatio(dpr);
    if (!fresh.isNull()) {
        fresh.fill(ToQColor(backColor_));
        // What was drawn stays at the top-left; new area shows the background.
        if (!image_.isNull()) {
            QPainter p(&fresh);
            p.setRenderHint(QPainter::SmoothPixmapTransform, image_.devicePixelRatio() != dpr);
            p.drawImage(QPointF(0, 0), image_);
        }
    }
    image_ = std::move(fresh);
}

QPainter& DrawingSurface::Painter(bool addsSegment) {
    if (!addsSegment) FlushLines();
    if (redirect_) {
        // Surfaces may share the target: place and clip this one's interior when another one (or
        // the caller) moved it, and then let the pen be set again.  A target of its own keeps its
        // state, so a recording holds no state changes between the strokes.
        const QTransform place = QTransform::fromTranslate(redirectOffset_.x(), redirectOffset_.y()) * redirectBase_;
        const QRectF clip(QPointF(0, 0), QSizeF(InteriorW(), InteriorH()));
        const bool clipped = redirectMode_ == RedirectMode::Inside;
        if (!redirectPlaced_ || redirect_->transform() != place || redirect_->hasClipping() != clipped ||
            (clipped && redirect_->clipBoundingRect() != clip)) {
            redirect_->setTransform(place);
            if (clipped)
                redirect_->setClipRect(clip);
            else
                redirect_->setClipping(false);
            redirect_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            redirectPlaced_ = true;
            penValid_ = false;
        }
        ++redirectedCalls_;
        return *redirect_;
    }
    EnsureImage();
    if (!painter_) {
        penValid_ = false;
        painter_ = std::make_unique<QPainter>();
        if (!image_.isNull()) {
            painter_->begin(&image_);
            painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            if (clipFromColumn_ >= 0)
                painter_->setClipRect(QRectF(clipFromColumn_ / image_.devicePixelRatio(), 0, InteriorW() + 1, InteriorH() + 1));
        }
    }
    return *painter_;
}

// The segments waiting for their stroke, in one call (each still stroked as its own segment, so
// the pixels are those of separate calls).
void DrawingSurface::FlushLines() {
    if (pendingLines_.empty()) return;
    if (painter_ && painter_->isActive()) painter_->drawLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()));
    pendingLines_.clear();
}

void DrawingSurface::EndPainting() {
    FlushLines();
    if (painter_) {
        if (painter_->isActive()) painter_->end();
        painter_.reset();
    }
}

void DrawingSurface::Touched() {
    if (!updatePending_ && isVisible()) {
        updatePending_ = true;
        dirty_.clear();
        update();
    }
}

void DrawingSurface::Touched(const QRectF& interior, double pad) {
    if (updatePending_ || redirect_ || !isVisible()) return;
    const int b = BorderPixels();
    const QRect r = interior.normalized().adjusted(-pad, -pad, pad, pad).translated(b, b).toAlignedRect() & rect();
    auto near = std::find_if(dirty_.begin(), dirty_.end(), [&](const QRect& d) {
        return d.adjusted(-kMergeGap, -kMergeGap, kMergeGap, kMergeGap).intersects(r);
    });
    if (near != dirty_.end()) {
        *near |= r;
    } else if (dirty_.size() < kMaxDirtyRects) {
        dirty_.push_back(r);
    } else {
        Touched();
        return;
    }
    // One repaint request for the whole series, once the caller is back in the event loop.
    if (!dirtyPosted_) {
        dirtyPosted_ = true;
        QMetaObject::invokeMethod(this, [this] { RequestDirtyRepaint(); }, Qt::QueuedConnection);
    }
}

void DrawingSurface::RequestDirtyRepaint() {
    dirtyPosted_ = false;
    if (!updatePending_ && !dirty_.empty()) {
        QRegion region;
        for (const QRect& r : dirty_) region += r;
        update(region);
    }
    dirty_.clear();
}

QImage DrawingSurface::Image() {
    EnsureImage();
    EndPainting();
    return image_.copy();
}

// ---------------------------------------------------------------- pen helpers

double DrawingSurface::PenDevicePixels() const { return drawWidth_ * RenderPixelRatio(); }

void DrawingSurface::ApplyPen(int32_t color, bool forLine) {
    QPainter& p = Painter(true);
    // Polylines set the same pen thousands of times; only a change reaches the painter.
    const PenKey key{color, drawWidth_, forLine ? drawStyle_ : int16_t(vbSolid)};
    if (penValid_ && key == penKey_) return;
    FlushLines();
    penKey_ = key;
    penValid_ = true;
    if (key.style == vbInvisible) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(color));
    pen.setWidthF(drawWidth_);
    pen.setJoinStyle(Qt::RoundJoin);
    // Square caps up to two pixels: there a round cap looks the same and costs three times as much
    // (a square-capped segment is rasterised directly, a round one through a stroked path).
    pen.setCapStyle(drawWidth_ > 2 ? Qt::RoundCap : Qt::SquareCap);
    if (drawWidth_ == 1) {
        switch (key.style) {
        case vbDash: pen.setStyle(Qt::DashLine); break;
        case vbDot: pen.setDashPattern({1, 2}); pen.setCapStyle(Qt::FlatCap); break;
        case vbDashDot: pen.setStyle(Qt::DashDotLine); break;
        case vbDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
    }
    p.setPen(pen);
}

void DrawingSurface::ApplyBrush() {
    QPainter& p = Painter();
    const QColor c = ToQColor(fillColor_);
    switch (fillStyle_) {
    case vbFSSolid: p.setBrush(c); break;
    case vbHorizontalLine: p.setBrush(QBrush(c, Qt::HorPattern)); break;
    case vbVerticalLine: p.setBrush(QBrush(c, Qt::VerPattern)); break;
    case vbUpwardDiagonal: p.setBrush(QBrush(c, Qt::BDiagPattern)); break;
    case vbDownwardDiagonal: p.setBrush(QBrush(c, Qt::FDiagPattern)); break;
    case vbCross: p.setBrush(QBrush(c, Qt::CrossPattern)); break;
    case vbDiagonalCross: p.setBrush(QBrush(c, Qt::DiagCrossPattern)); break;
    case vbDots: p.setBrush(QBrush(c, Qt::Dense6Pattern)); break;
    default: p.setBrush(Qt::NoBrush); break;
    }
}

// A stroke of DrawWidth w covers whole logical pixels (w odd: centred in a pixel, w even: on a
// pixel edge), and its edges fall on device pixel edges, so horizontal and vertical strokes stay
// crisp at any integral device pixel ratio.
QPointF DrawingSurface::SnapLinePoint(QPointF p) const {
    const double dpr = RenderPixelRatio();
    const double half = PenDevicePixels() / 2;
    const bool odd = drawWidth_ % 2 == 1;
    auto snap = [&](double v) {
        const double centre = odd ? std::floor(v) + 0.5 : std::round(v);
        return (std::round(centre * dpr - half) + half) / dpr;
    };
    return QPointF(snap(p.x()), snap(p.y()));
}

// Coordinate x names the pixel from x to x + 1; strokes of odd width run through pixel centres.
QPointF DrawingSurface::StrokeOffset() const {
    return drawWidth_ % 2 == 1 ? QPointF(0.5, 0.5) : QPointF(0, 0);
}

QRectF DrawingSurface::SnapRect(QRectF r) const {
    const double dpr = RenderPixelRatio();
    auto snap = [&](double v) { return std::round(v * dpr) / dpr; };
    return QRectF(QPointF(snap(r.left()), snap(r.top())), QPointF(snap(r.right()), snap(r.bottom())));
}

// ---------------------------------------------------------------- drawing

void DrawingSurface::BeginRedirect(QPainter* painter, QPointF offset, RedirectMode mode) {
    EndPainting();
    redirect_ = painter;
    redirectMode_ = mode;
    redirectedText_ = QRectF();
    redirectPlaced_ = false;
    redirectOffset_ = offset;
    redirectBase_ = painter ? painter->transform() : QTransform();
    redirectedCalls_ = 0;
    penValid_ = false;
}

void DrawingSurface::EndRedirect() {
    redirect_ = nullptr;
    penValid_ = false;
}

void DrawingSurface::Cls() {
    textBoxes_.clear();
    if (redirect_) {
        QPainter& p = Painter();
        if (redirectMode_ == RedirectMode::Inside || backColor_ != FromQColor(palette().color(QPalette::Window)))
            p.fillRect(QRectF(QPointF(0, 0), QSizeF(InteriorW(), InteriorH())), ToQColor(backColor_));
        curX_ = 0;
        curY_ = 0;
        return;
    }
    pendingLines_.clear();  // painted over anyway
    EnsureImage();
    EndPainting();
    if (!image_.isNull()) image_.fill(ToQColor(backColor_));
    curX_ = 0;
    curY_ = 0;
    Touched();
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2, std::optional<int32_t> color) {
    // Solid segments wait for one stroke call; broken styles start their pattern on every segment,
    // so they are drawn at once, as is anything going to a redirect target.
    const bool batch = !redirect_ && (drawWidth_ > 1 || drawStyle_ == vbSolid || drawStyle_ == vbInsideSolid);
    QPainter& p = Painter(batch);
    curX_ = x2;
    curY_ = y2;
    if (!p.isActive()) return;
    ApplyPen(color.value_or(foreColor_));
    QPointF a = Map(x1, y1), b = Map(x2, y2);
    if (a.x() == b.x() || a.y() == b.y()) {
        a = SnapLinePoint(a);
        b = SnapLinePoint(b);
    } else {
        a += StrokeOffset();
        b += StrokeOffset();
    }
    if (a == b) {
        FlushLines();
        p.drawPoint(a);
    } else if (batch) {
        pendingLines_.emplace_back(a, b);
    } else {
        if (drawWidth_ == 1 && drawStyle_ >= vbDash && drawStyle_ <= vbDashDotDot) {
            // A curve drawn as a chain of short segments keeps its pattern running from one segment
            // to the next; started afresh on each, every segment would begin with a dash and a curve
            // of short steps would look solid.
            const bool chained = dashChained_ && QLineF(a, dashEnd_).length() < 1.0;
            QPen pen = p.pen();
            pen.setDashOffset(chained ? dashPhase_ : 0.0);
            p.setPen(pen);
            dashPhase_ = (chained ? dashPhase_ : 0.0) + QLineF(a, b).length();
            dashEnd_ = b;
            dashChained_ = true;
        }
        p.drawLine(a, b);
    }
    Touched(QRectF(a, b), drawWidth_ + 1);
}

void DrawingSurface::LineTo(float x, float y, std::optional<int32_t> color) { Line(curX_, curY_, x, y, color); }

void DrawingSurface::Box(float x1, float y1, float x2, float y2, std::optional<int32_t> color) {
    QPainter& p = Painter();
    curX_ = x2;
    curY_ = y2;
    if (!p.isActive()) return;
    ApplyPen(color.value_or(foreColor_));
    ApplyBrush();
    QRectF r = QRectF(Map(x1, y1), Map(x2, y2)).normalized();
    r = QRectF(SnapLinePoint(r.topLeft()), SnapLinePoint(r.bottomRight()));
    p.drawRect(r);
    Touched(r, drawWidth_ + 1);
}

void DrawingSurface::FilledBox(float x1, float y1, float x2, float y2, std::optional<int32_t> color) {
    QPainter& p = Painter();
    curX_ = x2;
    curY_ = y2;
    if (!p.isActive()) return;
    const QRectF r = SnapRect(QRectF(Map(x1, y1), Map(x2, y2)).normalized());
    p.fillRect(r, ToQColor(color.value_or(foreColor_)));
    Touched(r, 1);
}

void DrawingSurface::Circle(float x, float y, float r, std::optional<int32_t> color, std::optional<float> start,
                            std::optional<float> end, float aspect) {
    QPainter& p = Painter();
    curX_ = x;
    curY_ = y;
    if (!p.isActive()) return;
    const QPointF c = Map(x, y) + StrokeOffset();
    const double radius = std::abs(double(r) * InteriorW() / ScaleWidth());
    const double a = std::abs(double(aspect));
    const double rx = a < 1 ? radius : (a > 0 ? radius / a : radius);
    const double ry = a < 1 ? radius * a : radius;
    ApplyPen(color.value_or(foreColor_));

    const QRectF bounds(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    if (!start && !end) {
        ApplyBrush();
        p.drawEllipse(c, rx, ry);
        Touched(bounds, drawWidth_ + 1);
        return;
    }

    const double s = std::abs(double(start.value_or(0.0f)));
    const double e = std::abs(double(end.value_or(static_cast<float>(2 * std::numbers::pi))));
    double span = e - s;
    while (span <= 0) span += 2 * std::numbers::pi;
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    const bool toCentreFromStart = start && *start < 0;
    const bool toCentreFromEnd = end && *end < 0;

    QPainterPath path;
    if (toCentreFromStart) {
        path.moveTo(c);
        path.arcTo(box, s * kRadToDeg, span * kRadToDeg);
    } else {
        path.arcMoveTo(box, s * kRadToDeg);
        path.arcTo(box, s * kRadToDeg, span * kRadToDeg);
    }
    if (toCentreFromEnd) path.lineTo(c);
    if (toCentreFromStart && toCentreFromEnd) {
        path.closeSubpath();
        ApplyBrush();
    } else {
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
    Touched(bounds.united(QRectF(c, c)), drawWidth_ + 1);
}

void DrawingSurface::FilledPolygon(std::span<const QPointF> points, std::optional<int32_t> color) {
    QPainter& p = Painter();
    if (points.empty()) return;
    curX_ = static_cast<float>(points.back().x());
    curY_ = static_cast<float>(points.back().y());
    if (!p.isActive()) return;
    QPolygonF mapped;
    mapped.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& q : points) mapped << Map(static_cast<float>(q.x()), static_cast<float>(q.y()));
    QPainterPath path;
    path.addPolygon(mapped);
    path.closeSubpath();
    p.fillPath(path, ToQColor(color.value_or(foreColor_)));
    Touched(mapped.boundingRect(), 1);
}

void DrawingSurface::PSet(float x, float y, std::optional<int32_t> color) {
    QPainter& p = Painter();
    curX_ = x;
    curY_ = y;
    if (!p.isActive()) return;
    const QPointF c = Map(x, y);
    const QColor col = ToQColor(color.value_or(foreColor_));
    const double dpr = image_.devicePixelRatio();
    if (drawWidth_ <= 1 && !redirect_ && clipFromColumn_ < 0 && dpr == std::floor(dpr)) {
        // A one-pixel dot straight into the image (an animation sets dozens a tick): the pixel
        // block the painter's fill would cover, without the painter.
        const int k = static_cast<int>(dpr);
        const QRect block(static_cast<int>(std::floor(c.x())) * k, static_cast<int>(std::floor(c.y())) * k, k, k);
        const QRgb rgb = col.rgb();
        for (int py = std::max(0, block.top()); py <= std::min(image_.height() - 1, block.bottom()); ++py) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
            for (int px = std::max(0, block.left()); px <= std::min(image_.width() - 1, block.right()); ++px) row[px] = rgb;
        }
    } else if (drawWidth_ <= 1) {
        p.fillRect(QRectF(std::floor(c.x()), std::floor(c.y()), 1, 1), col);
    } else {
        p.setPen(Qt::NoPen);
        penValid_ = false;
        p.setBrush(col);
        p.drawEllipse(c, drawWidth_ / 2.0, drawWidth_ / 2.0);
    }
    Touched(QRectF(c, c), drawWidth_ + 1);
}

void DrawingSurface::PaintPicture(const QImage& picture, float x, float y, float w, float h) {
    QPainter& p = Painter();
    curX_ = x + w;
    curY_ = y + h;
    if (!p.isActive() || picture.isNull()) return;
    const QRectF target = QRectF(Map(x, y), Map(x + w, y + h)).normalized();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, picture);
    p.restore();
    penValid_ = false;
    Touched();
}

int32_t DrawingSurface::Point(float x, float y) {
    EnsureImage();
    EndPainting();
    const QPointF c = Map(x, y);
    const double dpr = image_.devicePixelRatio();
    const int px = static_cast<int>(std::floor(c.x() * dpr));
    const int py = static_cast<int>(std::floor(c.y() * dpr));
    if (image_.isNull() || !image_.valid(px, py)) return -1;
    return FromQColor(QColor(image_.pixel(px, py)));
}

// ---------------------------------------------------------------- text

float DrawingSurface::TextWidth(const QString& text) const {
    double w = 0;
    for (const QString& line : Lines(text)) w = std::max(w, metrics_.horizontalAdvance(line));
    return PixelsToUserWidth(w);
}

float DrawingSurface::TextHeight(const QString& text) const {
    return PixelsToUserHeight(metrics_.lineSpacing() * Lines(text).size());
}

// Text drawn while redirected widens the bounds the picture must hold (clipped to the interior
// when the redirection keeps to it).
void DrawingSurface::NoteRedirectedText(QRectF ink) {
    if (redirectMode_ == RedirectMode::Inside) ink &= QRectF(QPointF(0, 0), QSizeF(InteriorW(), InteriorH()));
    redirectedText_ |= ink;
}

void DrawingSurface::DrawText(const QString& text, bool newLine) {
    QPainter& p = Painter();
    const QStringList lines = Lines(text);
    const double lineHeight = metrics_.lineSpacing();
    const QPointF origin = Map(curX_, curY_);
    double lastAdvance = -1;  // the last line's width, measured once when it is drawn
    if (p.isActive() && !text.isEmpty()) {
        p.setFont(font_);
        p.setPen(ToQColor(foreColor_));
        penValid_ = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QPointF at(origin.x(), origin.y() + metrics_.ascent() + i * lineHeight);
            p.drawText(at, lines[i]);
            lastAdvance = metrics_.horizontalAdvance(lines[i]);
            textBoxes_.push_back(QRectF(at.x(), at.y() - metrics_.ascent(), lastAdvance, metrics_.height())
                                     .translated(BorderPixels(), BorderPixels()));
            if (redirect_) NoteRedirectedText(metrics_.boundingRect(lines[i]).translated(at));
        }
        Touched();
    }
    const float ySign = ScaleHeight() < 0 ? -1.0f : 1.0f;
    if (newLine) {
        curX_ = ScaleLeft();
        curY_ += ySign * TextHeight(text);
    } else {
        const float xSign = ScaleWidth() < 0 ? -1.0f : 1.0f;
        if (lines.size() > 1) {
            curX_ = ScaleLeft();
            curY_ += ySign * PixelsToUserHeight(lineHeight * (lines.size() - 1));
        }
        if (lastAdvance < 0) lastAdvance = metrics_.horizontalAdvance(lines.back());
        curX_ += xSign * PixelsToUserWidth(lastAdvance);
    }
}

void DrawingSurface::PrintUpward(const QString& text) {
    QPainter& p = Painter();
    if (!p.isActive() || text.isEmpty()) return;
    const QPointF centre = Map(curX_, curY_);
    const double w = metrics_.horizontalAdvance(text), h = metrics_.height();
    p.setFont(font_);
    p.setPen(ToQColor(foreColor_));
    penValid_ = false;
    p.save();
    p.translate(centre);
    p.rotate(-90);
    p.drawText(QPointF(-w / 2, -h / 2 + metrics_.ascent()), text);
    p.restore();
    const QRectF box(centre.x() - h / 2, centre.y() - w / 2, h, w);
    textBoxes_.push_back(box.translated(BorderPixels(), BorderPixels()));
    if (redirect_) NoteRedirectedText(box);
    Touched(box, 2);
}

void DrawingSurface::Print(const QString& text) { DrawText(text, true); }
void DrawingSurface::PrintContinue(const QString& text) { DrawText(text, false); }

// ---------------------------------------------------------------- widget

void DrawingSurface::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        CopyChart(ChartRoot(*this));
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DrawingSurface::contextMenuEvent(QContextMenuEvent* e) {
    ShowChartMenu(*this, e->globalPos());
    e->accept();
}

bool DrawingSurface::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    switch (e->type()) {
    case QEvent::ScreenChangeInternal:
    case QEvent::ParentChange:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        UpdateScreenRatio();
        break;
    default:
        break;
    }
    return handled;
}

void DrawingSurface::paintEvent(QPaintEvent* e) {
    updatePending_ = false;
    EnsureImage();
    EndPainting();
    QPainter p(this);
    const int b = BorderPixels();
    DrawImageParts(p, e->region());
    if (b > 0) {
        // Sunken frame: dark above-left, light below-right, two pixels deep, drawn over the
        // image's last device pixel.  Filled one-pixel bands rather than lines: at a fractional
        // ratio a line falls on one device row and leaves the next unpainted (showing whatever
        // lay behind the surface), a band covers its whole share.
        const int w = width(), h = height();
        p.fillRect(QRect(0, 0, w - 1, 1), QColor(0x80, 0x80, 0x80));
        p.fillRect(QRect(0, 0, 1, h - 1), QColor(0x80, 0x80, 0x80));
        p.fillRect(QRect(0, h - 1, w, 1), Qt::white);
        p.fillRect(QRect(w - 1, 0, 1, h), Qt::white);
        p.fillRect(QRect(1, 1, w - 3, 1), QColor(0x40, 0x40, 0x40));
        p.fillRect(QRect(1, 1, 1, h - 3), QColor(0x40, 0x40, 0x40));
        p.fillRect(QRect(1, h - 2, w - 2, 1), QColor(0xD4, 0xD0, 0xC8));
        p.fillRect(QRect(w - 2, 1, 1, h - 2), QColor(0xD4, 0xD0, 0xC8));
    }
}

// The image, or only the parts asked for (an animation repaints a few dots): at a whole-number
// ratio each part is copied on its own; at a fractional one the image goes whole, clipped to the
// parts, so no copy starts between device pixels.
void DrawingSurface::DrawImageParts(QPainter& p, const QRegion& region) {
    if (image_.isNull()) return;
    const int b = BorderPixels();
    const qreal dpr = image_.devicePixelRatio();
    if (dpr != std::floor(dpr) || region.rectCount() > 64) {
        p.drawImage(QPointF(b, b), image_);
        return;
    }
    const QRect interior(QPoint(b, b), InteriorSize());
    const int k = static_cast<int>(dpr);
    for (const QRect& part : region) {
        const QRect r = part & interior;
        if (r.isEmpty()) continue;
        p.drawImage(r.topLeft(), image_, QRect((r.topLeft() - interior.topLeft()) * k, r.size() * k));
    }
}

void DrawingSurface::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    EnsureImage();
}

void DrawingSurface::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    UpdateScreenRatio();
    EnsureImage();
}

// ---------------------------------------------------------------- scrolling

int DrawingSurface::ScrollImageLeft(int devicePixels, int margin) {
    EnsureImage();
    EndPainting();
    if (image_.isNull()) return 0;
    const int w = image_.width();
    const int k = std::clamp(devicePixels, 0, w);
    const int first = std::max(0, w - k - std::max(0, margin));
    const QRgb background = ToQColor(backColor_).rgb();
    for (int y = 0; y < image_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        if (k > 0) std::memmove(row, row + k, static_cast<size_t>(w - k) * sizeof(QRgb));
        std::fill(row + first, row + w, background);
    }
    Touched();
    return first;
}

void DrawingSurface::ClipToColumnsFrom(int firstColumn) {
    EndPainting();  // the next drawing call begins a painter with the clip
    clipFromColumn_ = firstColumn >= 0 ? firstColumn : -1;
}

} // namespace ui
