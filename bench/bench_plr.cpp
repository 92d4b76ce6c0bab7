// Part-load screens: one boiler analysis alone, and the whole rerun a slider release triggers
// (analysis, table fill, summary and chart) on every screen; one drag step of a slider.
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "climate/clsWeatherSite.h"
#include "plr/PLRAnalysis.h"
#include "plr/ui/frmPLRScreens.h"

#include "ChartBench.h"

#include <QApplication>
#include <QSlider>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_plr";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    static core::Database db(ORVANE_DB);
    static clsPLRUnits units;
    gDatabase = &db;
    gPLRUnits = &units;
    return *app;
}

void BM_BoilerAnalysisOnly(benchmark::State& state) {
    App();
    clsWeatherSite site;
    site.Read_Weather_Data_From_File(6, true);
    plr::BinHours bins{};
    for (int k = plr::kFirstBin; k <= plr::kLastBin; ++k) bins[k - plr::kFirstBin] = site.Bin_Hours(static_cast<int16_t>(k));
    for (auto _ : state) {
        auto a = plr::Boiler_PLR(bins, {57.5f, 59.97f, 9550, 80}, {0.1f, 1.6f, -0.7f, 0});
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_BoilerAnalysisOnly);

// Analysis + grid fill + summary + chart, as after a slider release, at the design size.
template <typename Form>
void BM_Rerun(benchmark::State& state) {
    App();
    Form f;
    f.show();
    QApplication::processEvents();
    for (auto _ : state) {
        f.RunAnalysis();
        QApplication::processEvents();
    }
}
BENCHMARK_TEMPLATE(BM_Rerun, frmPLRBoiler)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rerun, frmPLRVCChiller)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rerun, frmPLRACChiller)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rerun, frmPLRFan)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rerun, frmPLRPump)->Unit(benchmark::kMillisecond);

// The summary with its performance-versus-PLR chart redrawn on the maximised screen, at ratio 1
// and 2, repainted.  Goal: 8 ms at ratio 2.
template <typename Form>
void BM_PLRChart(benchmark::State& state) {
    App();
    Form f;
    f.SSTab1->setCurrentIndex(2);   // the summary with the chart
    benchchart::RunMaximisedScreen(state, f, [](Form& form) { form.ShowPLRSummary(); });
}
BENCHMARK_TEMPLATE(BM_PLRChart, frmPLRBoiler)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PLRChart, frmPLRVCChiller)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PLRChart, frmPLRFan)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

// One step of a drag: the value box and tip are rewritten, nothing is recalculated.
void BM_SliderDragStep(benchmark::State& state) {
    App();
    frmPLRBoiler f;
    f.show();
    QSlider* s = f.sliInput[2];
    s->setSliderDown(true);
    int v = 0;
    for (auto _ : state) {
        s->setValue(v = (v + 7) % 1001);
        QApplication::processEvents();
    }
    s->setSliderDown(false);
}
BENCHMARK(BM_SliderDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
