#include "ui/FormHelpers.h"

#include "core/Format.h"
#include "core/Val.h"
#include "ui/Color.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTextBrowser>
#include <QToolTip>
#include <QWidget>

namespace ui {

QString Fmt(double value, std::string_view pattern) { return Q(core::Format(value, pattern)); }
QString Fmt(float value, std::string_view pattern) { return Q(core::Format(value, pattern)); }

QString UnitHeading(const std::string& label) { return QStringLiteral("(") + Q(label).trimmed() + QStringLiteral(")"); }

void SetBoxBackground(QWidget& box, int32_t bgr) {
    QPalette p = box.palette();
    p.setColor(QPalette::Base, ToQColor(bgr));
    box.setPalette(p);
}

namespace {
constexpr const char* kFlagProperty = "orvaneRefusedText";
constexpr const char* kColourProperty = "orvaneColourBeforeFlag";
} // namespace

void FlagBox(QLineEdit& box, const QString& message) {
    const bool flagged = !BoxFlag(box).isEmpty();
    if (message.isEmpty()) {
        if (!flagged) return;
        QPalette p = box.palette();
        p.setColor(QPalette::Base, box.property(kColourProperty).value<QColor>());
        box.setPalette(p);
        box.setProperty(kFlagProperty, QVariant());
        box.setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    if (!flagged) box.setProperty(kColourProperty, box.palette().color(QPalette::Base));
    box.setProperty(kFlagProperty, message);
    SetBoxBackground(box, kRefusedBoxColor);
    box.setToolTip(message);
    if (box.isVisible()) QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), message, &box);
}

QString BoxFlag(const QLineEdit& box) { return box.property(kFlagProperty).toString(); }

QString TypedProblem(const QLineEdit& box, std::string_view what, std::string_view unit) {
    const std::string text = box.text().toStdString();
    const core::TypedNumber typed = core::ReadTypedNumber(text, unit);
    if (typed.ok()) return {};
    return Q(core::TypedNumberProblem(typed, text, what)) + QStringLiteral(" The value is not stored.");
}

std::optional<double> ReadBox(QLineEdit& box, std::string_view what, std::string_view unit) {
    const QString problem = TypedProblem(box, what, unit);
    FlagBox(box, problem);
    if (!problem.isEmpty()) return std::nullopt;
    return core::ReadTypedNumber(box.text().toStdString(), unit).value;
}

void FixSubWindowFrame(QWidget& form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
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
