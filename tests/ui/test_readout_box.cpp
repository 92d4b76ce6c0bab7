// Read-out box: a new value repaints the box alone, and looks exactly like a plain read-only box
// in the same frame.
#include "UiTestSupport.h"

#include "ui/ReadoutBox.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QBackingStore>

namespace {

using ReadoutBoxTest = uitest::UiTest;

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Two equal frames side by side on a tab page (its pane lighter than the window): a read-out box
// in the left, a plain read-only box in the right, both on the frame's upper edge.
struct TwoFrames {
    QWidget window;
    QTabWidget* tabs = new QTabWidget(&window);
    QWidget* page = new QWidget;
    QGroupBox* left = new QGroupBox(QStringLiteral("Control values"), page);
    QGroupBox* right = new QGroupBox(QStringLiteral("Control values"), page);
    ui::ReadoutBox* readout = new ui::ReadoutBox(left);
    QLineEdit* plain = new QLineEdit(right);
    TwoFrames() {
        window.resize(440, 160);
        tabs->setGeometry(0, 0, 440, 160);
        tabs->addTab(page, QStringLiteral("Run example"));
        left->setGeometry(10, 10, 190, 100);
        right->setGeometry(220, 10, 190, 100);
        plain->setReadOnly(true);
        plain->setFocusPolicy(Qt::NoFocus);
        for (QLineEdit* b : {static_cast<QLineEdit*>(readout), plain}) {
            b->setGeometry(40, 16, 61, 15);
            b->setAlignment(Qt::AlignRight);
        }
    }
    // A frame's rectangle in device pixels of an image of the window.
    QRect Frame(const QGroupBox* frame, const QImage& image) const {
        const qreal r = qreal(image.width()) / window.width();
        return QRect((QPointF(frame->mapTo(&window, QPoint())) * r).toPoint(), (QSizeF(frame->size()) * r).toSize());
    }
    // The window as painted into its backing store (the raster image the platform shows).
    QImage Shown() const {
        QPaintDevice* device = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->copy() : QImage();
    }
};

TEST_F(ReadoutBoxTest, ReadoutBoxLooksLikeAPlainReadOnlyBoxInTheSameFrame) {
    TwoFrames f;
    f.readout->SetValue(QStringLiteral("54.8°F"));
    f.plain->setText(QStringLiteral("54.8°F"));
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    for (const char* next : {"54.8°F", "120.25°F", "", "7%"}) {
        f.readout->SetValue(QString::fromUtf8(next));
        f.plain->setText(QString::fromUtf8(next));
        QApplication::processEvents();
        const QImage shown = f.Shown();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.copy(f.Frame(f.left, shown)), shown.copy(f.Frame(f.right, shown))) << next;
    }
    // Drawn afresh into an image (as exported and printed): the same again.
    TwoFrames fresh;
    fresh.readout->SetValue(QStringLiteral("0.00°F/s"));
    fresh.plain->setText(QStringLiteral("0.00°F/s"));
    const QImage grabbed = fresh.window.grab().toImage();
    EXPECT_EQ(grabbed.copy(fresh.Frame(fresh.left, grabbed)), grabbed.copy(fresh.Frame(fresh.right, grabbed)));
}

TEST_F(ReadoutBoxTest, ReadoutBoxValueRepaintsTheBoxButNotItsFrame) {
    TwoFrames f;
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    PaintCounter frame, box;
    f.left->installEventFilter(&frame);
    f.readout->installEventFilter(&box);
    f.readout->SetValue(QStringLiteral("20%"));
    QApplication::processEvents();
    EXPECT_EQ(box.paints, 1);
    EXPECT_EQ(frame.paints, 0);
    // The same value again: nothing to draw.
    f.readout->SetValue(QStringLiteral("20%"));
    QApplication::processEvents();
    EXPECT_EQ(box.paints, 1);
    // The frame resized (its drawing under the box may change): the box is drawn over it again.
    f.left->resize(200, 110);
    QApplication::processEvents();
    EXPECT_GE(frame.paints, 1);
    EXPECT_GE(box.paints, 2);
    EXPECT_EQ(f.readout->text(), "20%");
}

} // namespace
