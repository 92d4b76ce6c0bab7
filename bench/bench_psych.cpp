// Psychrometrics: a full chart drawing, a scratch-sheet keystroke and a chart cursor read-out.
#include "core/Globals.h"
#include "core/Units.h"
#include "psych/PsychChartModel.h"
#include "psych/ui/DrawPsychChart.h"
#include "psych/PsychProcess.h"
#include "psych/ui/frmPsychChart.h"
#include "psych/ui/frmPsychProcess.h"
#include "psych/ui/frmPsychSheet.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"

#include "ChartBench.h"

#include <QApplication>
#include <QComboBox>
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

// The whole chart at the default range on the maximised plot, at ratio 1 and 2, repainted.
void BM_DrawPsychChart1000x700(benchmark::State& state) {
    App();
    benchchart::Layout layout;
    layout.plotLeft = 200;
    layout.plotTop = 100;
    layout.rightMargin = 600;
    layout.bottomMargin = 300;
    layout.plotBack = 0xC0FFFF;
    layout.border = 0;
    const psychchart::ChartRange range;
    benchchart::RunChart(state, layout, [&range](ui::DrawingSurface& plot, ui::DrawingSurface& frame) {
        psychui::DrawPsychChart(plot, frame, range.Tmin, range.Tmax, range.Wmax, 0.0f);
    });
}
BENCHMARK(BM_DrawPsychChart1000x700)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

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

// The process screen: one state's value typed and applied, then the case evaluated, both tables
// filled and painted and the chart drawn again (goal: 16 ms).
void EditAndRedraw(frmPsychProcess& form, benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        form.cboState->setCurrentIndex(1);
        form.cboState_Click();
        form.txtValue[0]->setText(++i % 2 ? QStringLiteral("24") : QStringLiteral("24.5"));
        emit form.txtValue[0]->textEdited(form.txtValue[0]->text());
        form.cmdApplyState_Click();
        QImage states = form.griStates->grab().toImage();
        QImage processes = form.griProcesses->grab().toImage();
        benchmark::DoNotOptimize(states.bits());
        benchmark::DoNotOptimize(processes.bits());
    }
}

void BM_ProcessScreenEditState(benchmark::State& state) {
    App();
    frmPsychProcess form;
    form.resize(1000, 700);
    EditAndRedraw(form, state);
}
BENCHMARK(BM_ProcessScreenEditState)->Unit(benchmark::kMillisecond);

// The same with 50 states and 49 processes of every kind (goal: 30 ms).
void BM_ProcessScreen50States49Processes(benchmark::State& state) {
    App();
    using namespace psychprocess;
    Case c;
    StateDef room;
    room.va = 24.0f;
    room.vb = 0.5f;
    c.states.push_back(room);
    StateDef outdoor;
    outdoor.va = 34.0f;
    outdoor.vb = 0.4f;
    c.states.push_back(outdoor);
    AddProcess(c, {ProcessKind::Mixing, 0, 1, -1, kMixByFraction, 0.3f, 0.0f});
    for (int k = 0; c.processes.size() < 48; ++k) {
        const float f = static_cast<float>(k % 8);
        switch (k % 6) {
        case 0: AddProcess(c, {ProcessKind::Sensible, 0, -1, -1, 0, 26.0f + f, 0.0f}); break;
        case 1: AddProcess(c, {ProcessKind::CoilADP, 1, -1, -1, 0, 8.0f + f * 0.5f, 0.1f + 0.02f * f}); break;
        case 2: AddProcess(c, {ProcessKind::Evaporative, 1, -1, -1, 0, 0.5f + 0.05f * f, 0.0f}); break;
        case 3: AddProcess(c, {ProcessKind::Steam, 0, -1, -1, kSteamToRH, 0.6f + 0.03f * f, 0.0f}); break;
        case 4: AddProcess(c, {ProcessKind::RoomSHR, 0, -1, -1, 0, 0.6f + 0.04f * f, 8.0f + f}); break;
        default: AddProcess(c, {ProcessKind::Mixing, 0, 2, -1, kMixByFraction, 0.1f * f, 0.0f}); break;
        }
    }
    // The outdoor air to the first coil's leaving state (state 5): 50 states, 49 processes.
    AddProcess(c, {ProcessKind::CoilToState, 1, 4, -1, 0, 0.0f, 0.0f});
    c.airFlow = 3.0f;
    frmPsychProcess form;
    form.resize(1000, 700);
    form.SetCase(c);
    if (form.CurrentCase().states.size() != 50 || form.CurrentCase().processes.size() != 49)
        state.SkipWithError("the case is not 50 states and 49 processes");
    EditAndRedraw(form, state);
}
BENCHMARK(BM_ProcessScreen50States49Processes)->Unit(benchmark::kMillisecond);

} // namespace
