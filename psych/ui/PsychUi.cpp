/*
 * A small widget that paints one caption in bold 10-point Arial, either horizontal or turned to
 * read upwards, and sizes itself to its text.
 */
#include "psych/ui/PsychUi.h"

#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace psychui {

CaptionImage::CaptionImage(const QString& text, bool vertical, QWidget* parent)
    : QWidget(parent), text_(text), vertical_(vertical) {
    setFont(ui::MakeFont(QStringLiteral("Arial"), 10, true));
    // Mouse events pass through to whatever lies beneath the caption.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
}

QSize CaptionImage::sizeHint() const {
    const QFontMetrics fm(font());
    const QSize s(fm.horizontalAdvance(text_) + 4, fm.height() + 2);
    return vertical_ ? s.transposed() : s;
}

void CaptionImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    if (vertical_) {
        // After moving the origin to the bottom-left and turning -90°, x runs up the widget, so
        // the text rectangle is height by width.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    } else {
        p.drawText(rect(), Qt::AlignCenter, text_);
    }
}

} // namespace psychui
