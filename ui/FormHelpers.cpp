/*
 * Small Qt helpers for the subsystem screens: text conversion, value-box backgrounds and problem
 * marks, the fixed frame of an MDI child window, and a text pane whose links do not open.
 */
#include "ui/FormHelpers.h"

#include "core/Format.h"
#include "ui/Color.h"

#include <QMdiSubWindow>
#include <QPalette>
#include <QTextBrowser>
#include <QWidget>

namespace ui {

QString Fmt(double value, std::string_view pattern) { return Q(core::Format(value, pattern)); }
QString Fmt(float value, std::string_view pattern) { return Q(core::Format(value, pattern)); }

// Trims both ends, so " kBtu/hr" becomes "(kBtu/hr)".
QString UnitHeading(const std::string& label) { return QStringLiteral("(") + Q(label).trimmed() + QStringLiteral(")"); }

void SetBoxBackground(QWidget& box, int32_t bgr) {
    QPalette p = box.palette();
    p.setColor(QPalette::Base, ToQColor(bgr));
    box.setPalette(p);
}

// An empty reason also empties the tooltip, so clearing a mark removes both the colour and the
// hint.
void MarkProblem(QWidget& box, const QString& reason, int32_t normalBackground) {
    SetBoxBackground(box, reason.isEmpty() ? normalBackground : kProblemBackground);
    box.setToolTip(reason);
}

void FixSubWindowFrame(QWidget& form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    // Does nothing when the form is not in a QMdiSubWindow or the frame is already showing; the
    // flag set leaves out the minimise and maximise buttons.
    if (!sub || sub->isVisible()) return;
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
}

void FixSubWindowSize(QWidget& form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) sub->setFixedSize(sub->size());
}

QTextBrowser* MakeTextPane(QWidget* parent, const char* name) {
    auto* pane = new QTextBrowser(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setOpenLinks(false);
    return pane;
}

} // namespace ui
