// Chart export: the psychrometric chart drawn again at twice the resolution (Ctrl+C on the chart).
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace {

void BM_CopyPsychChartAt2x(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_export";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    static std::unique_ptr<mdiOrvane> w(shell::StartUp(QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath()));
    if (!w) {
        state.SkipWithError("the program cannot start");
        return;
    }
    w->resize(1200, 900);
    w->show();
    ChildForm* form = w->RunCommand(QStringLiteral("Psychrometrics/Psychrometric chart"));
    QApplication::processEvents();
    ui::DrawingSurface* root = nullptr;
    for (ui::DrawingSurface* s : form->findChildren<ui::DrawingSurface*>())
        if (s->isVisible() && (!root || s->width() * s->height() > root->width() * root->height())) root = &ui::ChartRoot(*s);
    if (!root) {
        state.SkipWithError("no chart");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::ChartImage(*root, 2.0));
    state.counters["width_px"] = root->width() * 2;
    state.counters["height_px"] = root->height() * 2;
}
BENCHMARK(BM_CopyPsychChartAt2x)->Unit(benchmark::kMillisecond);

} // namespace
