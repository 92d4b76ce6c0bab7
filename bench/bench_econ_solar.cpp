// Economics and solar geometry: every chart and picture redrawn from scratch on a plot the size
// the maximised window gives it (1000 x 700 pixels at ratio 1), the declination screen's pages,
// and one life-cycle cost keystroke.  Goal: any redraw well under 10 ms.
#include "econ/LifeCycleCost.h"
#include "econ/ui/EconCharts.h"
#include "econ/ui/frmLCC.h"
#include "solar/ui/SolarCharts.h"
#include "solar/ui/SolarPictures.h"
#include "solar/ui/frmDeclination.h"
#include "ui/DrawingSurface.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_econ_solar";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A chart routine on a 1000 x 700-pixel plot inside its container, at the ratio of the argument
// (goal at ratio 2: 8 ms).
void RunChart(benchmark::State& state, const std::function<void(ui::DrawingSurface&, ui::DrawingSurface&)>& draw) {
    App();
    const auto ratio = static_cast<qreal>(state.range(0));
    ui::DrawingSurface box;
    box.SetRenderPixelRatio(ratio);
    box.Move(0, 0, 15000 + 920, 10500 + 700);
    ui::DrawingSurface plot(&box);
    plot.SetRenderPixelRatio(ratio);
    plot.SetBorderStyle(1);
    plot.SetBackColor(0xFFFFFF);
    plot.Move(660, 270, 15000, 10500);
    for (auto _ : state) {
        draw(plot, box);
        benchmark::DoNotOptimize(plot.Image());
    }
}

void BM_PresentWorthChart(benchmark::State& s) { RunChart(s, econui::DrawPresentWorthChart); }
void BM_CapitalRecoveryChart(benchmark::State& s) { RunChart(s, econui::DrawCapitalRecoveryChart); }
void BM_LevelizingChart(benchmark::State& s) {
    RunChart(s, [](ui::DrawingSurface& p, ui::DrawingSurface& b) { econui::DrawLevelizingChart(p, b, 20); });
}
void BM_DeclinationChart(benchmark::State& s) { RunChart(s, solarui::DrawDeclinationChart); }
void BM_EquationOfTimeChart(benchmark::State& s) { RunChart(s, solarui::DrawEquationOfTimeChart); }
void BM_DaylightChart(benchmark::State& s) {
    RunChart(s, [](ui::DrawingSurface& p, ui::DrawingSurface& b) { solarui::DrawDaylightChart(p, b, 172); });
}
BENCHMARK(BM_PresentWorthChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapitalRecoveryChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelizingChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeclinationChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EquationOfTimeChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaylightChart)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);

// The angle pictures on a 1000 x 700-pixel surface.
void RunPicture(benchmark::State& state, void (*draw)(ui::DrawingSurface&)) {
    App();
    ui::DrawingSurface s;
    s.SetRenderPixelRatio(static_cast<qreal>(state.range(0)));
    s.Move(0, 0, 15000, 10500);
    for (auto _ : state) {
        draw(s);
        benchmark::DoNotOptimize(s.Image());
    }
}
void BM_SunAnglesPicture(benchmark::State& s) { RunPicture(s, solarui::DrawSunAnglesPicture); }
void BM_CollectorAnglesPicture(benchmark::State& s) { RunPicture(s, solarui::DrawCollectorAnglesPicture); }
BENCHMARK(BM_SunAnglesPicture)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectorAnglesPicture)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);

// The declination screen at 1000 x 700 pixels: one ">>" click (the next page drawn), cycling
// through all four pages (the earth pictures of a size once drawn are reused).
void BM_DeclinationPage(benchmark::State& state) {
    App();
    frmDeclination f;
    f.picSchematic->SetRenderPixelRatio(static_cast<qreal>(state.range(0)));
    f.picChart->SetRenderPixelRatio(static_cast<qreal>(state.range(0)));
    f.resize(1000, 700);
    f.Form_Resize();
    for (auto _ : state) {
        f.cmdForward_Click();
        benchmark::DoNotOptimize(f.picSchematic->Image());
    }
}
BENCHMARK(BM_DeclinationPage)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMillisecond);

// The large earth of pages 2 and 3 rendered afresh (a new window size), 420 x 420 pixels.
void BM_EarthPicture420(benchmark::State& state) {
    App();
    for (auto _ : state) benchmark::DoNotOptimize(solarui::EarthPicture(420, 23.45f, -1, 0, 0));
}
BENCHMARK(BM_EarthPicture420)->Unit(benchmark::kMillisecond);

// One keystroke in a life-cycle cost box: store, compute the ten results, show them.
void BM_LifeCycleCostKeystroke(benchmark::State& state) {
    App();
    frmLCC f;
    int i = 0;
    for (auto _ : state) f.txtLCC[econ::kDiscountRate]->setText(++i % 2 ? QStringLiteral("8") : QStringLiteral("9"));
}
BENCHMARK(BM_LifeCycleCostKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
