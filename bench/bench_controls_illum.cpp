// The PID example's timer tick (one simulated second and both strip charts redrawn at the screen's
// size) and the illumination example's recalculation with its point map.
#include "controls/PIDSimulation.h"
#include "controls/ui/PIDDrawings.h"
#include "controls/ui/frmPIDExample.h"
#include "core/Database.h"
#include "illum/Illumination.h"
#include "illum/ui/IllumDrawings.h"
#include "ui/DrawingSurface.h"

#include "ChartBench.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_controls_illum";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// One simulated second and the strip charts brought up to date (no repaint), at ratio 1 and 2.
void BM_PIDTickWithStripCharts(benchmark::State& state) {
    App();
    ui::DrawingSurface valve, air;
    for (ui::DrawingSurface* s : {&valve, &air}) {
        s->SetRenderPixelRatio(static_cast<qreal>(state.range(0)));
        s->SetBorderStyle(1);
        s->SetBackColor(0xFFFFFF);
    }
    valve.Move(0, 0, 3340, 900);
    air.Move(0, 0, 3340, 1550);
    controlsui::SetStripChartScales(valve, air);
    controls::PIDSimulation sim;
    sim.P = controls::ParametersFromSliders(controls::InitialSliderValues());
    sim.SetInitialOperatingPoint();
    controlsui::StripChartPainter strips;
    for (auto _ : state) {
        sim.Step(55.0f);
        strips.Draw(valve, air, sim);
        benchmark::DoNotOptimize(sim.T);
    }
}
BENCHMARK(BM_PIDTickWithStripCharts)->Arg(1)->Arg(2)->ArgNames({"dpr"})->Unit(benchmark::kMicrosecond);

// The screen's timer tick as it runs: the window shown on its "Run example" tab, one simulated
// second (read-outs and both strip charts) and the repaint that follows.  Goal: 0.1 ms.  Run with
// QT_SCALE_FACTOR=2 for ratio 2.
void BM_PIDScreenTick(benchmark::State& state) {
    App();
    frmPIDExample f;
    f.Timer1->stop();
    f.SSTab1->setCurrentIndex(1);
    f.show();
    QApplication::processEvents();
    for (auto _ : state) {
        f.ShowGraphValues();
        QApplication::processEvents();
    }
    state.counters["dpr"] = f.picValve->RenderPixelRatio();
}
BENCHMARK(BM_PIDScreenTick)->Unit(benchmark::kMicrosecond);

// Both strip charts drawn in full (as after a speed change or a resize) on the maximised screen's
// "Run example" tab, at ratio 1 and 2, repainted.  Goal: 8 ms at ratio 2.
void BM_PIDStripChartsFullDrawing(benchmark::State& state) {
    App();
    frmPIDExample f;
    f.Timer1->stop();
    f.SSTab1->setCurrentIndex(1);
    benchchart::RunMaximisedScreen(state, f, [](frmPIDExample& form) {
        form.lstSpeed_Click();   // the next second is drawn in full
        form.ShowGraphValues();
    });
}
BENCHMARK(BM_PIDStripChartsFullDrawing)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

void BM_PIDStepOnly(benchmark::State& state) {
    controls::PIDSimulation sim;
    sim.P = controls::ParametersFromSliders(controls::InitialSliderValues());
    sim.SetInitialOperatingPoint();
    for (auto _ : state) {
        sim.Step(55.0f);
        benchmark::DoNotOptimize(sim.T);
    }
}
BENCHMARK(BM_PIDStepOnly);

illum::IlluminationModel DefaultRoom() {
    static const std::vector<illum::Luminaire> catalogue = illum::GetAllLuminaireData(core::Database(ORVANE_DB));
    return illum::IlluminationModel(catalogue);
}

// The default room (35 luminaires, 16 x 21 computed points) and the largest (81 luminaires over a
// 50 x 50 ft room, 26 x 26 points).
void BM_IllumRecalculate(benchmark::State& state) {
    illum::IlluminationModel m = DefaultRoom();
    if (state.range(0)) {
        m.W = m.L = 50;
        m.AlongWidth = m.AlongLength = 9;
    }
    for (auto _ : state) {
        m.Recalculate();
        benchmark::DoNotOptimize(m.E(0, 0));
    }
}
BENCHMARK(BM_IllumRecalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The work plane's point map of the largest room on the maximised plot, at ratio 1 and 2,
// repainted.  Goal: 8 ms at ratio 2.
void BM_IllumDrawWorkPlane(benchmark::State& state) {
    App();
    illum::IlluminationModel m = DefaultRoom();
    m.W = m.L = 50;
    m.AlongWidth = m.AlongLength = 9;
    m.Recalculate();
    benchchart::Layout layout;
    layout.plotBack = 0xC0FFFF;
    layout.border = 0;
    benchchart::RunChart(state, layout, [&m](ui::DrawingSurface& plot, ui::DrawingSurface&) {
        illumui::draw_dot_matrix(plot, m, 1.0f, "0.0", QStringLiteral(" fc"));
    });
}
BENCHMARK(BM_IllumDrawWorkPlane)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

} // namespace
