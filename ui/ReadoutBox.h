// A read-only box for a value that changes while something runs (a simulation's read-outs).
#pragma once
#include <QLineEdit>
#include <QPixmap>

namespace ui {

// A new value repaints this box alone: the text is replaced only when it differs, and the box
// paints opaque: a copy of what lies beneath it (its frame, the tab page's pane ...) with the
// box's empty panel on top, then the text.  The copy is taken again only when the box or its
// parent is resized or moved, the ratio changes or the look changes, so the frame the box sits in
// is not drawn again for every value.  Meant for a place whose drawing under the box stays put
// (a frame on a page), not for one over a changing picture.
class ReadoutBox : public QLineEdit {
public:
    explicit ReadoutBox(QWidget* parent);

    // Shows `text`; the same text again costs nothing.
    void SetValue(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap beneath_;  // what lies under the box, with its empty panel, at the box's ratio
};

} // namespace ui
