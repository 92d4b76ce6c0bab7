/*
 * Builds the modal About box: a column of centred labels over the program's artwork. The artwork
 * is painted into picture_ at each resize, and paintEvent only copies that pixmap, so repaints do
 * no drawing of their own. Before each showing, showEvent centres the box over its owner's
 * top-level window.
 */
#include "shell/frmAbout.h"

#include "shell/Artwork.h"
#include "shell/ShellText.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The text is white and wrapped on a transparent background, so the artwork painted behind the
// dialog shows through. The label has no parent until the layout it is added to takes it.
QLabel* centredLabel(const QString& text, double points, bool bold) {
    auto* l = new QLabel(text);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    l->setWordWrap(true);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return l;
}

// A one-pixel rule between credit lines. Its white comes only from the style sheet.
QFrame* whiteLine() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: white; border: none;"));
    return line;
}
} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Orvane"));
    setModal(true);
    // The box's size counts its frame and caption (120 by 400 twips, as for the child windows).
    setFixedSize(ui::DesignClientSize(kWidthTwips, kHeightTwips));

    lblProductName = centredLabel(shell::kProductName, 24, true);
    lblVersion = centredLabel(shell::kVersionText, 8.25, true);
    lblAuthor = centredLabel(QStringLiteral("Written by the Orvane authors"), 9, false);
    lblWeb = centredLabel(QStringLiteral("Updates on the Orvane web pages"), 8.25, true);
    lblThanks = centredLabel(QStringLiteral("Thanks to all our reviewers"), 8.25, true);
    // Starts empty but keeps its place under the last rule. Being a public member, its text can be
    // set after construction.
    lblNotice = centredLabel(QString(), 8.25, false);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(10, 8, 10, 8);
    col->setSpacing(5);
    col->addWidget(lblProductName);
    col->addWidget(lblVersion);
    col->addSpacing(6);
    col->addWidget(lblAuthor);
    col->addWidget(whiteLine());
    col->addWidget(lblWeb);
    col->addWidget(whiteLine());
    col->addWidget(lblThanks);
    col->addWidget(whiteLine());
    col->addWidget(lblNotice);
    // The stretch takes any spare height below the labels, so in the fixed-size box they stay
    // packed at the top.
    col->addStretch(1);
}

void frmAbout::showEvent(QShowEvent* e) {
    // Centred on its owner.
    if (QWidget* owner = parentWidget()) {
        QWidget* top = owner->window();
        // Both centres are taken from frame geometries. For example, an owner frame centred at
        // (600, 400) and a 240 by 320 box put the box's frame at (480, 240).
        move(top->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(e);
}

void frmAbout::resizeEvent(QResizeEvent* e) {
    // The pixmap is sized in device pixels and tagged with the ratio, so drawing it at (0, 0)
    // fills the widget sharply. For example, 250 by 330 at ratio 2 gives 500 by 660.
    picture_ = QPixmap(size() * devicePixelRatioF());
    picture_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&picture_);
    shell::PaintArtwork(p, QRectF(QPointF(0, 0), QSizeF(size())), shell::ArtworkTone::Dark);
    QDialog::resizeEvent(e);
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the prepared artwork is drawn here; the labels paint themselves on top.
    p.drawPixmap(0, 0, picture_);
}
