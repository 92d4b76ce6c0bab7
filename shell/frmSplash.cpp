/*
 * Builds a frameless, always-on-top splash window of fixed size, with three bold dark labels
 * placed at fixed pixel positions over the artwork. As in the About box, resizeEvent paints the
 * artwork into a pixmap and paintEvent copies it. The window is centred on the primary screen when
 * it is constructed.
 */
#include "shell/frmSplash.h"

#include "shell/Artwork.h"
#include "shell/ShellText.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// The label is a child placed by absolute geometry, since the splash has no layout.
QLabel* textLabel(QWidget* parent, const QString& text, const char* family, double points, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: #1d354d; background: transparent;"));
    return l;
}
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // The pixmap covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(ui::TwipsToPixels(kWidthTwips), ui::TwipsToPixels(kHeightTwips));

    lblProductName = textLabel(this, shell::kProductName, "Liberation Sans", 24, Qt::AlignLeft | Qt::AlignTop);
    lblProductName->setGeometry(12, 8, 130, 42);
    lblVersion = textLabel(this, shell::kVersionText, "Liberation Sans", 8.25, Qt::AlignLeft | Qt::AlignTop);
    lblVersion->setGeometry(14, 50, 120, 16);
    lblTitle = textLabel(this, shell::kLongTitle, "Liberation Sans", 12, Qt::AlignRight | Qt::AlignTop);
    lblTitle->setWordWrap(true);
    // A right-aligned block 118 pixels wide, ending 12 pixels inside the right edge: x = width() −
    // 130.
    lblTitle->setGeometry(width() - 12 - 118, 12, 118, 128);

    // Skipped when no screen is reported; the window then stays where Qt puts it.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void frmSplash::resizeEvent(QResizeEvent*) {
    picture_ = QPixmap(size() * devicePixelRatioF());
    picture_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&picture_);
    shell::PaintArtwork(p, QRectF(QPointF(0, 0), QSizeF(size())), shell::ArtworkTone::Light);
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}
