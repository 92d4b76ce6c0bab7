// What a chart shows a reader, read from the drawing it really makes: the picture that leaves the
// program (ui::ChartPicture) is played into a paint engine that records every stroke and text.
//   - Every chart carries its axis titles with their units, in both unit systems, clear of every
//     other label and inside the picture.
//   - The series of a chart differ in something besides colour: line style, width, a marker or a
//     fill pattern, as their legends show.
#include "StartedProgram.h"

#include "core/Globals.h"
#include "loads/ui/HourlyPlot.h"
#include "ui/ChartExport.h"
#include "ui/Color.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// ---- a paint engine that keeps what is drawn ------------------------------------------------

struct Stroke {
    enum Kind { Lines, Polygon, Path, Ellipse, Rect } kind;
    QRgb pen;             // 0 for no pen
    int widthTenths;
    QList<qreal> dashes;  // empty for a solid pen
    QRgb brush;
    Qt::BrushStyle brushStyle;
    std::vector<QLineF> lines;   // of lines and polylines, in the picture's logical pixels
};

struct Text {
    QString text;
    QRectF box;  // in the picture's logical pixels
};

class Recorder : public QPaintEngine {
public:
    Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override {
        if (s.state() & DirtyPen) pen_ = s.pen();
        if (s.state() & DirtyBrush) brush_ = s.brush();
        if (s.state() & DirtyFont) font_ = s.font();
        if (s.state() & DirtyTransform) transform_ = s.transform();
    }
    void drawLines(const QLineF* lines, int n) override {
        Note(Stroke::Lines);
        for (int i = 0; i < n; ++i) strokes.back().lines.push_back(transform_.map(lines[i]));
    }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        Note(Stroke::Polygon);
        if (mode == PolylineMode)
            for (int i = 1; i < n; ++i) strokes.back().lines.push_back(transform_.map(QLineF(points[i - 1], points[i])));
    }
    void drawPath(const QPainterPath&) override { Note(Stroke::Path); }
    void drawEllipse(const QRectF&) override { Note(Stroke::Ellipse); }
    void drawRects(const QRectF*, int) override { Note(Stroke::Rect); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFontMetricsF fm(item.font());
        const QRectF box(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.height());
        texts.push_back({item.text(), transform_.mapRect(box)});
    }

    std::vector<Stroke> strokes;
    std::vector<Text> texts;

private:
    void Note(Stroke::Kind kind) {
        const bool drawn = pen_.style() != Qt::NoPen;
        strokes.push_back({kind, drawn ? pen_.color().rgb() : 0u, drawn ? qRound(pen_.widthF() * 10) : 0,
                           drawn && pen_.style() != Qt::SolidLine ? pen_.dashPattern() : QList<qreal>{},
                           brush_.color().rgb(), brush_.style(), {}});
    }
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable Recorder engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

struct Drawn {
    std::vector<Stroke> strokes;
    std::vector<Text> texts;
};

// The picture of the chart `root` as it leaves the program, recorded; its size in `size`.
Drawn Record(ui::DrawingSurface& root, QSize* size = nullptr) {
    const ui::ChartPicture picture(root);
    RecordingDevice device(picture.Size());
    {
        QPainter p(&device);
        picture.Draw(p);
    }
    if (size) *size = picture.Size();
    return {device.engine.strokes, device.engine.texts};
}

// ---- the screens -----------------------------------------------------------------------------

class ChartLooks : public shelltest::StartedProgram {
protected:
    // The screen of `command` at the size it opens at, on the tab captioned `tab`, its chart
    // chooser (if any) at `choice`.
    ChildForm* Open(const char* command, const char* tab, int choice) {
        ChildForm* form = window->RunCommand(QString::fromUtf8(command));
        if (!form) return nullptr;
        if (QTabWidget* tabs = form->findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove('&') == QString::fromUtf8(tab)) tabs->setCurrentIndex(i);
        if (choice >= 0)
            if (auto* combo = form->findChild<QComboBox*>(QStringLiteral("cboDataShown"))) combo->setCurrentIndex(choice);
        QApplication::processEvents();
        return form;
    }
    // The chart of the surface named `name` (the biggest chart on show when null).
    static ui::DrawingSurface* Chart(ChildForm& form, const char* name) {
        ui::DrawingSurface* best = nullptr;
        for (ui::DrawingSurface* s : form.findChildren<ui::DrawingSurface*>()) {
            if (!s->isVisible()) continue;
            if (name && s->objectName() == QLatin1String(name)) return &ui::ChartRoot(*s);
            ui::DrawingSurface& root = ui::ChartRoot(*s);
            if (!name && (!best || root.width() * root.height() > best->width() * best->height())) best = &root;
        }
        return best;
    }
    void Units(bool si) {
        window->Action(si ? "Orvane/Use SI units" : "Orvane/Use English units")->trigger();
        QApplication::processEvents();
    }
};

struct TitleCase {
    const char* command;
    const char* tab;
    int choice;
    const char* surface;
    const char* english[2];   // x title, y title
    const char* si[2];
};

TEST_F(ChartLooks, EveryChartCarriesItsAxisTitlesWithUnitsClearOfTheOtherLabels) {
    const TitleCase cases[] = {
        {"Lookup/Solar calculations/Solar declination", "Declination graph", -1, nullptr,
         {"Month", "Declination (°)"}, {"Month", "Declination (°)"}},
        {"Lookup/Solar calculations/Hour angle and equation of time", "Equation of time plot", -1, nullptr,
         {"Month", "Equation of time (min)"}, {"Month", "Equation of time (min)"}},
        {"Lookup/Solar calculations/Sunrise angle and total hours of sunlight", "Length of day plot", -1, nullptr,
         {"Latitude (°)", "Length of day (hrs)"}, {"Latitude (°)", "Length of day (hrs)"}},
        {"Economics/Present worth factor", "Graph", -1, nullptr,
         {"Discount rate (%)", "Present worth factor"}, {"Discount rate (%)", "Present worth factor"}},
        {"PLR/Chiller example", "Summary of results", -1, nullptr,
         {"Part-load ratio (PLR)", "Chiller COP"}, {"Part-load ratio (PLR)", "Chiller COP"}},
        {"PLR/Absorption chiller example", "Summary of results", -1, nullptr,
         {"Part-load ratio (PLR)", "Chiller COP"}, {"Part-load ratio (PLR)", "Chiller COP"}},
        {"PLR/Pump example", "Summary of results", -1, nullptr,
         {"Part-load ratio (PLR)", "Pump FFLP"}, {"Part-load ratio (PLR)", "Pump FFLP"}},
        {"Loads/Bin calculations", "Data Graphs", 0, nullptr,
         {"Outdoor temperature (°F)", "Heat pump capacity (Btu/hr)"}, {"Outdoor temperature (°C)", "Heat pump capacity (watts)"}},
        {"Loads/Bin calculations", "Data Graphs", 1, nullptr,
         {"Outdoor dry-bulb temperature (°F)", "Hours in bin (hrs)"}, {"Outdoor dry-bulb temperature (°C)", "Hours in bin (hrs)"}},
        {"Controls/PID control example", "Run example", -1, "picValve",
         {"Time (s)", "Valve position (%)"}, {"Time (s)", "Valve position (%)"}},
        {"Controls/PID control example", "Run example", -1, "picAir",
         {"Time (s)", "Air temperature (°F)"}, {"Time (s)", "Air temperature (°C)"}},
        {"Illumination/Illumination example", "Select luminaire", -1, "picCandelaDistribution",
         {"Angle from nadir (°)", "Luminous intensity (cd)"}, {"Angle from nadir (°)", "Luminous intensity (cd)"}},
    };
    for (bool si : {false, true}) {
        Units(si);
        for (const TitleCase& c : cases) {
            SCOPED_TRACE(std::string(c.command) + (si ? ", SI" : ", English"));
            ChildForm* form = Open(c.command, c.tab, c.choice);
            ASSERT_NE(form, nullptr);
            ui::DrawingSurface* root = Chart(*form, c.surface);
            ASSERT_NE(root, nullptr);
            QSize size;
            const Drawn r = Record(*root, &size);
            const QRectF page(QPointF(0, 0), QSizeF(size));
            for (const char* want : si ? c.si : c.english) {
                const QString title = QString::fromUtf8(want);
                const auto it = std::find_if(r.texts.begin(), r.texts.end(), [&](const Text& t) { return t.text == title; });
                ASSERT_NE(it, r.texts.end()) << want;
                EXPECT_TRUE(page.contains(it->box)) << want;
                for (const Text& other : r.texts)
                    if (&other != &*it && !other.text.trimmed().isEmpty())
                        EXPECT_FALSE(other.box.adjusted(1, 1, -1, -1).intersects(it->box))
                            << want << " runs into \"" << other.text.toStdString() << "\"";
            }
            if (QMdiSubWindow* sub = window->SubWindowOf(form)) sub->close();
            QApplication::processEvents();
        }
    }
    Units(false);
}

// ---- series told apart --------------------------------------------------------------------

// What a series' strokes look like apart from their colour: the kinds of primitive, pen widths,
// dash patterns and fill patterns it is drawn with, and whether its lines are broken into pieces
// (a line dashed segment by segment: more than a fifth of its segments start where none ends).
using Look = std::set<std::tuple<int, int, QList<qreal>, int, bool>>;

Look LookOf(const Drawn& r, int32_t color) {
    const QRgb want = ui::ToQColor(color).rgb();
    std::vector<QLineF> lines;
    for (const Stroke& s : r.strokes)
        if (s.pen == want) lines.insert(lines.end(), s.lines.begin(), s.lines.end());
    size_t loose = 0;
    for (const QLineF& l : lines)
        loose += std::none_of(lines.begin(), lines.end(), [&](const QLineF& m) { return QLineF(m.p2(), l.p1()).length() < 0.6; });
    const bool broken = !lines.empty() && loose * 5 > lines.size();
    Look look;
    for (const Stroke& s : r.strokes)
        if (s.pen == want)
            look.insert({s.kind, s.widthTenths, s.dashes, s.kind == Stroke::Rect ? int(s.brushStyle) : 0,
                         !s.lines.empty() && broken});
    return look;
}

struct StyleCase {
    const char* command;
    const char* tab;
    int choice;
    const char* surface;
    std::span<const ui::chart::SeriesStyle> series;
};

TEST_F(ChartLooks, SeriesDifferInMoreThanColour) {
    const StyleCase cases[] = {
        {"Refrigerants/P-h diagram", "", -1, "picChart", ui::chart::kDiagramFamilies},
        {"Refrigerants/T-s diagram", "", -1, "picChart", ui::chart::kDiagramFamilies},
        {"Controls/PID control example", "Run example", -1, "picAir", ui::chart::kPidAirSeries},
        {"Loads/Bin calculations", "Data Graphs", 0, nullptr, ui::chart::kHeatPumpSeries},
        {"Loads/CLTD calculations", "Graphs", 0, nullptr, std::span(ui::chart::kHourlySeries).first(2)},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.command);
        ChildForm* form = Open(c.command, c.tab, c.choice);
        ASSERT_NE(form, nullptr);
        ui::DrawingSurface* root = Chart(*form, c.surface);
        ASSERT_NE(root, nullptr);
        const Drawn r = Record(*root);
        std::vector<Look> looks;
        for (const ui::chart::SeriesStyle& s : c.series) {
            looks.push_back(LookOf(r, s.color));
            // Each series is drawn, in the colour its style names.
            EXPECT_FALSE(looks.back().empty()) << std::hex << s.color;
        }
        for (size_t i = 0; i < looks.size(); ++i)
            for (size_t j = 0; j < i; ++j) EXPECT_NE(looks[i], looks[j]) << "series " << j << " and " << i << " differ only in colour";
        if (QMdiSubWindow* sub = window->SubWindowOf(form)) sub->close();
        QApplication::processEvents();
    }
}

// The stacked bars of the hourly loads: every part has a fill pattern of its own, in the bars and
// in the legend beside them.
TEST_F(ChartLooks, StackedBarPartsDifferInPattern) {
    ui::DrawingSurface box;
    auto* plot = new ui::DrawingSurface(&box);
    box.Move(0, 0, 9000, 6000);
    plot->Move(900, 300, 7800, 5000);
    plot->SetBorderStyle(1);
    loadsui::HourlyChart chart;
    loadsui::HourValues total{};
    std::vector<loadsui::HourValues> parts(loadsui::kStackedParts);
    for (int k = 0; k < loadsui::kStackedParts; ++k) {
        parts[k].fill(k % 2 ? -40.0f - 10 * k : 30.0f + 10 * k);
        for (int h = 0; h < 24; ++h) total[h] += parts[k][h];
    }
    chart.curves.push_back({total, QString(), loadsui::SeriesColor(1)});
    chart.stackedParts = parts;
    // Drawn straight into the recording, both surfaces (a chart outside any window is not redrawn
    // by the export).
    RecordingDevice device(QSize(600, 400));
    {
        QPainter p(&device);
        box.BeginRedirect(&p, QPointF(0, 0));
        plot->BeginRedirect(&p, QPointF(plot->pos()));
        loadsui::MakeHourlyPlot(*plot, box, chart);
        plot->EndRedirect();
        box.EndRedirect();
    }
    const Recorder& r = device.engine;
    // Per part colour, the patterns laid over rectangles of that part's place: the hatching is its
    // own stroke, so count the patterns drawn and the part colours filled.
    std::set<int> patterns;
    std::set<QRgb> fills;
    for (const Stroke& s : r.strokes) {
        if (s.kind != Stroke::Rect) continue;
        if (s.brushStyle == Qt::SolidPattern) fills.insert(s.brush);
        else if (s.brushStyle != Qt::NoBrush) patterns.insert(int(s.brushStyle));
    }
    for (const ui::chart::SeriesStyle& part : ui::chart::kStackedBarParts)
        EXPECT_TRUE(fills.count(ui::ToQColor(part.color).rgb())) << std::hex << part.color;
    // One part plain, each other with its own hatching.
    EXPECT_EQ(patterns.size(), size_t(loadsui::kStackedParts - 1));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
