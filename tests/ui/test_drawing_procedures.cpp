// The shared drawing procedures and the chart layout helpers.
#include "UiTestSupport.h"

#include "ui/Drawing.h"
#include "ui/Twips.h"

using namespace ui;
using uitest::InkBox;
using uitest::PixelAt;

namespace {

class Procedures : public uitest::UiTest {
protected:
    // Borderless white surface, one user unit per pixel.
    std::unique_ptr<DrawingSurface> MakeSurface(int w, int h) {
        auto s = std::make_unique<DrawingSurface>();
        s->Move(0, 0, w * kTwipsPerPixel, h * kTwipsPerPixel);
        s->SetRenderPixelRatio(1);
        s->SetBackColor(vbWhite);
        s->Scale(0, 0, w, h);
        return s;
    }
};

TEST_F(Procedures, PlaceTextAnchorsEveryCode) {
    const QString text = "HHHH";
    struct Case {
        int16_t code;
        float fx, fy;  // anchor fraction across and down the text box
    } cases[] = {{0, 0, 0},     {1, 0, 0},   {2, 0, 0.5f}, {3, 0, 1},   {4, 0.5f, 0}, {5, 0.5f, 0.5f},
                 {6, 0.5f, 1},  {7, 1, 0},   {8, 1, 0.5f}, {9, 1, 1},   {10, 1, 0},   {-3, 0, 0},
                 {12, 1, 0}};
    for (const Case& c : cases) {
        auto s = MakeSurface(400, 200);
        s->SetFont("Arial", 24, false);
        const float w = s->TextWidth(text), h = s->TextHeight(text);
        const float x = 200, y = 100;
        modPictureCode::PlaceText(*s, x, y, text, c.code);
        // Plain print: the position ends at the left of the next line, one line below the top.
        EXPECT_FLOAT_EQ(s->CurrentX(), 0) << c.code;
        EXPECT_NEAR(s->CurrentY() - h, y - c.fy * h, 1e-3) << c.code;
        // The ink of "HHHH" fills its box across, up to the side bearings.
        const QRect ink = InkBox(s->Image(), vbWhite);
        const float left = x - c.fx * w;
        EXPECT_NEAR(ink.left(), left, 4) << c.code;
        EXPECT_NEAR(ink.right() + 1, left + w, 4) << c.code;
        EXPECT_GE(ink.top(), y - c.fy * h) << c.code;
        EXPECT_LE(ink.bottom(), y - c.fy * h + h) << c.code;
    }
}

TEST_F(Procedures, LabelOnWhiteBoxIsExactlyTheTextExtent) {
    auto s = MakeSurface(300, 150);
    s->SetBackColor(vbBlack);
    s->SetFont("Arial", 9, false);
    s->SetFillStyle(vbFSTransparent);
    const QString text = "45 %";
    const float w = s->TextWidth(text), h = s->TextHeight(text);
    modChartCode::LabelOnWhiteBox(*s, 100, 60, text, vbRed);
    const QImage img = s->Image();
    const QRect box = InkBox(img, vbBlack);
    EXPECT_NEAR(box.left(), 100 - w / 2, 1);
    EXPECT_NEAR(box.top(), 60 - h / 2, 1);
    EXPECT_NEAR(box.width(), w, 1);
    EXPECT_NEAR(box.height(), h, 1);
    // The text is drawn in the colour, inside the box.
    bool red = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c(img.pixel(x, y));
            if (c.red() > 200 && c.green() < 120) red = true;
        }
    EXPECT_TRUE(red);
    // State left behind, and its effect: the next circle is filled white.  The text is the red
    // darkened to read on white.
    EXPECT_EQ(s->ForeColor(), ui::chart::TextShade(vbRed));
    EXPECT_EQ(s->FillColor(), vbWhite);
    EXPECT_EQ(s->FillStyle(), vbFSSolid);
    s->Circle(220, 75, 30);
    EXPECT_EQ(s->Point(220, 75), vbWhite);
}

TEST_F(Procedures, LabelOnWhiteBoxWithEmptyTextDrawsNothingVisible) {
    auto s = MakeSurface(100, 100);
    s->SetBackColor(vbBlack);
    modChartCode::LabelOnWhiteBox(*s, 50, 50, "", vbRed);
    EXPECT_TRUE(InkBox(s->Image(), vbBlack).isNull());
    EXPECT_EQ(s->FillStyle(), vbFSSolid);
}

TEST_F(Procedures, ChartTitleCentresOverThePlotAndLeavesArial9) {
    DrawingSurface container;
    container.Move(0, 0, 4935, 3765);
    container.SetRenderPixelRatio(1);
    container.SetBackColor(vbWhite);
    auto* plot = new DrawingSurface(&container);
    plot->SetBorderStyle(1);
    plot->Move(720, 450, 3735, 2895);
    container.SetFont("Courier New", 20, true);
    container.SetFontItalic(true);

    // Reference extent of the title font.
    DrawingSurface ref;
    ref.SetFont("Times New Roman", 11, true);
    const QString title = "Equation of time plot";
    const float tw = ref.TextWidth(title), th = ref.TextHeight(title);

    modChartCode::ChartTitle(*plot, container, title);
    // Printed from y = plot.Top - height: the line ends exactly on the plot's top edge.
    EXPECT_NEAR(container.CurrentY(), plot->Top(), 1e-3);
    EXPECT_NEAR(container.CurrentY() - th, 450 - th, 1e-3);
    const QRect ink = InkBox(container.Image(), vbWhite);
    const float centrePx = (720 + 3735 / 2.0f) / kTwipsPerPixel;
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, centrePx, 2);
    EXPECT_NEAR(ink.width(), tw / kTwipsPerPixel, 5);  // ink lies inside the advance
    EXPECT_LE(ink.bottom(), 450 / kTwipsPerPixel);
    EXPECT_GE(ink.top(), (450 - th) / kTwipsPerPixel);
    // The font left for the tick labels.
    EXPECT_EQ(container.FontName(), "Arial");
    EXPECT_FLOAT_EQ(container.FontSize(), 9.0f);
    EXPECT_FALSE(container.FontBold());
    EXPECT_EQ(container.DrawingFont().family(), "Liberation Sans");
}

TEST_F(Procedures, TickLabelsSitAroundThePlot) {
    DrawingSurface container;
    container.Move(0, 0, 6000, 4000);
    auto* plot = new DrawingSurface(&container);
    plot->Move(900, 300, 4500, 3000);
    container.SetFont("Arial", 9, false);
    const QString t = "150";
    chart::XTickLabel(*plot, container, 0.5f, t);
    // Plain print: y is one line below where the label started.
    EXPECT_NEAR(container.CurrentY() - container.TextHeight(t), 300 + 3000 + 50, 1e-3);
    chart::YTickLabel(*plot, container, 0.25f, t);
    EXPECT_NEAR(container.CurrentY() - container.TextHeight(t), 300 + 750 - container.TextHeight(t) / 2, 1e-3);
}

TEST_F(Procedures, ComponentBoxIsFilledWithARaisedEdge) {
    auto s = MakeSurface(200, 200);
    s->ScaleToTwips();
    s->SetFillStyle(vbFSTransparent);
    const float x = 1500, y = 1500, w = 1200, h = 900;
    modPictureCode::ComponentBox(*s, x, y, w, h, 0xC0FFC0);
    EXPECT_EQ(s->Point(x, y), 0xC0FFC0);
    // Black border on the right and bottom edges, white highlight along the top and left.
    EXPECT_EQ(s->Point(x + w / 2, y), vbBlack);
    EXPECT_EQ(s->Point(x, y + h / 2), vbBlack);
    EXPECT_EQ(s->Point(x, y - h / 2), vbWhite);
    EXPECT_EQ(s->Point(x - w / 2, y), vbWhite);
    EXPECT_EQ(s->DrawWidth(), 1);
    EXPECT_EQ(s->ForeColor(), vbBlack);
    EXPECT_EQ(s->FillStyle(), vbFSTransparent);
}

TEST_F(Procedures, ValveAndPumpSymbols) {
    const int32_t fill = vbYellow;
    auto s = MakeSurface(300, 150);
    modPictureCode::CrossedCircle(*s, 75, 75, 50, fill);
    EXPECT_EQ(s->FillStyle(), vbFSSolid);
    EXPECT_EQ(s->ForeColor(), vbBlack);
    modPictureCode::PumpSymbol(*s, 225, 75, 50, fill);
    const QImage img = s->Image();
    using uitest::DarkNear;
    // Valve: the diagonals cross at the centre (factor 0.707), disc between them, black outline.
    EXPECT_TRUE(DarkNear(img, 75, 75));
    EXPECT_TRUE(DarkNear(img, 75 + 21, 75 + 21));
    EXPECT_TRUE(DarkNear(img, 75 - 21, 75 + 21));
    EXPECT_EQ(PixelAt(img, 75 + 25, 75), fill);
    EXPECT_EQ(PixelAt(img, 75, 75 - 25), fill);
    EXPECT_TRUE(DarkNear(img, 125, 75));
    EXPECT_TRUE(DarkNear(img, 75, 25));
    // Pump: a triangle, apex up at the top of the circle, base at y + 0.5 r, corners at +-0.866 r.
    EXPECT_EQ(PixelAt(img, 225, 75), fill);
    EXPECT_TRUE(DarkNear(img, 225, 100));
    EXPECT_TRUE(DarkNear(img, 225, 25));
    EXPECT_TRUE(DarkNear(img, 225 + 43, 100));
    EXPECT_EQ(PixelAt(img, 225 - 30, 75 - 30), fill);  // inside the disc, outside the triangle
    EXPECT_EQ(PixelAt(img, 225, 75 + 40), fill);       // below the base
}

} // namespace
