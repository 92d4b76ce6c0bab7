// Presentation kit: filling the largest table and drawing many line segments.
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_ui";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The superheated-vapour table's shape: 163 x 43, one fixed row, two fixed columns, column 0
// merging down, word wrap, widths and alignment, every cell written, then one paint.
void BM_FillSuperheatedShapedGrid(benchmark::State& state) {
    App();
    ui::Grid grid;
    grid.resize(900, 600);
    // Cell texts prepared once, so the benchmark measures the grid and not number formatting.
    std::vector<QString> texts;
    for (int i = 0; i < 163 * 43; ++i) texts.push_back(QString::number(0.001 * i, 'f', 3));
    for (auto _ : state) {
        grid.SetRows(1);
        grid.SetRows(163);
        grid.SetCols(43);
        grid.SetFixedRows(1);
        grid.SetFixedCols(2);
        grid.SetWordWrap(true);
        grid.SetMergeCells(ui::flexMergeFree);
        grid.SetMergeCol(0, true);
        for (int r = 1; r < 163; ++r) {
            grid.SetTextMatrix(r, 0, QString::number((r + 2) / 3 * 25) + " kPa");
            grid.SetTextMatrix(r, 1, r % 3 == 1 ? "Volume (m3/kg)" : r % 3 == 2 ? "Enthalpy (kJ/kg)" : "Entropy (kJ/kg K)");
        }
        for (int c = 2; c < 43; ++c) grid.SetTextMatrix(0, c, QString::number(c * 10) + "°C");
        for (int r = 1; r < 163; ++r)
            for (int c = 2; c < 43; ++c) grid.SetTextMatrix(r, c, texts[r * 43 + c]);
        grid.SetColWidth(0, 1000);
        grid.SetColWidth(1, 1600);
        for (int c = 0; c < 43; ++c)
            if (c != 1) grid.SetColAlignment(c, ui::flexAlignCenterCenter);
        benchmark::DoNotOptimize(grid.MergedRange(1, 0));  // forces the merge layout
        QImage img = grid.grab().toImage();                 // and one full paint
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_FillSuperheatedShapedGrid)->Unit(benchmark::kMillisecond);

// 10 000 antialiased segments (a dense polyline) on a 1200 x 900 surface.
void BM_Draw10000Segments(benchmark::State& state) {
    App();
    ui::DrawingSurface s;
    s.Move(0, 0, 1200 * ui::kTwipsPerPixel, 900 * ui::kTwipsPerPixel);
    s.SetRenderPixelRatio(static_cast<qreal>(state.range(0)));
    s.SetBackColor(0xFFFFFF);
    s.Scale(0, 0, 10000, 2);
    for (auto _ : state) {
        s.Cls();
        s.SetDrawWidth(2);
        s.SetCurrentX(0);
        s.SetCurrentY(1);
        for (int i = 1; i <= 10000; ++i) s.LineTo(static_cast<float>(i), 1 - 0.9f * std::sin(i * 0.01f) * std::cos(i * 0.0007f));
        benchmark::DoNotOptimize(s.Image().constBits());
    }
}
BENCHMARK(BM_Draw10000Segments)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
