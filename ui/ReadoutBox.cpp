#include "ui/ReadoutBox.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

// The box being painted over its copy, which already holds its panel (frame and base).
const QWidget* paintingOverCopy = nullptr;
// The widgets whose own drawings lie under the box, outermost first: its ancestors up to its
// window, or in a workspace up to the screen inside the sub-window (never the other sub-windows).
QList<QWidget*> Backdrop(QWidget* box) {
    QList<QWidget*> chain;
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) break;
    }
    return chain;
}

// The application's look, except that the box painting over its copy gets no second panel.
class PanelInCopyStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit && widget && widget == paintingOverCopy) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle* ReadoutStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new PanelInCopyStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

ReadoutBox::ReadoutBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setStyle(ReadoutStyle());
    // Every pixel is painted here (the copy, then the text over it): the parent stays untouched.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) parent->installEventFilter(this);
}

void ReadoutBox::SetValue(const QString& text) {
    if (text != this->text()) setText(text);
}

void ReadoutBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatio();
    if (beneath_.isNull() || beneath_.devicePixelRatio() != ratio) {
        QPixmap copy((QSizeF(size()) * ratio).toSize());
        copy.setDevicePixelRatio(ratio);
        copy.fill(palette().color(QPalette::Window));
        // Everything under the box (the window's background, the tab page's pane, the frame),
        // each ancestor's own drawing without its children, then the box's empty panel as the
        // style draws it.
        bool outermost = true;
        for (QWidget* a : Backdrop(this)) {
            a->render(&copy, QPoint(), QRegion(QRect(mapTo(a, QPoint()), size())),
                      outermost ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
            outermost = false;
        }
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        QPainter painter(&copy);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        beneath_ = copy;
    }
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, beneath_);
    }
    paintingOverCopy = this;
    QLineEdit::paintEvent(event);
    paintingOverCopy = nullptr;
}

void ReadoutBox::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange: beneath_ = QPixmap(); break;
    default: break;
    }
    QLineEdit::changeEvent(event);
}

void ReadoutBox::moveEvent(QMoveEvent* event) {
    beneath_ = QPixmap();
    QLineEdit::moveEvent(event);
}

void ReadoutBox::resizeEvent(QResizeEvent* event) {
    beneath_ = QPixmap();
    QLineEdit::resizeEvent(event);
}

bool ReadoutBox::eventFilter(QObject* watched, QEvent* event) {
    // The parent's drawing under the box can change with its size or look.
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
            beneath_ = QPixmap();
            update();
            break;
        default: break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace ui
