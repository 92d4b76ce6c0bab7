// An immediate-mode drawing surface with a persistent image.
//
// Every chart, schematic and picture of the program draws through this class with the classic
// picture-box vocabulary: a user scale, a current position, pen/fill/font state and drawing
// calls whose results stay in an off-screen image until Cls.  The widget only blits that image
// (plus its border), so a surface can be drawn into without being shown (tests, gallery) and
// hiding or covering it never loses a drawing.
//
// Geometry:
//   - Left/Top/Width/Height place the surface in its container, in twips (the outer size,
//     border included).
//   - The interior (inside the border) spans x from ScaleLeft to ScaleLeft + ScaleWidth and y from
//     ScaleTop to ScaleTop + ScaleHeight.  Until a scale is set the surface works in twips with
//     the origin at the top-left corner.  A negative ScaleHeight (or Scale with y1 > y2) makes y
//     grow upward.  A user scale is kept when the surface is resized (the units stretch); the
//     twips scale follows the size.
//   - DrawWidth is in pixels; font sizes are in points.
// Colours are 0xBBGGRR integers (see ui/Color.h).
//
// The image is held at the device pixel ratio of the widget's screen (or a forced ratio, see
// SetRenderPixelRatio), antialiased, so lines and text stay crisp on high-density screens.
// Horizontal and vertical lines and box edges are snapped to device pixels.  The ratio is read
// from the screen when the surface is shown, reparented or moved to another screen, not per call.
//
// Solid segments drawn one after another are stroked together when the pen changes or anything
// else is drawn (the look is that of separate strokes), and a drawing call repaints only the part
// of the widget it touched.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTransform>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ui {

// FillStyle values.
enum FillStyleKind : int16_t {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7,
    vbDots = 8,  // a sparse grid of dots (beyond the classic seven)
};

// DrawStyle values; the broken styles apply only at DrawWidth 1 (wider pens draw solid).
enum DrawStyleKind : int16_t {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget* parent = nullptr);
    ~DrawingSurface() override;

    // ---- placement in the container (twips) ----
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Negative sizes are refused (return false, nothing changes).
    bool SetLeft(double twips);
    bool SetTop(double twips);
    bool SetWidth(double twips);
    bool SetHeight(double twips);
    bool Move(double left, double top, double width, double height);

    // ---- appearance ----
    // 0 = none, 1 = fixed single (a sunken frame; the interior shrinks accordingly).
    int16_t BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int16_t style);
    int32_t BackColor() const { return backColor_; }
    // Setting the background colour clears the drawing, as a picture box does.
    void SetBackColor(int32_t bgr);

    // ---- user scale ----
    float ScaleLeft() const;
    float ScaleTop() const;
    float ScaleWidth() const;
    float ScaleHeight() const;
    void SetScaleLeft(float v);
    void SetScaleTop(float v);
    void SetScaleWidth(float v);   // zero is ignored (no scale can be zero wide)
    void SetScaleHeight(float v);  // zero is ignored
    // Interior corners: top-left = (x1, y1), bottom-right = (x2, y2).
    void Scale(float x1, float y1, float x2, float y2);
    // Back to the twips scale with the origin at the top-left corner.
    void ScaleToTwips();

    // Conversions between user units and the widget's logical pixels (border included).
    QPointF ToPixels(float x, float y) const;
    float ToUserX(double widgetPixelX) const;
    float ToUserY(double widgetPixelY) const;
    // A length in logical pixels expressed in user units (absolute value).
    float PixelsToUserWidth(double pixels) const;
    float PixelsToUserHeight(double pixels) const;
    // Places a child widget with its top-left corner at (x, y) in this surface's user units.
    void PlaceChild(QWidget& child, float x, float y) const;

    // ---- current position ----
    float CurrentX() const { return curX_; }
    float CurrentY() const { return curY_; }
    void SetCurrentX(float x) { curX_ = x; }
    void SetCurrentY(float y) { curY_ = y; }

    // ---- pen, fill ----
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t bgr) { foreColor_ = bgr; }
    int32_t FillColor() const { return fillColor_; }
    void SetFillColor(int32_t bgr) { fillColor_ = bgr; }
    int16_t FillStyle() const { return fillStyle_; }
    void SetFillStyle(int16_t style) { fillStyle_ = style; }
    int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int16_t pixels);  // at least 1
    int16_t DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int16_t style) { drawStyle_ = style; }

    // ---- font ----
    // FontName reads back the name as set ("Arial"); the family drawn is its substitute.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    // Point size, snapped to whole pixels at 96 dpi (11 reads back as 11.25).
    float FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const { return font_.bold(); }
    void SetFontBold(bool on);
    bool FontItalic() const { return font_.italic(); }
    void SetFontItalic(bool on);
    bool FontUnderline() const { return font_.underline(); }
    void SetFontUnderline(bool on);
    void SetFont(const QString& name, double points, bool bold);
    // The font drawn with (for callers that lay text out themselves).
    const QFont& DrawingFont() const { return font_; }

    // ---- drawing ----
    // Clear to the background colour; current position to (0, 0).
    void Cls();
    // Segment from (x1, y1) to (x2, y2) in ForeColor or the given colour; current position moves
    // to the end point.
    void Line(float x1, float y1, float x2, float y2, std::optional<int32_t> color = std::nullopt);
    // Segment from the current position.
    void LineTo(float x, float y, std::optional<int32_t> color = std::nullopt);
    // Rectangle outline between two corners in ForeColor (or the colour), interior by
    // FillStyle/FillColor; current position moves to (x2, y2).
    void Box(float x1, float y1, float x2, float y2, std::optional<int32_t> color = std::nullopt);
    // Rectangle filled with the line colour (ForeColor or the colour).
    void FilledBox(float x1, float y1, float x2, float y2, std::optional<int32_t> color = std::nullopt);
    // Circle of radius r (in x-units) about (x, y); interior by FillStyle/FillColor.  With start
    // and end (radians, counter-clockwise from 3 o'clock) an arc; a negative angle also draws the
    // radius to that end, and both negative make a pie, filled like a circle.  aspect is the ratio
    // of vertical to horizontal radius (r is the horizontal radius when aspect < 1, the vertical
    // one otherwise).  The current position moves to the centre.
    void Circle(float x, float y, float r, std::optional<int32_t> color = std::nullopt,
                std::optional<float> start = std::nullopt, std::optional<float> end = std::nullopt,
                float aspect = 1.0f);
    // A polygon through the points (user units) filled in ForeColor or the colour, antialiased,
    // without an outline; current position moves to the last point.
    void FilledPolygon(std::span<const QPointF> points, std::optional<int32_t> color = std::nullopt);
    // One point (a dot of DrawWidth pixels) in ForeColor or the colour; current position moves there.
    void PSet(float x, float y, std::optional<int32_t> color = std::nullopt);
    // An image stretched over the rectangle from (x, y) to (x + w, y + h), smoothly resampled
    // (the picture box's PaintPicture); its transparent pixels let the drawing show through.
    void PaintPicture(const QImage& picture, float x, float y, float w, float h);
    // Colour of the image pixel under (x, y); -1 outside the interior.
    int32_t Point(float x, float y);

    // Text with its top-left corner at the current position, in ForeColor.  Print then moves to
    // the start of the next line (x = ScaleLeft, y + TextHeight); PrintContinue leaves the
    // position just after the text on the same line.  Text is drawn without background.
    void Print(const QString& text = QString());
    void PrintContinue(const QString& text);
    // One line of text turned a quarter to the left (reading upwards, as a value axis's title),
    // centred on the current position, in ForeColor; the position does not move.
    void PrintUpward(const QString& text);
    // Extent of a string in user units for the current font (lines separated by '\n' stack; an
    // empty string has the height of one line and zero width).
    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;
    // The box of every line of text drawn since the last Cls, in the widget's logical pixels (as
    // ToPixels), so a caption added later can be placed clear of the labels already there.
    const std::vector<QRectF>& TextBoxes() const { return textBoxes_; }

    // ---- image ----
    // A copy of the persistent image of the interior (its devicePixelRatio is set).
    QImage Image();
    // Render at this device pixel ratio regardless of the screen (0 = follow the screen).  When
    // the ratio changes the drawing so far is kept, resampled; redraw it for full crispness.
    void SetRenderPixelRatio(qreal ratio);
    qreal RenderPixelRatio() const;
    // Interior size in logical pixels.
    QSize InteriorSize() const;

    // ---- scrolling (strip charts) ----
    // Shifts the image left by whole device pixels; the columns that come free at the right, and
    // `margin` columns before them (where the last strokes spill over), show the background colour.
    // Returns the first device column cleared.
    int ScrollImageLeft(int devicePixels, int margin = 0);
    // Confines drawing into the image to the device columns from `firstColumn` to the right edge
    // (a negative column lifts the limit).
    void ClipToColumnsFrom(int firstColumn);

    // ---- redirection (export, print, high-resolution copy) ----
    // While redirected, every drawing call goes to `painter`, this surface's interior placed at
    // `offset` (logical pixels of the painter) and clipped to it; the surface's own image is left
    // as it is.  Cls fills the interior there with the background colour.
    // As a Page (the outermost surface of an exported chart) nothing is clipped, so what the chart
    // draws past the surface's edge (tick labels) is kept, and a background in the window's
    // colour is left to the page, white as the paper or slide it goes on.
    enum class RedirectMode { Inside, Page };
    void BeginRedirect(QPainter* painter, QPointF offset, RedirectMode mode = RedirectMode::Inside);
    void EndRedirect();
    bool Redirected() const { return redirect_ != nullptr; }
    // Drawing calls that reached the redirect target since BeginRedirect.
    int RedirectedCalls() const { return redirectedCalls_; }
    // The box of the text drawn since BeginRedirect, in the interior's logical pixels (a recording
    // painter measures the strokes it keeps, not the text).
    QRectF RedirectedTextBounds() const { return redirectedText_; }

    // The data of the chart drawn here, as tab-separated text with a header line (empty when the
    // drawing has no series).  Set by the chart routines, or, for a chart redrawn many times a
    // second, given as a function that builds the text only when it is copied.
    QString ChartData() const { return chartDataSource_ ? chartDataSource_() : chartData_; }
    void SetChartData(const QString& tsv) {
        chartData_ = tsv;
        chartDataSource_ = nullptr;
    }
    void SetChartDataSource(std::function<QString()> source) {
        chartDataSource_ = std::move(source);
        chartData_.clear();
    }

    // The chart's title and axis titles with their units, kept on the outermost surface for the
    // picture that leaves the program: an export draws around the chart the ones the drawing does
    // not show itself (the screen shows them in a list box, a tab caption or not at all).
    struct Titles {
        QString title;
        bool titleDrawn = false;  // the drawing prints the title itself
        QString xAxis;
        QString yAxis;
    };
    const Titles& ChartTitles() const { return titles_; }
    void SetChartTitles(Titles titles) { titles_ = std::move(titles); }
    void SetAxisTitles(const QString& xAxis, const QString& yAxis) {
        titles_.xAxis = xAxis;
        titles_.yAxis = yAxis;
    }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Ctrl+C copies the chart; the context menu copies or saves it.
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int BorderPixels() const;
    // The painter for a drawing call; any segments still waiting are stroked first unless the
    // call adds another segment.
    QPainter& Painter(bool addsSegment = false);
    void FlushLines();
    void EndPainting();
    void UpdateScreenRatio();
    void EnsureImage();
    void ApplyPen(int32_t color, bool forLine = true);
    void ApplyBrush();
    double PenDevicePixels() const;
    QPointF Map(float x, float y) const;           // user -> interior logical pixels
    QPointF SnapLinePoint(QPointF p) const;
    QPointF StrokeOffset() const;
    QRectF SnapRect(QRectF r) const;
    void DrawText(const QString& text, bool newLine);
    void FontChanged();
    // Schedules a repaint of the whole widget, or of the part a drawing call touched (a rectangle
    // in interior logical pixels, grown by `pad` for antialiasing and pen width).
    void Touched();
    void Touched(const QRectF& interior, double pad);
    void NoteRedirectedText(QRectF ink);
    void RequestDirtyRepaint();
    void DrawImageParts(QPainter& p, const QRegion& region);
    double InteriorW() const;
    double InteriorH() const;
    bool SetGeometryTwips(double left, double top, double width, double height);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    QPainter* redirect_ = nullptr;
    QPointF redirectOffset_;
    QTransform redirectBase_;
    int redirectedCalls_ = 0;
    RedirectMode redirectMode_ = RedirectMode::Inside;
    QRectF redirectedText_;
    std::vector<QRectF> textBoxes_;
    bool redirectPlaced_ = false;
    Titles titles_;
    QString chartData_;
    std::function<QString()> chartDataSource_;
    bool updatePending_ = false;
    std::vector<QRect> dirty_;
    bool dirtyPosted_ = false;
    std::vector<QLineF> pendingLines_;
    // Where the last broken-style segment ended and how far along its pattern, logical pixels.
    bool dashChained_ = false;
    QPointF dashEnd_;
    double dashPhase_ = 0;
    int clipFromColumn_ = -1;
    struct PenKey {
        int32_t color;
        int16_t width, style;
        bool operator==(const PenKey&) const = default;
    };
    PenKey penKey_{};
    bool penValid_ = false;
    qreal forcedRatio_ = 0;
    qreal screenRatio_ = 1;

    int16_t borderStyle_ = 0;
    int32_t backColor_;
    bool userScale_ = false;
    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;

    float curX_ = 0, curY_ = 0;
    int32_t foreColor_ = 0x000000;
    int32_t fillColor_ = 0x000000;
    int16_t fillStyle_ = vbFSTransparent;
    int16_t drawWidth_ = 1;
    int16_t drawStyle_ = vbSolid;
    QString fontName_;
    QFont font_;
    QFontMetricsF metrics_;
};

} // namespace ui
