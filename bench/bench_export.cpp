// Chart export: the psychrometric chart drawn again at twice the resolution (Ctrl+C on the chart),
// and the same picture saved as a PNG file ("Save as PNG…").
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"
#include "ui/ChartExport.h"
#include "ui/ChildForm.h"
#include "ui/DrawingSurface.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QFileInfo>

#include <memory>

namespace {

// Returns the chart root of the largest visible drawing surface on the psychrometric chart form,
// or null when start-up gives no main window; the application and window are static, so they are
// built once.
ui::DrawingSurface* psychChart() {
    static int argc = 1;
    static char name[] = "bench_export";
    static char* argv[] = {name, nullptr};
    // Set unconditionally, before the QApplication is created, so the benchmark always runs
    // offscreen whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    // StartUp is given the directory holding the database file.
    static std::unique_ptr<mdiOrvane> w(shell::StartUp(QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath()));
    if (!w) return nullptr;
    w->resize(1200, 900);
    w->show();
    ChildForm* form = w->RunCommand(QStringLiteral("Psychrometrics/Psychrometric chart"));
    // Lets the new form lay out and show its surfaces, so the visibility and size checks below see
    // real values.
    QApplication::processEvents();
    ui::DrawingSurface* root = nullptr;
    // Each visible surface's area is compared with the area of the chart root chosen so far.
    for (ui::DrawingSurface* s : form->findChildren<ui::DrawingSurface*>())
        if (s->isVisible() && (!root || s->width() * s->height() > root->width() * root->height())) root = &ui::ChartRoot(*s);
    return root;
}

void BM_CopyPsychChartAt2x(benchmark::State& state) {
    ui::DrawingSurface* root = psychChart();
    if (!root) {
        state.SkipWithError("no chart");
        return;
    }
    QSize size;
    for (auto _ : state) {
        const QImage img = ui::ChartImage(*root, 2.0);
        size = img.size();
        benchmark::DoNotOptimize(img.constBits());
    }
    // The counters report the pixel size of the last image, rendered at ratio 2.
    state.counters["width_px"] = size.width();
    state.counters["height_px"] = size.height();
}
BENCHMARK(BM_CopyPsychChartAt2x)->Unit(benchmark::kMillisecond);

// Goal: at most 50 ms.
void BM_SavePsychChartPngAt2x(benchmark::State& state) {
    ui::DrawingSurface* root = psychChart();
    if (!root) {
        state.SkipWithError("no chart");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/chart.png");
    for (auto _ : state)
        if (!ui::SaveChartPng(*root, file)) state.SkipWithError("the file could not be written");
    // Reports the size of the last file written; the temporary directory is removed when it goes
    // out of scope.
    state.counters["png_bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_SavePsychChartPngAt2x)->Unit(benchmark::kMillisecond);

} // namespace
