// The chart benchmarks' common stage: a chart drawn on a plot of the size a maximised window
// gives it, at the ratio of the benchmark's argument (1 or 2), with the repaint that puts it on
// screen counted.  Goal for every chart view: 8 ms at ratio 2.
//
// The ratio is the drawing's: on a ratio-1 screen a ratio-2 image is scaled down when painted;
// run with QT_SCALE_FACTOR=2 to have the screen's ratio match (then the argument 2 is also the
// screen's).
#pragma once
#include "ui/DrawingSurface.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace benchchart {

// The plot of a maximised chart window (1920 x 1080 workspace): 1000 x 700 pixels.
inline constexpr int kPlotWidthTwips = 15000, kPlotHeightTwips = 10500;
// A screen of a maximised window: the workspace less the main window's frame, menu and status bar.
inline constexpr int kMaximisedWidth = 1900, kMaximisedHeight = 960;

// Where the plot sits in its container (twips) and how the plot looks.
struct Layout {
    int plotLeft = 660, plotTop = 270;          // the container's margins left of and above the plot
    int rightMargin = 260, bottomMargin = 430;  // and right of and below it
    int32_t plotBack = 0xFFFFFF;
    int border = 1;
};

// The argument list of a chart benchmark: ratio 1 and 2.
inline void Ratios(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(2)->ArgNames({"dpr"}); }

// Every drawing surface of `root` drawn at `ratio`.
inline void ForceRatio(QWidget& root, qreal ratio) {
    for (ui::DrawingSurface* s : root.findChildren<ui::DrawingSurface*>()) s->SetRenderPixelRatio(ratio);
    if (auto* s = qobject_cast<ui::DrawingSurface*>(&root)) s->SetRenderPixelRatio(ratio);
}

// `draw(plot, container)` on a shown container with its plot, each pass repainted; the ratio is
// the benchmark's argument number `ratioArg`.
template <typename Draw>
void RunChart(benchmark::State& state, const Layout& layout, Draw draw, int ratioArg = 0) {
    const auto ratio = static_cast<qreal>(state.range(ratioArg));
    ui::DrawingSurface box;
    box.Move(0, 0, layout.plotLeft + kPlotWidthTwips + layout.rightMargin,
             layout.plotTop + kPlotHeightTwips + layout.bottomMargin);
    ui::DrawingSurface plot(&box);
    plot.SetBorderStyle(layout.border);
    plot.SetBackColor(layout.plotBack);
    plot.Move(layout.plotLeft, layout.plotTop, kPlotWidthTwips, kPlotHeightTwips);
    box.show();
    QApplication::processEvents();
    ForceRatio(box, ratio);
    for (auto _ : state) {
        draw(plot, box);
        QApplication::processEvents();
    }
    state.counters["dpr"] = plot.RenderPixelRatio();
}

// A screen at the size of a maximised window, shown, every surface at the argument's ratio;
// `redraw(form)` runs in each pass and its repaint is counted.
template <typename Form, typename Redraw>
void RunMaximisedScreen(benchmark::State& state, Form& form, Redraw redraw) {
    form.resize(kMaximisedWidth, kMaximisedHeight);
    form.show();
    QApplication::processEvents();
    const auto ratio = static_cast<qreal>(state.range(0));
    ForceRatio(form, ratio);
    for (auto _ : state) {
        redraw(form);
        QApplication::processEvents();
    }
    state.counters["dpr"] = ratio;
}

} // namespace benchchart
