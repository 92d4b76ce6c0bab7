// Lookup tables: the largest reference table (U.S. design conditions, 241 x 17 cells) read from
// the database and copied into a grid, the SHGF table, and one site of the weather viewer (three
// grids) in SI units.
#include "core/Database.h"
#include "core/Globals.h"
#include "lookup/TableFills.h"
#include "lookup/WeatherViewer.h"
#include "lookup/ui/ApplySheet.h"
#include "lookup/ui/LookupTables.h"
#include "ui/Grid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_lookup";
    static char* argv[] = {arg0, nullptr};
    // Set before the application is constructed, since Qt reads the platform at construction; a
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created on the first call and never deleted, so every benchmark shares one application.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void OpenDatabase() {
    // Opened on the first call only; the global and SI units are set again on each call.
    static core::Database db(ORVANE_DB);
    gDatabase = &db;
    UseSIUnits = kTrue;
}

void BM_FillDesignDataTable(benchmark::State& state) {
    App();
    OpenDatabase();
    ui::Grid grid;
    for (auto _ : state) {
        modTableCode::FillDesignDataTable(grid, 2);
        // Reading column 16 of the last row, the last of 17 columns, keeps the fill from being
        // optimised away.
        benchmark::DoNotOptimize(grid.TextMatrix(grid.Rows() - 1, 16));
    }
}
BENCHMARK(BM_FillDesignDataTable)->Unit(benchmark::kMillisecond);

void BM_FillMaxSHGFTable(benchmark::State& state) {
    App();
    OpenDatabase();
    ui::Grid grid;
    for (auto _ : state) {
        modTableCode::FillMaxSHGFTable(grid);
        benchmark::DoNotOptimize(grid.TextMatrix(205, 11));
    }
}
BENCHMARK(BM_FillMaxSHGFTable)->Unit(benchmark::kMillisecond);

void BM_WeatherViewerSite(benchmark::State& state) {
    App();
    OpenDatabase();
    ui::Grid monthly, bins, annual;
    for (auto _ : state) {
        // Site 6 is read anew on every pass, so the timing covers the read as well as the three
        // grids filled.
        const lookup::WeatherTables t = lookup::ReadWeatherTables(6);
        lookupui::ApplySheet(t.monthly, monthly);
        lookupui::ApplySheet(t.monthlyBins, bins);
        lookupui::ApplySheet(t.annualBins, annual);
        benchmark::DoNotOptimize(bins.TextMatrix(13, 4));
    }
}
BENCHMARK(BM_WeatherViewerSite)->Unit(benchmark::kMillisecond);

} // namespace
