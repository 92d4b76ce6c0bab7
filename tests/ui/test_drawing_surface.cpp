// Drawing surface: user scale, current position, persistence, pen/fill behaviour, HiDPI.
#include "UiTestSupport.h"

#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <numbers>

using namespace ui;
using uitest::InkBox;
using uitest::PixelAt;

namespace {

class Surface : public uitest::UiTest {
protected:
    // A borderless white surface whose interior is w x h logical pixels.
    void Make(int w, int h) {
        s = std::make_unique<DrawingSurface>();
        s->Move(0, 0, w * kTwipsPerPixel, h * kTwipsPerPixel);
        s->SetRenderPixelRatio(1);
        s->SetBackColor(vbWhite);
    }
    std::unique_ptr<DrawingSurface> s;
};

TEST_F(Surface, TwipsScaleUntilAScaleIsSet) {
    Make(200, 100);
    EXPECT_EQ(s->Width(), 3000);
    EXPECT_EQ(s->Height(), 1500);
    EXPECT_FLOAT_EQ(s->ScaleWidth(), 3000);
    EXPECT_FLOAT_EQ(s->ScaleHeight(), 1500);
    // A border takes two pixels on each side off the interior.
    s->SetBorderStyle(1);
    EXPECT_FLOAT_EQ(s->ScaleWidth(), (200 - 4) * 15);
    EXPECT_EQ(s->InteriorSize(), QSize(196, 96));
    EXPECT_FALSE(s->SetWidth(-15));
    EXPECT_EQ(s->Width(), 3000);
}

TEST_F(Surface, UserScaleMapsCornersIncludingScaleLeft) {
    Make(200, 100);
    s->SetScaleLeft(-180);
    s->SetScaleWidth(180);
    s->SetScaleHeight(50);
    struct Case {
        float x, y;
        double px, py;
    } cases[] = {{-180, 0, 0, 0}, {0, 50, 200, 100}, {-90, 25, 100, 50}, {-45, 10, 150, 20}};
    for (const Case& c : cases) {
        const QPointF p = s->ToPixels(c.x, c.y);
        EXPECT_NEAR(p.x(), c.px, 1e-4) << c.x;
        EXPECT_NEAR(p.y(), c.py, 1e-4) << c.y;
    }
    // What is drawn lands where the mapping says.
    s->PSet(-45, 10, vbRed);
    EXPECT_EQ(PixelAt(s->Image(), 150, 20), vbRed);
    EXPECT_EQ(s->Point(-45, 10), vbRed);
    EXPECT_EQ(s->Point(-46, 10), vbWhite);
    // The scale survives a resize: the same user point moves with the size.
    s->Move(0, 0, 400 * 15, 100 * 15);
    EXPECT_FLOAT_EQ(s->ScaleWidth(), 180);
    EXPECT_NEAR(s->ToPixels(-90, 25).x(), 200, 1e-4);
}

TEST_F(Surface, ScaleWithYUpward) {
    Make(100, 100);
    s->Scale(0, 10, 100, 0);  // y = 10 at the top, 0 at the bottom
    EXPECT_FLOAT_EQ(s->ScaleHeight(), -10);
    EXPECT_NEAR(s->ToPixels(0, 0).y(), 100, 1e-4);
    EXPECT_NEAR(s->ToPixels(0, 10).y(), 0, 1e-4);
    EXPECT_GT(s->TextHeight("A"), 0);
    // A plain print still moves one line down the screen, i.e. to smaller y.
    s->SetCurrentY(8);
    s->Print("A");
    EXPECT_NEAR(s->CurrentY(), 8 - s->TextHeight("A"), 1e-5);
}

TEST_F(Surface, PrintMovesTheCurrentPosition) {
    Make(300, 200);
    s->Scale(10, 0, 310, 200);  // one unit per pixel, ScaleLeft 10
    const float h = s->TextHeight("A");
    s->SetCurrentX(50);
    s->SetCurrentY(20);
    s->PrintContinue("abc");
    EXPECT_NEAR(s->CurrentX(), 50 + s->TextWidth("abc"), 1e-4);
    EXPECT_FLOAT_EQ(s->CurrentY(), 20);
    s->Print("def");
    EXPECT_FLOAT_EQ(s->CurrentX(), 10);
    EXPECT_NEAR(s->CurrentY(), 20 + h, 1e-4);
    s->Print();  // an empty line
    EXPECT_NEAR(s->CurrentY(), 20 + 2 * h, 1e-4);
    EXPECT_NEAR(s->TextHeight("a\nb"), 2 * h, 1e-4);
    EXPECT_FLOAT_EQ(s->TextWidth(""), 0);
    // Text is drawn with its top-left corner at the position printed from.
    const QRect ink = InkBox(s->Image(), vbWhite);
    EXPECT_GE(ink.left(), 50 - 10);  // "abc" from x = 50 -> pixel 40
    EXPECT_GE(ink.top(), 20);
    s->Cls();
    EXPECT_FLOAT_EQ(s->CurrentX(), 0);
    EXPECT_FLOAT_EQ(s->CurrentY(), 0);
    EXPECT_TRUE(InkBox(s->Image(), vbWhite).isNull());
}

TEST_F(Surface, TextExtentsAreInUserUnits) {
    Make(200, 100);
    const float twipsW = s->TextWidth("Chart");
    const float twipsH = s->TextHeight("Chart");
    s->SetScaleWidth(100);  // 2 pixels per unit
    s->SetScaleHeight(200); // 0.5 pixel per unit
    EXPECT_NEAR(s->TextWidth("Chart"), twipsW / 15 / 2, 1e-3);
    EXPECT_NEAR(s->TextHeight("Chart"), twipsH / 15 * 2, 1e-3);
}

TEST_F(Surface, FontNamesSizesAndSubstitution) {
    Make(50, 50);
    s->SetFont("Times New Roman", 11, true);
    EXPECT_EQ(s->FontName(), "Times New Roman");
    EXPECT_EQ(s->DrawingFont().family(), "Liberation Serif");
    EXPECT_FLOAT_EQ(s->FontSize(), 11.25f);  // whole pixels at 96 dpi
    EXPECT_TRUE(s->FontBold());
    s->SetFontName("Arial");
    EXPECT_EQ(s->DrawingFont().family(), "Liberation Sans");
    s->SetFontSize(9);
    EXPECT_FLOAT_EQ(s->FontSize(), 9.0f);
}

TEST_F(Surface, BoxesAndFillStyles) {
    Make(100, 100);
    s->Scale(0, 0, 100, 100);
    s->SetForeColor(vbBlue);
    s->SetFillColor(vbYellow);
    // Transparent fill (the default): only the outline.
    s->Box(10, 10, 40, 40);
    EXPECT_EQ(s->Point(25, 25), vbWhite);
    EXPECT_EQ(s->Point(10, 25), vbBlue);
    s->SetFillStyle(vbFSSolid);
    s->Box(50, 10, 80, 40);
    EXPECT_EQ(s->Point(65, 25), vbYellow);
    // A filled box takes the line colour.
    s->FilledBox(10, 60, 40, 90, vbGreen);
    EXPECT_EQ(s->Point(25, 75), vbGreen);
    EXPECT_EQ(s->Point(39.5f, 89.5f), vbGreen);
    EXPECT_EQ(s->Point(40.5f, 75), vbWhite);
    EXPECT_FLOAT_EQ(s->CurrentX(), 40);
    EXPECT_FLOAT_EQ(s->CurrentY(), 90);
}

TEST_F(Surface, CircleRadiusIsInXUnitsAndRoundOnScreen) {
    Make(200, 200);
    s->Scale(0, 0, 100, 10);  // x: 2 px per unit, y: 20 px per unit
    s->SetFillStyle(vbFSSolid);
    s->SetFillColor(vbRed);
    s->Circle(50, 5, 10);  // 20 px radius in both directions
    EXPECT_EQ(s->Point(50, 5), vbRed);
    EXPECT_EQ(s->Point(50 + 9, 5), vbRed);     // 18 px right
    EXPECT_EQ(s->Point(50, 5 + 0.9f), vbRed);  // 18 px down
    EXPECT_EQ(s->Point(50, 5 + 1.1f), vbWhite);
    EXPECT_EQ(s->Point(50 + 11, 5), vbWhite);
    EXPECT_FLOAT_EQ(s->CurrentX(), 50);
    EXPECT_FLOAT_EQ(s->CurrentY(), 5);
}

TEST_F(Surface, ArcsAndPies) {
    Make(200, 200);
    s->Scale(0, 0, 200, 200);
    s->SetFillStyle(vbFSSolid);
    s->SetFillColor(vbRed);
    // An arc is never filled.
    s->Circle(50, 50, 40, vbBlack, 0.0f, static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(s->Point(60, 40), vbWhite);
    const QImage arc = s->Image();
    EXPECT_TRUE(uitest::DarkNear(arc, 50, 10));   // the arc's end at 12 o'clock
    EXPECT_TRUE(uitest::DarkNear(arc, 90, 50));   // its start at 3 o'clock
    EXPECT_FALSE(uitest::DarkNear(arc, 50, 90));  // 6 o'clock is not on it
    EXPECT_FALSE(uitest::DarkNear(arc, 10, 50));
    // Negative angles draw the radii and make a filled pie (here the upper-right quarter).
    s->Circle(150, 150, 40, vbBlack, -0.0001f, static_cast<float>(-std::numbers::pi / 2));
    EXPECT_EQ(s->Point(165, 135), vbRed);
    EXPECT_EQ(s->Point(165, 165), vbWhite);
    EXPECT_EQ(s->Point(135, 135), vbWhite);
}

TEST_F(Surface, DottedLinesHaveGapsAndWidePensAreSolid) {
    Make(100, 20);
    s->Scale(0, 0, 100, 20);
    s->SetDrawStyle(vbDot);
    s->Line(0, 5, 100, 5);
    int black = 0, white = 0;
    for (int x = 2; x < 98; ++x) (s->Point(x + 0.5f, 5.5f) == vbWhite ? white : black)++;
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
    s->SetDrawWidth(3);  // broken styles apply only to 1-pixel pens
    s->Line(0, 15, 100, 15);
    for (int x = 3; x < 97; ++x) EXPECT_EQ(s->Point(x + 0.5f, 15.5f), vbBlack) << x;
    EXPECT_EQ(s->DrawWidth(), 3);
}

TEST_F(Surface, SettingBackColorClears) {
    Make(40, 40);
    s->FilledBox(0, 0, 300, 300, vbBlack);
    s->SetBackColor(vbGreen);
    const QImage img = s->Image();
    EXPECT_TRUE(InkBox(img, vbGreen).isNull());
}

TEST_F(Surface, DrawingPersistsAcrossHideShowAndGrowth) {
    DrawingSurface top;
    top.SetRenderPixelRatio(1);
    top.resize(120, 80);
    top.SetBackColor(vbWhite);
    top.show();
    top.Scale(0, 0, 120, 80);
    top.FilledBox(10, 10, 30, 30, vbRed);
    QCoreApplication::processEvents();
    top.hide();
    QCoreApplication::processEvents();
    top.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(top.Point(20, 20), vbRed);
    // What the widget paints is the image.
    const QImage shown = top.grab().toImage();
    EXPECT_EQ(PixelAt(shown, 20, 20), vbRed);
    EXPECT_EQ(PixelAt(shown, 50, 50), vbWhite);
    // Growing keeps the drawing at the top-left and shows the background in the new area.
    top.SetBackColor(vbWhite);
    top.FilledBox(0, 0, 120, 80, vbBlue);
    top.resize(200, 120);
    QCoreApplication::processEvents();
    const QImage grown = top.Image();
    EXPECT_EQ(grown.size(), QSize(200, 120));
    EXPECT_EQ(PixelAt(grown, 100, 60), vbBlue);
    EXPECT_EQ(PixelAt(grown, 150, 100), vbWhite);
}

TEST_F(Surface, HiDpiRenderingIsCrisp) {
    // The same drawing at ratio 1 and 2: horizontal lines cover whole device pixels.
    for (qreal ratio : {1.0, 2.0}) {
        DrawingSurface d;
        d.Move(0, 0, 300 * 15, 120 * 15);
        d.SetRenderPixelRatio(ratio);
        d.SetBackColor(vbWhite);
        d.Scale(0, 0, 300, 120);
        d.Line(10, 20, 290, 20);
        d.SetFont("Arial", 9, false);
        d.SetCurrentX(10);
        d.SetCurrentY(40);
        d.Print("Hours of sunlight 0.0 kW");
        d.SetDrawWidth(2);
        d.Circle(250, 80, 25, vbBlue);
        const QImage img = d.Image();
        ASSERT_EQ(img.width(), int(300 * ratio));
        ASSERT_DOUBLE_EQ(img.devicePixelRatio(), ratio);
        const int y0 = int(20 * ratio);
        for (int k = 0; k < int(ratio); ++k) EXPECT_EQ(PixelAt(img, 150 * int(ratio), y0 + k), vbBlack);
        EXPECT_EQ(PixelAt(img, 150 * int(ratio), y0 - 1), vbWhite);
        EXPECT_EQ(PixelAt(img, 150 * int(ratio), y0 + int(ratio)), vbWhite);
        // The text is the same size in logical pixels.
        const QRect ink = InkBox(img.copy(0, int(35 * ratio), int(200 * ratio), int(30 * ratio)), vbWhite);
        EXPECT_NEAR(ink.width() / ratio, d.TextWidth("Hours of sunlight 0.0 kW"), 3.0);
        if (ratio == 2.0) img.save(QDir(QCoreApplication::applicationDirPath()).filePath("ui_dpr2.png"));
    }
}

// Solid segments wait for one stroke call: whatever is drawn next must still land on top of them,
// and each keeps its own colour.
TEST_F(Surface, WaitingSegmentsKeepTheirColourAndOrder) {
    Make(100, 40);
    s->Scale(0, 0, 100, 40);
    s->SetCurrentX(0);
    s->SetCurrentY(10);
    s->LineTo(50, 10, vbRed);
    s->LineTo(100, 10, vbBlue);
    s->Line(0, 30, 100, 30, vbGreen);
    s->FilledBox(60, 25, 80, 35, vbWhite);  // covers part of the green line
    s->PSet(10, 30, vbBlack);                // a dot on it
    const QImage img = s->Image();
    EXPECT_EQ(PixelAt(img, 25, 10), vbRed);
    EXPECT_EQ(PixelAt(img, 75, 10), vbBlue);
    EXPECT_EQ(PixelAt(img, 40, 30), vbGreen);
    EXPECT_EQ(PixelAt(img, 70, 30), vbWhite);
    EXPECT_EQ(PixelAt(img, 10, 30), vbBlack);
    // A wide polyline with a sharp turn has no gap at its corner.
    s->Cls();
    s->SetDrawWidth(2);
    s->Line(10, 35, 40, 5, vbBlack);
    s->LineTo(70, 35, vbBlack);
    EXPECT_EQ(s->Point(40, 5.5f), vbBlack);
}

// A drawing call repaints only what it touched: a dot away from a child control leaves the
// control unpainted; Cls repaints everything.
TEST_F(Surface, ADotRepaintsOnlyItsNeighbourhood) {
    DrawingSurface top;
    top.SetRenderPixelRatio(1);
    top.resize(200, 100);
    top.SetBackColor(vbWhite);
    top.Scale(0, 0, 200, 100);
    QWidget child(&top);
    child.setGeometry(150, 10, 40, 20);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    child.installEventFilter(&counter);
    top.show();
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (int i = 0; i < 64; ++i) top.PSet(10 + i, 80, vbRed);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(PixelAt(top.grab().toImage(), 40, 80), vbRed);
    counter.paints = 0;  // the grab painted the child too
    top.Cls();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

// Scrolling moves the picture left by whole device pixels and clears the strip that comes free;
// the column clip confines new drawing to that strip.
TEST_F(Surface, ScrollingAndTheColumnClip) {
    for (qreal ratio : {1.0, 2.0}) {
        DrawingSurface d;
        d.Move(0, 0, 100 * 15, 20 * 15);
        d.SetRenderPixelRatio(ratio);
        d.SetBackColor(vbWhite);
        d.Scale(0, 0, 100, 20);
        const int r = static_cast<int>(ratio);
        d.Line(60, 0, 60, 20, vbBlack);  // covers device columns 60r ... 61r - 1
        d.FilledBox(95, 0, 100, 20, vbRed);
        EXPECT_EQ(d.ScrollImageLeft(10 * r), 90 * r);
        QImage img = d.Image();
        EXPECT_EQ(PixelAt(img, 50 * r, 10), vbBlack) << ratio;
        EXPECT_EQ(PixelAt(img, 60 * r, 10), vbWhite) << ratio;
        EXPECT_EQ(PixelAt(img, 85 * r, 10), vbRed) << ratio;
        for (int x = 90 * r; x < 100 * r; ++x) EXPECT_EQ(PixelAt(img, x, 10), vbWhite) << x;
        d.ClipToColumnsFrom(90 * r);
        d.Line(0, 5, 100, 5, vbBlue);
        d.ClipToColumnsFrom(-1);
        img = d.Image();
        EXPECT_EQ(PixelAt(img, 95 * r, 5 * r), vbBlue) << ratio;
        EXPECT_EQ(PixelAt(img, 40 * r, 5 * r), vbWhite) << ratio;
        d.Line(0, 15, 100, 15, vbBlue);
        EXPECT_EQ(PixelAt(d.Image(), 40 * r, 15 * r), vbBlue) << ratio;
    }
}

} // namespace
