// Refrigerant model and screens: loading a refrigerant, drawing the two diagrams at 1000 x 700
// pixels, filling the property tables, and the cycle simulation (solving the cycle, one update of
// the screen, one animation tick, and how soon other work runs while the animation goes at 1 ms).
#include "core/Database.h"
#include "core/Globals.h"
#include "refrig/DiagramModel.h"
#include "refrig/ui/RefrigerantCharts.h"
#include "refrig/ui/RefrigerantTables.h"
#include "refrig/VCCycle.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/ui/frmVCCycle.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include "ChartBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <iterator>

#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_refrig";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

core::Database& Db() {
    static core::Database db(ORVANE_DB);
    return db;
}

clsRefrigerant& R22() {
    static clsRefrigerant r = [] {
        clsRefrigerant x;
        x.GetRefrigerantData("R22", Db());
        return x;
    }();
    gRefrigerant = &r;
    return r;
}

// The refrigerants whose diagrams are timed: R22 (classic), ammonia (the widest entropy and
// enthalpy spans) and carbon dioxide (its table starts at the triple point, its critical point at
// 31 °C).  Each is loaded once and selected for the run.
constexpr const char* kDiagramFluids[] = {"R22", "R717", "R744"};

clsRefrigerant& Selected(benchmark::State& state) {
    static clsRefrigerant loaded[std::size(kDiagramFluids)];
    const auto k = static_cast<size_t>(state.range(0));
    if (loaded[k].Index() == 0) loaded[k].GetRefrigerantData(kDiagramFluids[k], Db());
    gRefrigerant = &loaded[k];
    state.SetLabel(kDiagramFluids[k]);
    return loaded[k];
}

// The diagram window's plot and container, maximised.
benchchart::Layout DiagramLayout() {
    benchchart::Layout l;
    l.plotLeft = 1200;
    l.plotTop = 180;
    l.rightMargin = 300;
    l.bottomMargin = 520;
    return l;
}

void BM_GetRefrigerantData(benchmark::State& state) {
    clsRefrigerant r;
    Db();
    for (auto _ : state) {
        r.GetRefrigerantData("R22", Db());
        benchmark::DoNotOptimize(r.H(54, 41));
    }
}
BENCHMARK(BM_GetRefrigerantData)->Unit(benchmark::kMillisecond);

// Arguments: the index into kDiagramFluids and the ratio.  Goal: 8 ms at ratio 2, maximised.
void BM_DrawPhDiagram(benchmark::State& state) {
    App();
    Selected(state);
    UseSIUnits = kTrue;
    benchchart::RunChart(state, DiagramLayout(), [](ui::DrawingSurface& chart, ui::DrawingSurface& box) {
        benchmark::DoNotOptimize(modChartCode::DrawPhDiagram(chart, box, 0));
    }, 1);
}
BENCHMARK(BM_DrawPhDiagram)->ArgsProduct({{0, 1, 2}, {1, 2}})->ArgNames({"fluid", "dpr"})->Unit(benchmark::kMillisecond);

void BM_DrawTsDiagram(benchmark::State& state) {
    App();
    Selected(state);
    UseSIUnits = kTrue;
    benchchart::RunChart(state, DiagramLayout(), [](ui::DrawingSurface& chart, ui::DrawingSurface& box) {
        benchmark::DoNotOptimize(modChartCode::DrawTsDiagram(chart, box));
    }, 1);
}
BENCHMARK(BM_DrawTsDiagram)->ArgsProduct({{0, 1, 2}, {1, 2}})->ArgNames({"fluid", "dpr"})->Unit(benchmark::kMillisecond);

// The geometry alone (table scans and interpolation, no painting).
void BM_BuildPhGeometry(benchmark::State& state) {
    clsRefrigerant& r = R22();
    UseSIUnits = kTrue;
    refrig::DiagramFrame f{1200, 180, 13500, 9800, 13470, 9770, 10500};
    for (auto _ : state) {
        refrig::DiagramScript s;
        refrig::BuildPhDiagram(r, f, 0, nullptr, s);
        benchmark::DoNotOptimize(s.ops.size());
    }
}
BENCHMARK(BM_BuildPhGeometry)->Unit(benchmark::kMillisecond);

void BM_FillSuperheatedTable(benchmark::State& state) {
    App();
    R22();
    UseSIUnits = kTrue;
    ui::Grid grid;
    for (auto _ : state) {
        modTableCode::FillSuperheatedTable(grid);
        benchmark::DoNotOptimize(grid.MergedRange(1, 0));  // the merge layout is part of the fill's cost
    }
}
BENCHMARK(BM_FillSuperheatedTable)->Unit(benchmark::kMillisecond);

void BM_FillSaturatedTable(benchmark::State& state) {
    App();
    R22();
    UseSIUnits = kTrue;
    ui::Grid grid;
    for (auto _ : state) {
        modTableCode::FillSaturatedTable(grid);
        benchmark::DoNotOptimize(grid.MergedRange(0, 2));
    }
}
BENCHMARK(BM_FillSaturatedTable)->Unit(benchmark::kMillisecond);

void BM_SolveVCCycle(benchmark::State& state) {
    const clsRefrigerant& r = R22();
    for (auto _ : state) benchmark::DoNotOptimize(refrig::SolveVCCycle(r, 50, 2, 80.42f).cop);
}
BENCHMARK(BM_SolveVCCycle)->Unit(benchmark::kMicrosecond);

// The screen's update_data: the cycle, seven read-outs printed and sized, the layout.
void BM_VCCycleUpdateData(benchmark::State& state) {
    App();
    R22();
    UseSIUnits = kFalse;
    frmVCCycle f;
    f.Timer1->stop();
    f.Timer1_Timer();
    for (auto _ : state) f.update_data();
}
BENCHMARK(BM_VCCycleUpdateData)->Unit(benchmark::kMicrosecond);

// One animation tick: 64 points on the schematic's image (the window shown, its repaint included
// when `paint` is set).  Goal with the repaint: 0.1 ms at ratio 1, 0.15 ms at ratio 2.
void BM_VCCycleTick(benchmark::State& state) {
    App();
    R22();
    UseSIUnits = kFalse;
    frmVCCycle f;
    f.Timer1->stop();
    f.show();
    f.Timer1_Timer();
    QApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        f.Timer1_Timer();
        if (paint) QApplication::processEvents();
    }
    // The screen's ratio (QT_SCALE_FACTOR=2 runs the tick at 2x).
    state.counters["dpr"] = f.picSchematic->RenderPixelRatio();
}
BENCHMARK(BM_VCCycleTick)->Arg(0)->Arg(1)->ArgNames({"paint"})->Unit(benchmark::kMicrosecond);

// With the animation running at its shortest interval (1 ms, full power), how long a queued piece
// of other work (a menu opening, another window's redraw) waits for its turn on the one thread.
void BM_EventLatencyWhileAnimating(benchmark::State& state) {
    App();
    R22();
    frmVCCycle f;
    f.show();
    QApplication::processEvents();
    const bool animate = state.range(0) != 0;
    if (!animate) f.Timer1->stop();
    for (auto _ : state) {
        bool done = false;
        QTimer::singleShot(0, [&] { done = true; });
        while (!done) QApplication::processEvents(QEventLoop::AllEvents);
    }
    state.counters["interval_ms"] = f.Timer1->interval();
}
BENCHMARK(BM_EventLatencyWhileAnimating)->Arg(0)->Arg(1)->ArgNames({"animating"})->Unit(benchmark::kMicrosecond);

} // namespace
