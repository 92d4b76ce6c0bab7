// A window moved to a screen of another device pixel ratio: its drawings are made again at the new
// ratio, crisp, not its old pictures stretched.  Runs on two off-screen screens, at ratio 1 and 2.
#include "ui/ChildForm.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QApplication& TwoScreenApp() {
    static QByteArray platform;
    static int argc = 3;
    static char arg0[] = "test_screen_change";
    static char arg1[] = "-platform";
    static char* argv[] = {arg0, arg1, nullptr, nullptr};
    static QApplication* app = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("orvane_two_screens.json"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 800, "height": 600, "dpr": 1},
                                   {"name": "two", "x": 800, "y": 0, "width": 800, "height": 600, "dpr": 2}]})");
        f.close();
        platform = "offscreen:configfile=" + path.toLocal8Bit();
        argv[2] = platform.data();
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A form with one surface that draws a one-pixel horizontal line.
class LineForm : public ChildForm {
public:
    LineForm() : ChildForm("frmTest") {
        resize(200, 100);
        pic = new ui::DrawingSurface(this);
        pic->setGeometry(0, 0, 200, 100);
        RedrawDrawings();
    }
    void RedrawDrawings() override {
        ++redraws;
        pic->SetBackColor(ui::vbWhite);
        pic->Scale(0, 0, 200, 100);
        pic->Line(0, 40, 200, 40, ui::vbBlack);
    }
    ui::DrawingSurface* pic;
    int redraws = 0;
};

TEST(ScreenChange, DrawingsAreRedrawnAtTheNewRatio) {
    QApplication& app = TwoScreenApp();
    ASSERT_EQ(app.screens().size(), 2);
    ASSERT_EQ(app.screens().at(1)->devicePixelRatio(), 2.0);
    LineForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.pic->Image().devicePixelRatio(), 1.0);
    form.redraws = 0;

    form.windowHandle()->setScreen(app.screens().at(1));
    QApplication::processEvents();
    EXPECT_EQ(form.redraws, 1);
    const QImage img = form.pic->Image();
    ASSERT_EQ(img.devicePixelRatio(), 2.0);
    ASSERT_EQ(img.width(), 400);
    // The line covers two whole device rows; a stretched old picture would have grey rows.
    EXPECT_EQ(img.pixel(200, 80) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(200, 81) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(200, 79) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(200, 82) & 0xFFFFFF, 0xFFFFFFu);

    // Back on the first screen: drawn again at ratio 1.
    form.windowHandle()->setScreen(app.screens().at(0));
    QApplication::processEvents();
    EXPECT_EQ(form.redraws, 2);
    EXPECT_EQ(form.pic->Image().devicePixelRatio(), 1.0);
}

} // namespace
