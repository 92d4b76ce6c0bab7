/*
 * Draws the P-h and T-s diagrams of the current refrigerant in two steps. A builder records
 * drawing operations into a DiagramScript from the refrigerant and the plot's frame, and Render
 * then replays them onto the plot or its container. Draw clears both surfaces first and switches
 * the plot to twips. It returns false when no refrigerant is loaded or the builder threw, and
 * operations recorded before an exception are still drawn.
 */
#include "refrig/RefrigerantCharts.h"

#include "core/Globals.h"
#include "refrig/clsRefrigerant.h"
#include "ui/Drawing.h"
#include "ui/DrawingSurface.h"

#include <QString>

#include <exception>
#include <functional>

namespace modChartCode {

namespace {

// Captures the plot's position and size, its scale extent and the container's height, so builders
// compute coordinates without touching the surfaces.
refrig::DiagramFrame FrameOf(const ui::DrawingSurface& plot, const ui::DrawingSurface& container) {
    refrig::DiagramFrame f;
    f.plotLeft = static_cast<float>(plot.Left());
    f.plotTop = static_cast<float>(plot.Top());
    f.plotWidth = static_cast<float>(plot.Width());
    f.plotHeight = static_cast<float>(plot.Height());
    f.extentWidth = plot.ScaleWidth();
    f.extentHeight = plot.ScaleHeight();
    f.containerHeight = static_cast<float>(container.Height());
    return f;
}

// Replays the operations onto the two surfaces.
void Render(const refrig::DiagramScript& script, ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    using refrig::DrawOp;
    for (const DrawOp& op : script.ops) {
        // Each operation chooses its surface, and any operation not tagged Plot goes to the
        // container.
        ui::DrawingSurface& s = op.target == refrig::Target::Plot ? plot : container;
        const QString text = QString::fromStdString(op.text);
        switch (op.kind) {
        case DrawOp::MoveTo:
            s.SetCurrentX(op.x1);
            s.SetCurrentY(op.y1);
            break;
        case DrawOp::LineTo:
            s.SetDrawWidth(static_cast<int16_t>(op.width));
            s.LineTo(op.x1, op.y1, static_cast<int32_t>(op.color));
            break;
        case DrawOp::Line:
            s.SetDrawWidth(static_cast<int16_t>(op.width));
            s.Line(op.x1, op.y1, op.x2, op.y2, static_cast<int32_t>(op.color));
            break;
        case DrawOp::Text:
            s.SetForeColor(static_cast<int32_t>(op.color));
            modPictureCode::PlaceText(s, op.x1, op.y1, text, static_cast<int16_t>(op.code));
            break;
        case DrawOp::Legend:
            s.SetForeColor(static_cast<int32_t>(op.color));
            s.SetCurrentX(op.x1);
            // Legend text is centred vertically on y1 by lifting it half the height of a letter.
            s.SetCurrentY(op.y1 - s.TextHeight(QStringLiteral("A")) / 2);
            s.Print(text);
            break;
        case DrawOp::Label:
            LabelOnWhiteBox(s, op.x1, op.y1, text, static_cast<int32_t>(op.color));
            break;
        }
    }
    // Resets the plot's line width after the widths set by the line operations.
    plot.SetDrawWidth(1);
}

// Builds and draws one diagram; a failed build still draws what it emitted before the failure.
bool Draw(ui::DrawingSurface& plot, ui::DrawingSurface& container,
          const std::function<void(const clsRefrigerant&, const refrig::DiagramFrame&, refrig::DiagramScript&)>& build) {
    // Scaling comes before FrameOf, so the captured extent is in the twip scale.
    plot.ScaleToTwips();
    plot.Cls();
    container.Cls();
    // With no refrigerant loaded, both surfaces stay cleared and nothing is built.
    if (!gRefrigerant) return false;
    refrig::DiagramScript script;
    bool complete = true;
    try {
        build(*gRefrigerant, FrameOf(plot, container), script);
    } catch (const std::exception&) {
        complete = false;
    }
    Render(script, plot, container);
    return complete;
}

} // namespace

bool DrawPhDiagram(ui::DrawingSurface& plot, ui::DrawingSurface& container, int16_t mode,
                   const refrig::CycleStates* cycle) {
    // mode and cycle are captured by reference, which holds because the lambda runs only inside
    // this call to Draw.
    return Draw(plot, container, [&](const clsRefrigerant& r, const refrig::DiagramFrame& f, refrig::DiagramScript& s) {
        refrig::BuildPhDiagram(r, f, mode, cycle, s);
    });
}

bool DrawTsDiagram(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    return Draw(plot, container, [](const clsRefrigerant& r, const refrig::DiagramFrame& f, refrig::DiagramScript& s) {
        refrig::BuildTsDiagram(r, f, s);
    });
}

} // namespace modChartCode
