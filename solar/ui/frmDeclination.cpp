#include "solar/ui/frmDeclination.h"

#include "solar/SolarGeometry.h"
#include "solar/ui/SolarCharts.h"
#include "solar/ui/SolarPictures.h"
#include "solar/ui/SolarRandom.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"
#include "ui/ViewerWindows.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

constexpr int32_t kOrbitGrey = 0xC0C0C0;
constexpr int32_t kGlobeMagenta = 0xFF00FF;
constexpr int32_t kAxisGreen = 0x00FF00;
constexpr int32_t kCrossBlue = 0xFF0000;

// The earth pictures last drawn, by size and lighting: a page redrawn at the same size (a
// resize of the other tabs, the page cycle) takes its picture from here.
const QImage& CachedEarth(int pixels, float sunX, float sunY, float sunZ) {
    struct Key {
        int pixels;
        float x, y, z;
        bool operator<(const Key& o) const { return std::tie(pixels, x, y, z) < std::tie(o.pixels, o.x, o.y, o.z); }
    };
    static std::map<Key, QImage> cache;
    const Key key{pixels, sunX, sunY, sunZ};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 16) cache.clear();
    return cache[key] = solarui::EarthPicture(pixels, solar::kAxisTilt, sunX, sunY, sunZ);
}

struct Vec3 {
    double x, y, z;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
    double dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 unit() const {
        const double l = std::sqrt(dot(*this));
        return l > 0 ? *this * (1 / l) : *this;
    }
};
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

} // namespace

frmDeclination::frmDeclination(QWidget* parent) : ChildForm("frmDeclination", parent) {
    // Wide enough that the texts of the schematic pages clear the pictures.
    DesignWidthTwips = 8400;
    DesignHeightTwips = 5400;
    setWindowTitle(QStringLiteral("Solar declination angle"));
    setFont(ui::DefaultFont());
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto* explanation = new QWidget;
    auto* schematic = new QWidget;
    auto* graph = new QWidget;
    SSTab1->addTab(explanation, QStringLiteral("Explanation"));
    SSTab1->addTab(schematic, QStringLiteral("Schematic of angles"));
    SSTab1->addTab(graph, QStringLiteral("Declination graph"));

    rtbExplanation = ui::MakeTextPane(explanation, "rtbExplanation");
    rtbExplanation->setFont(ui::DefaultFont());
    ui::TryMove(*rtbExplanation, 60, 30, 5985, 3570);
    ui::ShowScreenText(*rtbExplanation, "Declination");

    picSchematic = new ui::DrawingSurface(schematic);
    picSchematic->setObjectName("picSchematic");
    picSchematic->SetBackColor(ui::vbBlack);
    picSchematic->Move(60, 30, 5985, 3570);
    cmdForward = new QPushButton(QStringLiteral(">>"), picSchematic);
    cmdForward->setObjectName("cmdForward");
    cmdForward->setToolTip(QStringLiteral("View more schematics"));
    ui::TryMove(*cmdForward, 0, 0, 495, 315);
    connect(cmdForward, &QPushButton::clicked, this, [this] { cmdForward_Click(); });

    picBox = new ui::DrawingSurface(graph);
    picBox->setObjectName("picBox");
    picBox->Move(60, 30, 5985, 3570);
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(ui::vbWhite);
    picChart->Move(ui::chart::kPlotLeft, ui::chart::kPlotTop, 5065, 2870);

    SSTab1->setCurrentIndex(0);
}

void frmDeclination::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    const int tabWidth = ui::FormWidth(*this) - 120, tabHeight = ui::FormHeight(*this) - 400;
    ui::TrySetWidth(*SSTab1, tabWidth);
    ui::TrySetHeight(*SSTab1, tabHeight);
    const int tw = ui::WidthTwips(*SSTab1), th = ui::HeightTwips(*SSTab1);
    ui::TrySetWidth(*rtbExplanation, tw - 200);
    ui::TrySetHeight(*rtbExplanation, th - 450);
    picBox->SetWidth(tw - 200);
    picBox->SetHeight(th - 450);
    picSchematic->SetWidth(tw - 200);
    picSchematic->SetHeight(th - 450);
    picChart->SetWidth(picBox->Width() - ui::chart::kPlotLeft - 260);
    picChart->SetHeight(picBox->Height() - ui::chart::kPlotTop - ui::chart::kPlotBelow);
    solarui::DrawDeclinationChart(*picChart, *picBox);
    DrawPage();
    ui::TrySetLeft(*cmdForward, picSchematic->Width() - ui::WidthTwips(*cmdForward));
    ui::TrySetTop(*cmdForward, picSchematic->Height() - ui::HeightTwips(*cmdForward));
}

void frmDeclination::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

void frmDeclination::cmdForward_Click() {
    page_ = static_cast<int16_t>(page_ % 4 + 1);
    DrawPage();
}

void frmDeclination::DrawPage() {
    switch (page_) {
    case 1: SchematicPage1(); break;
    case 2: SchematicPage2(); break;
    case 3: SchematicPage3(); break;
    default: SchematicPage4(); break;
    }
}

void frmDeclination::draw_sun(float x, float y, ui::DrawingSurface& surface) { solarui::draw_sun(x, y, surface); }

void frmDeclination::PL(float x1, float y1, float x2, float y2) { picSchematic->Line(x1, y1, x2, y2); }

void frmDeclination::BeginPage(bool stars) {
    ui::DrawingSurface& s = *picSchematic;
    s.ScaleToTwips();
    s.Cls();
    s.SetFont(QStringLiteral("MS Sans Serif"), 8.25, false);
    s.SetDrawWidth(1);
    s.SetDrawStyle(ui::vbSolid);
    s.SetFillStyle(ui::vbFSTransparent);
    if (!stars) return;
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    for (int k = 0; k < 100; ++k) {
        const float x = solarui::Rnd() * w, y = solarui::Rnd() * h;
        s.PSet(x, y, ui::vbWhite);
    }
}

// An earth picture with its top-left corner at (left, top), `size` twips square, its axis at the
// true tilt leaning to the left, lit from the direction (sunX, sunY, sunZ).
void frmDeclination::Earth(float left, float top, float size, float sunX, float sunY, float sunZ) {
    // As many pixels as the surface draws with at its device pixel ratio.
    const double ratio = std::max<double>(1.0, picSchematic->RenderPixelRatio());
    const int pixels = std::max(8, static_cast<int>(size / ui::kTwipsPerPixel * ratio + 0.5));
    picSchematic->PaintPicture(CachedEarth(pixels, sunX, sunY, sunZ), left, top, size, size);
}

void frmDeclination::SchematicPage1() {
    BeginPage(true);
    ui::DrawingSurface& s = *picSchematic;
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    // The orbit, seen obliquely from above; the sun in the middle.
    const float aspect = (0.6f * h) / (0.8f * w);
    s.Circle(w / 2, h / 2, aspect < 1 ? 0.4f * w : 0.3f * h, kOrbitGrey, std::nullopt, std::nullopt, aspect);
    draw_sun(w / 2, h / 2, s);
    // The earth at four points of the orbit, its axis always leaning the same way: on the right it
    // leans towards the sun (northern summer), on the left away from it; at the back the sun lies
    // towards the viewer, at the front behind the earth.
    constexpr float kEarth = 400;
    Earth(0.1f * w - kEarth / 2, h / 2 - kEarth / 2, kEarth, 1, 0, 0);
    Earth(w / 2 - kEarth / 2, 0.2f * h - kEarth / 2, kEarth, 0, -0.3f, 1);
    Earth(0.9f * w - kEarth / 2, h / 2 - kEarth / 2, kEarth, -1, 0, 0);
    Earth(w / 2 - kEarth / 2, 0.8f * h - kEarth / 2, kEarth, 0, 0.3f, -1);

    s.SetForeColor(ui::vbWhite);
    const float th = s.TextHeight(QStringLiteral("A"));
    auto text = [&](float x, float y, const char* line, int16_t code) {
        modPictureCode::PlaceText(s, x, y, QString::fromUtf8(line), code);
    };
    text(0.02f * w, 0, "The earth's orbit describes an ellipse", 1);
    text(0.02f * w, th, "with the sun as one of the foci.", 1);
    text(0.02f * w, 2.5f * th, "This ellipse lies in a plane", 1);
    text(0.02f * w, 3.5f * th, "called the ecliptic.", 1);
    text(0.97f * w, 0, "The polar axis maintains a constant tilt", 7);
    text(0.97f * w, th, "of 23.5\u00B0 from the normal to the ecliptic.", 7);
    const char* south[3] = {"Summer in", "southern", "hemisphere"};
    const char* north[3] = {"Summer in", "northern", "hemisphere"};
    for (int i = 0; i < 3; ++i) {
        text(0.15f * w, h / 2 + static_cast<float>(i - 1) * th, south[i], 2);
        text(0.85f * w, h / 2 + static_cast<float>(i - 1) * th, north[i], 8);
    }
}

namespace {
// The yellow arrows of pages 2 and 3: four arrows, each h/6 below the one before; `mirror` points
// them to the left.
void SunArrows(ui::DrawingSurface& s, bool mirror) {
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    const float xs[7] = {0.35f, 0.5f, 0.5f, 0.55f, 0.5f, 0.5f, 0.35f};
    const float ys[7] = {0.2f, 0.2f, 0.17f, 0.21f, 0.25f, 0.22f, 0.22f};
    s.SetDrawWidth(2);
    for (int i = 0; i < 4; ++i) {
        const float dy = static_cast<float>(i) * h / 6;
        auto px = [&](int k) { return mirror ? w - xs[k] * w : xs[k] * w; };
        s.SetCurrentX(px(0));
        s.SetCurrentY(ys[0] * h + dy);
        for (int k = 1; k <= 7; ++k) s.LineTo(px(k % 7), ys[k % 7] * h + dy, ui::vbYellow);
    }
    s.SetDrawWidth(1);
}
} // namespace

void frmDeclination::SchematicPage2() {
    BeginPage(true);
    ui::DrawingSurface& s = *picSchematic;
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    Earth(w - 0.6f * h, 0.2f * h, 0.6f * h, -1, 0, 0);
    SunArrows(s, false);
    s.SetForeColor(ui::vbWhite);
    const float th = s.TextHeight(QStringLiteral("A"));
    s.SetCurrentX(0);
    s.SetCurrentY(h / 2 - 5 * th);
    for (const char* line : {"This graphic shows the", "earth when it is summer", "in the northern hemisphere.", "",
                             "The yellow arrows show the", "direction of the sun's rays.", "",
                             "Note that it is always light", "at the north pole and always", "dark at the south pole."})
        s.Print(QString::fromUtf8(line));
}

void frmDeclination::SchematicPage3() {
    BeginPage(true);
    ui::DrawingSurface& s = *picSchematic;
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    Earth(50, 0.2f * h, 0.6f * h, 1, 0, 0);
    SunArrows(s, true);
    s.SetForeColor(ui::vbWhite);
    const float th = s.TextHeight(QStringLiteral("A"));
    auto line = [&](float linesBelowMiddle, const char* text) {
        modPictureCode::PlaceText(s, 0.97f * w, h / 2 + linesBelowMiddle * th, QString::fromUtf8(text), 7);
    };
    line(-5, "This graphic shows the");
    line(-4, "earth when it is summer");
    line(-3, "in the southern hemisphere.");
    line(-1, "The yellow arrows show the");
    line(0, "direction of the sun's rays.");
    line(2, "Note that it is always light");
    line(3, "at the south pole and always");
    line(4, "dark at the north pole.");
}

void frmDeclination::SchematicPage4() {
    BeginPage(false);
    GlobePicture();
}

namespace {
// The globe picture's explanation, down its left side.
void GlobeCaptions(ui::DrawingSurface& s) {
    const float h = s.ScaleHeight();
    s.SetForeColor(ui::vbWhite);
    const float th = s.TextHeight(QStringLiteral("A"));
    const char* topLeft[] = {"In this picture of the earth", "site A is located at a", "latitude designated by",
                             "the angle A-B.  The", "hour angle is the", "distance between", "points B and C,",
                             "and the solar", "declination", "is given by", "the angle C-D."};
    float y = 0;
    for (const char* line : topLeft) {
        modPictureCode::PlaceText(s, 0, y, QString::fromUtf8(line), 1);
        y += th;
    }
    const char* bottomLeft[] = {"The axis of the earth is tilted", "23\u00BD\u00B0 from the normal to the",
                                "orbital plane (66\u00BD\u00B0 to the plane)"};
    for (int i = 0; i < 3; ++i)
        modPictureCode::PlaceText(s, 0, h - static_cast<float>(2 - i) * th, QString::fromUtf8(bottomLeft[i]), 3);
}
} // namespace

// The globe in northern summer with the sun to the right, turned so that the equator shows as an
// ellipse: site A at latitude A-B, the hour angle B-C along the equator, the declination C-D.
void frmDeclination::GlobePicture() {
    ui::DrawingSurface& s = *picSchematic;
    const float w = s.ScaleWidth(), h = s.ScaleHeight();
    const float cx = w / 2, cy = h / 2;
    const float R = std::min(0.45f * h, 0.45f * w);

    // The scene turned 50 degrees about the vertical: the axis leans 23.45 degrees towards the sun
    // and its north end towards the viewer.  x right, y up, z towards the viewer.
    const double tilt = solar::kAxisTilt / solar::kDegreesPerRadian;
    const double turn = 50.0 / solar::kDegreesPerRadian;
    const Vec3 axis{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    const Vec3 sun{std::cos(turn), 0, std::sin(turn)};
    const Vec3 e1 = (sun - axis * sun.dot(axis)).unit();  // equator under the sun's meridian
    const Vec3 e2 = Cross(axis, e1);
    auto screen = [&](Vec3 p) { return QPointF(cx + R * p.x, cy - R * p.y); };
    // A point at latitude `lat` and longitude `lon` (radians) from the sun's meridian.
    auto point = [&](double lat, double lon) {
        return (e1 * std::cos(lon) + e2 * std::sin(lon)) * std::cos(lat) + axis * std::sin(lat);
    };
    auto arc = [&](auto at, double t0, double t1, int16_t width, int32_t color, bool hideBack) {
        constexpr int kSteps = 48;
        s.SetDrawWidth(width);
        for (int k = 0; k < kSteps; ++k) {
            const Vec3 a = at(t0 + (t1 - t0) * k / kSteps), b = at(t0 + (t1 - t0) * (k + 1) / kSteps);
            const bool back = (a.z + b.z) / 2 < 0;
            if (hideBack && back) continue;
            s.SetDrawStyle(back ? ui::vbDot : ui::vbSolid);
            s.SetDrawWidth(back ? 1 : width);
            const QPointF pa = screen(a), pb = screen(b);
            s.Line(static_cast<float>(pa.x()), static_cast<float>(pa.y()), static_cast<float>(pb.x()),
                   static_cast<float>(pb.y()), color);
        }
        s.SetDrawStyle(ui::vbSolid);
        s.SetDrawWidth(1);
    };

    // Cross-hairs, the globe and its equator (front solid, back dotted).
    s.SetForeColor(kCrossBlue);
    PL(cx - 1.1f * R, cy, cx + 1.1f * R, cy);
    PL(cx, cy - 1.1f * R, cx, cy + 1.1f * R);
    s.SetDrawWidth(3);
    s.Circle(cx, cy, R, kGlobeMagenta);
    s.SetDrawWidth(1);
    arc([&](double t) { return point(0, t); }, 0, 2 * M_PI, 3, kGlobeMagenta, false);

    // The polar axis, a little past the poles.
    const QPointF south = screen(axis * -1.1), north = screen(axis * 1.1);
    s.SetDrawWidth(2);
    s.Line(static_cast<float>(south.x()), static_cast<float>(south.y()), static_cast<float>(north.x()),
           static_cast<float>(north.y()), kAxisGreen);
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbWhite);
    modPictureCode::PlaceText(s, 0.63f * w, 0, QStringLiteral("NORTH POLE"), 4);

    // The sun's rays from the right.
    s.SetDrawWidth(2);
    for (int k = 0; k <= 8; ++k) {
        const float y = cy + (static_cast<float>(k) / 4 - 1) * R;
        const float end = cx + (k == 3 ? 0.7f : k == 4 ? 1.0f : 1.2f) * R;
        s.Line(w, y, end, y, ui::vbYellow);
        s.Line(end, y, end + R / 10 * 0.866f, y - R / 20, ui::vbYellow);
        s.Line(end, y, end + R / 10 * 0.866f, y + R / 20, ui::vbYellow);
    }
    s.SetDrawWidth(1);
    s.SetForeColor(ui::vbYellow);
    // Anchored at its right end, so the label stays on the surface however narrow it is.
    modPictureCode::PlaceText(s, w, 0.25f * h, QStringLiteral("SUN'S RAYS   "), 9);

    // Site A at 40 degrees north, 50 degrees west of the sun's meridian; B below it on the equator;
    // C on the equator under the sun; D the point under the sun, at the declination.
    const double lat = 40.0 / solar::kDegreesPerRadian, lon = -50.0 / solar::kDegreesPerRadian;
    const Vec3 A = point(lat, lon), B = point(0, lon), C = point(0, 0), D = point(tilt, 0);
    arc([&](double t) { return point(t, lon); }, 0, lat, 2, ui::vbWhite, true);
    arc([&](double t) { return point(0, t); }, lon, 0, 2, ui::vbWhite, true);
    arc([&](double t) { return point(t, 0); }, 0, tilt, 2, ui::vbWhite, true);
    s.SetForeColor(ui::vbWhite);
    s.SetFillColor(ui::vbWhite);
    s.SetFillStyle(ui::vbFSSolid);
    const float dot = R / 40;
    struct Named { Vec3 p; const char* name; int16_t code; };
    for (const Named& n : {Named{A, "A  ", 9}, Named{B, "B", 6}, Named{C, "C", 3}, Named{D, "D", 1}}) {
        const QPointF q = screen(n.p);
        s.Circle(static_cast<float>(q.x()), static_cast<float>(q.y()), dot, ui::vbWhite);
        modPictureCode::PlaceText(s, static_cast<float>(q.x()), static_cast<float>(q.y()), QString::fromUtf8(n.name),
                                  n.code);
    }
    s.SetFillStyle(ui::vbFSTransparent);

    GlobeCaptions(s);
}
