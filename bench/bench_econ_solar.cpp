// Economics and solar geometry: every chart and picture redrawn from scratch on a plot the size
// the maximised window gives it, at ratio 1 and 2 and repainted, the declination screen's pages,
// and one life-cycle cost keystroke.  Goal: every chart view 8 ms at ratio 2.
#include "econ/LifeCycleCost.h"
#include "econ/ui/EconCharts.h"
#include "econ/ui/frmLCC.h"
#include "solar/ui/SolarCharts.h"
#include "solar/ui/SolarPictures.h"
#include "solar/ui/frmDeclination.h"
#include "ChartBench.h"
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

// A chart routine on the maximised plot inside its container (goal at ratio 2: 8 ms).
void RunChart(benchmark::State& state, const std::function<void(ui::DrawingSurface&, ui::DrawingSurface&)>& draw) {
    App();
    benchchart::RunChart(state, {}, draw);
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
BENCHMARK(BM_PresentWorthChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapitalRecoveryChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelizingChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeclinationChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EquationOfTimeChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaylightChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

// The angle pictures on a surface of the maximised plot's size.
void RunPicture(benchmark::State& state, void (*draw)(ui::DrawingSurface&)) {
    App();
    benchchart::Layout whole;
    whole.plotLeft = whole.plotTop = whole.rightMargin = whole.bottomMargin = 0;
    whole.border = 0;
    benchchart::RunChart(state, whole, [draw](ui::DrawingSurface& s, ui::DrawingSurface&) { draw(s); });
}
void BM_SunAnglesPicture(benchmark::State& s) { RunPicture(s, solarui::DrawSunAnglesPicture); }
void BM_CollectorAnglesPicture(benchmark::State& s) { RunPicture(s, solarui::DrawCollectorAnglesPicture); }
BENCHMARK(BM_SunAnglesPicture)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectorAnglesPicture)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

// The declination screen maximised: one ">>" click (the next page drawn), cycling through all
// four pages (the earth pictures of a size once drawn are reused).
void BM_DeclinationPage(benchmark::State& state) {
    App();
    frmDeclination f;
    benchchart::RunMaximisedScreen(state, f, [](frmDeclination& form) { form.cmdForward_Click(); });
}
BENCHMARK(BM_DeclinationPage)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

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
