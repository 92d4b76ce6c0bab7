// Building loads: the two cooling-load calculations, the bin analysis and the creation of the
// shared load objects as start-up does it.
#include "core/Database.h"
#include "core/Globals.h"
#include "loads/BinCalculation.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"

#include "ChartBench.h"
#include "loads/ui/LoadResultsForm.h"
#include "shell/SharedObjects.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Shared {
    Shared() {
        gDatabase = new core::Database(ORVANE_DB);
        gRoofTypes = new clsRoofType();
        gWallTypes = new clsWallType();
        gWeatherSite = new clsWeatherSite();
        gBuilding = new clsBuilding();
    }
};
void ensureShared() { static Shared shared; }

// Both calculations after a change (SetLoadData(99, ...) raises the flags and changes nothing).
void BM_CalculateCLTDAndTF(benchmark::State& state) {
    ensureShared();
    for (auto _ : state) {
        gBuilding->SetLoadData(99, 0);
        gBuilding->CalculateCLTD();
        gBuilding->CalculateTF();
        benchmark::DoNotOptimize(gBuilding->OtherValues(1));
    }
}
BENCHMARK(BM_CalculateCLTDAndTF)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CalculateCLTD(benchmark::State& state) {
    ensureShared();
    for (auto _ : state) {
        gBuilding->SetLoadData(99, 0);
        gBuilding->CalculateCLTD();
    }
}
BENCHMARK(BM_CalculateCLTD)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CalculateTF(benchmark::State& state) {
    ensureShared();
    for (auto _ : state) {
        gBuilding->SetLoadData(99, 0);
        gBuilding->CalculateTF();
    }
}
BENCHMARK(BM_CalculateTF)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The whole bin analysis, including reading the site with its bins.
void BM_BinCalculation(benchmark::State& state) {
    ensureShared();
    for (auto _ : state) {
        loads::BinResults r = loads::CalculateBins(*gBuilding, *gWeatherSite);
        benchmark::DoNotOptimize(r.totalElectricity);
    }
}
BENCHMARK(BM_BinCalculation)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The analysis alone (UA, balance point, bin walk, totals) over a site already read with bins.
void BM_BinAnalysis(benchmark::State& state) {
    ensureShared();
    gWeatherSite->Read_Weather_Data_From_File(gBuilding->GetLocationData(1), true);
    for (auto _ : state) {
        loads::BinResults r = loads::AnalyseBins(*gBuilding, *gWeatherSite);
        benchmark::DoNotOptimize(r.totalElectricity);
    }
}
BENCHMARK(BM_BinAnalysis)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Start-up's share: catalogues, weather site, and the default building with both calculations.
void BM_CreateLoadsObjects(benchmark::State& state) {
    ensureShared();
    for (auto _ : state) {
        auto roofs = std::make_unique<clsRoofType>();
        auto walls = std::make_unique<clsWallType>();
        auto site = std::make_unique<clsWeatherSite>();
        clsRoofType* oldRoofs = gRoofTypes;
        clsWallType* oldWalls = gWallTypes;
        clsWeatherSite* oldSite = gWeatherSite;
        gRoofTypes = roofs.get();
        gWallTypes = walls.get();
        gWeatherSite = site.get();
        auto building = std::make_unique<clsBuilding>();
        benchmark::DoNotOptimize(building->HourlyValues(17, 1));
        gRoofTypes = oldRoofs;
        gWallTypes = oldWalls;
        gWeatherSite = oldSite;
    }
}
BENCHMARK(BM_CreateLoadsObjects)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The hourly chart of the CLTD results (total load, its stacked parts) redrawn on the maximised
// screen's chart tab, at ratio 1 and 2, repainted.  Goal: 8 ms at ratio 2.
void BM_LoadsHourlyChart(benchmark::State& state) {
    static int argc = 1;
    static char arg0[] = "bench_loads";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    static const bool shared = (shell::CreateSharedObjects(QStringLiteral(ORVANE_DB)), true);
    (void)app;
    (void)shared;
    frmCLTDResults f;
    f.cboDataShown->setCurrentIndex(f.cboDataShown->count() - 1);
    f.SSTab1->setCurrentIndex(2);
    benchchart::RunMaximisedScreen(state, f, [](frmCLTDResults& form) { form.MakeHourlyPlot(); });
}
BENCHMARK(BM_LoadsHourlyChart)->Apply(benchchart::Ratios)->Unit(benchmark::kMillisecond);

} // namespace
