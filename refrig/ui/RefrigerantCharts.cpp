#include "refrig/ui/RefrigerantCharts.h"

#include "core/Globals.h"
#include "refrig/clsRefrigerant.h"
#include "ui/Drawing.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"

#include <QColor>

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace modChartCode {

namespace {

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

// Keeps the replayed numbers readable.  An axis number whose text would leave the container, or
// run into the number printed before it on a small diagram, is not printed.  A curve label that would cover (or crowd) a label or legend row placed before it,
// or stick out of the plot, slides along its own curve to the nearest free place; when its curve
// offers none within reach the label is left out.  Positions only: every text is the built one.
class LabelLayout {
public:
    LabelLayout(const refrig::DiagramScript& script, const ui::DrawingSurface& plot, const ui::DrawingSurface& container)
        : plot_(plot), container_(container) {
        // Legend rows go first: their place is fixed, so the labels keep clear of them.
        const std::vector<refrig::DrawOp>& ops = script.ops;
        for (size_t k = 0; k < ops.size(); ++k) {
            const refrig::DrawOp& op = ops[k];
            if (op.kind != refrig::DrawOp::Legend || op.target != refrig::Target::Plot) continue;
            const QString text = QString::fromStdString(op.text);
            float left = op.x1;
            if (k > 0 && ops[k - 1].kind == refrig::DrawOp::Line) left = std::min(ops[k - 1].x1, ops[k - 1].x2);
            const float h = plot.TextHeight(text);
            taken_.push_back(QRectF(left, op.y1 - h / 2, op.x1 + plot.TextWidth(text) - left, h));
        }
        // So do the cycle's state numbers: they are drawn last, over everything, where their
        // states lie.
        for (const refrig::DrawOp& op : ops) {
            if (op.kind != refrig::DrawOp::Label || op.color != refrig::kMagenta) continue;
            const QString text = QString::fromStdString(op.text);
            const float w = plot.TextWidth(text), h = plot.TextHeight(text);
            taken_.push_back(QRectF(op.x1 - w / 2, op.y1 - h / 2, w, h));
        }
    }

    // The curve being drawn on the plot: its pen path since the last move.
    void MoveTo(float x, float y) { curve_.assign(1, QPointF(x, y)); }
    void LineTo(float x, float y) { curve_.push_back(QPointF(x, y)); }

    // How far a container text anchored by `code` at x must move to stay on the container
    // (0 when it fits; positive to the right).
    float ContainerShift(float x, const QString& text, int code) const {
        const float fx = (code >= 4 && code <= 6) ? 0.5f : (code > 6 ? 1.0f : 0.0f);
        const float w = container_.TextWidth(text);
        const float left = x - fx * w, low = container_.ScaleLeft(), high = low + container_.ScaleWidth();
        if (left < low) return low - left;
        if (left + w > high) return std::max(high - w, low) - left;
        return 0;
    }

    // Whether an axis number anchored by `code` keeps a blank's width clear of the numbers
    // printed so far; if so it counts as printed.
    bool ClaimAxisNumber(float x, float y, const QString& text, int code) {
        const float fx = (code >= 4 && code <= 6) ? 0.5f : (code > 6 ? 1.0f : 0.0f);
        const float fy = (code == 2 || code == 5 || code == 8) ? 0.5f : ((code == 3 || code == 6 || code == 9) ? 1.0f : 0.0f);
        const float w = container_.TextWidth(text), h = container_.TextHeight(text);
        const QRectF box(x - fx * w, y - fy * h, w, h);
        const float gap = container_.TextWidth(QStringLiteral(" "));
        const QRectF spaced = box.adjusted(-gap, 0, gap, 0);
        for (const QRectF& r : numbers_)
            if (spaced.intersects(r)) return false;
        numbers_.push_back(box);
        return true;
    }

    // Where the label of the current curve goes (its centre); nothing when it has no free place.
    std::optional<QPointF> PlaceLabel(float x, float y, const QString& text) {
        const QSizeF size(plot_.TextWidth(text), plot_.TextHeight(text));
        const QPointF at(x, y);
        if (Free(at, size)) return Take(at, size);
        if (curve_.size() < 2) return std::nullopt;

        // Arc-length positions along the curve, and the vertex nearest the built label point.
        std::vector<double> arc(curve_.size(), 0.0);
        size_t nearest = 0;
        for (size_t k = 1; k < curve_.size(); ++k) arc[k] = arc[k - 1] + QLineF(curve_[k - 1], curve_[k]).length();
        for (size_t k = 1; k < curve_.size(); ++k)
            if (QLineF(curve_[k], at).length() < QLineF(curve_[nearest], at).length()) nearest = k;
        const double s0 = arc[nearest];
        const double step = size.height() / 3;
        const double reach = 0.35 * std::max(plot_.ScaleWidth(), plot_.ScaleHeight());
        for (double d = step; d <= reach; d += step) {
            for (const double s : {s0 + d, s0 - d}) {
                if (s < 0 || s > arc.back()) continue;
                const QPointF p = PointAt(arc, s);
                if (Free(p, size)) return Take(p, size);
            }
        }
        return std::nullopt;
    }

private:
    QPointF PointAt(const std::vector<double>& arc, double s) const {
        size_t k = 1;
        while (k + 1 < arc.size() && arc[k] < s) ++k;
        const double span = arc[k] - arc[k - 1];
        const double f = span > 0 ? (s - arc[k - 1]) / span : 0.0;
        return curve_[k - 1] + f * (curve_[k] - curve_[k - 1]);
    }

    // Inside the plot and clear of every placed label by a digit's width across and a quarter of a
    // line up and down.
    bool Free(QPointF centre, QSizeF size) const {
        const QRectF box(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
        if (box.left() < 0 || box.top() < 0 || box.right() > plot_.ScaleWidth() || box.bottom() > plot_.ScaleHeight())
            return false;
        const double gapX = plot_.TextWidth(QStringLiteral("0")), gapY = size.height() / 4;
        const QRectF spaced = box.adjusted(-gapX, -gapY, gapX, gapY);
        for (const QRectF& r : taken_)
            if (spaced.intersects(r)) return false;
        return true;
    }

    QPointF Take(QPointF centre, QSizeF size) {
        taken_.push_back(QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()));
        return centre;
    }

    const ui::DrawingSurface& plot_;
    const ui::DrawingSurface& container_;
    std::vector<QRectF> taken_;
    std::vector<QRectF> numbers_;
    std::vector<QPointF> curve_;
};

// Replays the operations onto the two surfaces.
void Render(const refrig::DiagramScript& script, ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    using refrig::DrawOp;
    LabelLayout layout(script, plot, container);
    // The curve labels wait until every curve is drawn, so no later family's line crosses them;
    // the cycle (magenta) still goes over everything.
    struct PendingLabel {
        QPointF at;
        QString text;
        int32_t color;
    };
    std::vector<PendingLabel> pending;
    const auto drawLabels = [&] {
        for (const PendingLabel& l : pending)
            LabelOnWhiteBox(plot, static_cast<float>(l.at.x()), static_cast<float>(l.at.y()), l.text, l.color);
        pending.clear();
    };
    // The line families (and their legend lines) differ in line style as well as colour.
    const auto lineStyle = [](const DrawOp& op) -> int16_t {
        if (op.width == 1)
            for (const ui::chart::SeriesStyle& family : ui::chart::kDiagramFamilies)
                if (static_cast<int32_t>(op.color) == family.color) return family.line;
        return ui::vbSolid;
    };
    for (const DrawOp& op : script.ops) {
        if (op.color == refrig::kMagenta) drawLabels();
        ui::DrawingSurface& s = op.target == refrig::Target::Plot ? plot : container;
        const bool onPlot = op.target == refrig::Target::Plot;
        const QString text = QString::fromStdString(op.text);
        switch (op.kind) {
        case DrawOp::MoveTo:
            s.SetCurrentX(op.x1);
            s.SetCurrentY(op.y1);
            if (onPlot) layout.MoveTo(op.x1, op.y1);
            break;
        case DrawOp::LineTo:
            s.SetDrawWidth(static_cast<int16_t>(op.width));
            s.SetDrawStyle(lineStyle(op));
            s.LineTo(op.x1, op.y1, static_cast<int32_t>(op.color));
            if (onPlot) layout.LineTo(op.x1, op.y1);
            break;
        case DrawOp::Line:
            s.SetDrawWidth(static_cast<int16_t>(op.width));
            s.SetDrawStyle(lineStyle(op));
            s.Line(op.x1, op.y1, op.x2, op.y2, static_cast<int32_t>(op.color));
            break;
        case DrawOp::Text: {
            // A number sticking out of the container is left out (moved, it would name the wrong
            // grid line); a caption is moved in.
            const float shift = onPlot ? 0.0f : layout.ContainerShift(op.x1, text, op.code);
            bool number = false;
            text.toDouble(&number);
            if (number && !onPlot && (shift != 0 || !layout.ClaimAxisNumber(op.x1, op.y1, text, op.code))) break;
            s.SetForeColor(static_cast<int32_t>(op.color));
            modPictureCode::PlaceText(s, op.x1 + shift, op.y1, text, static_cast<int16_t>(op.code));
            break;
        }
        case DrawOp::Legend:
            s.SetForeColor(static_cast<int32_t>(op.color));
            s.SetCurrentX(op.x1);
            s.SetCurrentY(op.y1 - s.TextHeight(QStringLiteral("A")) / 2);
            s.Print(text);
            break;
        case DrawOp::Label:
            if (onPlot && op.color != refrig::kMagenta) {
                if (const std::optional<QPointF> at = layout.PlaceLabel(op.x1, op.y1, text))
                    pending.push_back({*at, text, static_cast<int32_t>(op.color)});
            } else {
                LabelOnWhiteBox(s, op.x1, op.y1, text, static_cast<int32_t>(op.color));
            }
            break;
        }
    }
    drawLabels();
    plot.SetDrawWidth(1);
    plot.SetDrawStyle(ui::vbSolid);
    container.SetDrawStyle(ui::vbSolid);
}

// Builds and draws one diagram; a failed build still draws what it emitted before the failure.
bool Draw(ui::DrawingSurface& plot, ui::DrawingSurface& container,
          const std::function<void(const clsRefrigerant&, const refrig::DiagramFrame&, refrig::DiagramScript&)>& build) {
    plot.ScaleToTwips();
    plot.Cls();
    container.Cls();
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
    return Draw(plot, container, [&](const clsRefrigerant& r, const refrig::DiagramFrame& f, refrig::DiagramScript& s) {
        refrig::BuildPhDiagram(r, f, mode, cycle, s);
    });
}

bool DrawTsDiagram(ui::DrawingSurface& plot, ui::DrawingSurface& container) {
    return Draw(plot, container, [](const clsRefrigerant& r, const refrig::DiagramFrame& f, refrig::DiagramScript& s) {
        refrig::BuildTsDiagram(r, f, s);
    });
}

ChartPanes MakeChartPanes(QWidget* parent, const QColor& back) {
    auto* box = new ui::DrawingSurface(parent);
    box->setObjectName(QStringLiteral("picBox"));
    box->SetBorderStyle(0);
    auto* plot = new ui::DrawingSurface(box);
    plot->setObjectName(QStringLiteral("picChart"));
    plot->SetBorderStyle(1);
    plot->SetBackColor(ui::FromQColor(back));
    return {box, plot};
}

void ResizeStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace modChartCode
