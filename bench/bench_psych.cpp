// Psychrometrics: a full chart drawing, a scratch-sheet keystroke and a chart cursor read-out.
#include "core/Globals.h"
#include "core/Units.h"
#include "psych/PsychChartModel.h"
#include "psych/ui/DrawPsychChart.h"
#include "psych/ui/frmPsychChart.h"
#include "psych/ui/frmPsychSheet.h"
#include "ui/DrawingSurface.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_psych";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    static clsRefUnits units;
    gRefUnits = &units;
    UseSIUnits = kTrue;
    return *app;
}

// The whole chart at the default range on a 1000 x 700-pixel plot.
void BM_DrawPsychChart1000x700(benchmark::State& state) {
    App();
    ui::DrawingSurface frame;
    frame.SetRenderPixelRatio(1);
    frame.Move(0, 0, 15000 + 800, 10500 + 400);
    ui::DrawingSurface plot(&frame);
    plot.SetRenderPixelRatio(1);
    plot.SetBackColor(0xC0FFFF);
    plot.Move(200, 100, 15000, 10500);
    const psychchart::ChartRange range;
    for (auto _ : state) {
        modPsychChart::DrawPsychChart(plot, frame, range.Tmin, range.Tmax, range.Wmax, 0.0f);
        benchmark::DoNotOptimize(plot.Image());
    }
}
BENCHMARK(BM_DrawPsychChart1000x700)->Unit(benchmark::kMillisecond);

// One keystroke in a relative-humidity box whose row remembers its dry bulb: read, calculate
// (wet bulb by its 501-pass search), write the row and colour it.
void BM_ScratchSheetKeystroke(benchmark::State& state) {
    App();
    frmPsychSheet sheet;
    sheet.txtDB[0]->setText("25");
    sheet.Editable_LostFocus(0, frmPsychSheet::kDryBulb);
    int i = 0;
    for (auto _ : state) {
        sheet.txtRH[0]->setText(++i % 2 ? QStringLiteral("50") : QStringLiteral("51"));
    }
}
BENCHMARK(BM_ScratchSheetKeystroke)->Unit(benchmark::kMicrosecond);

// The slowest pair: relative humidity with humidity ratio (dry bulb search, then a wet-bulb
// search of up to 1001 passes).
void BM_ScratchSheetKeystrokeRHHR(benchmark::State& state) {
    App();
    frmPsychSheet sheet;
    sheet.txtRH[0]->setText("20");
    sheet.Editable_LostFocus(0, frmPsychSheet::kRH);
    int i = 0;
    for (auto _ : state) {
        sheet.txtHR[0]->setText(++i % 2 ? QStringLiteral("0.001") : QStringLiteral("0.0011"));
    }
}
BENCHMARK(BM_ScratchSheetKeystrokeRHHR)->Unit(benchmark::kMicrosecond);

// One mouse movement over the chart: the seven values computed, formatted and shown.
void BM_ChartCursorReadOut(benchmark::State& state) {
    App();
    frmPsychChart chart;
    const float y = chart.picChart->ScaleHeight() * 0.6f;
    int i = 0;
    for (auto _ : state) {
        chart.picChart_MouseMove(3000.0f + (++i % 2) * 15.0f, y);
    }
}
BENCHMARK(BM_ChartCursorReadOut)->Unit(benchmark::kMicrosecond);

} // namespace
