// The solar declination screen: an explanation, four schematic pages of the earth's orbit and the
// solar angles (">>" steps through them), and the declination over the year.
#pragma once
#include "ui/ChildForm.h"

#include <cstdint>

class QPushButton;
class QTabWidget;
class QTextBrowser;
namespace ui { class DrawingSurface; }

class frmDeclination : public ChildForm {
    Q_OBJECT
public:
    explicit frmDeclination(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picSchematic;
    QPushButton* cmdForward;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;

    void Form_Resize() override;
    // Next schematic page (1 -> 2 -> 3 -> 4 -> 1), drawn at once.
    void cmdForward_Click();
    int16_t Page() const { return page_; }

    void draw_sun(float x, float y, ui::DrawingSurface& surface);
    void SchematicPage1();
    void SchematicPage2();
    void SchematicPage3();
    void SchematicPage4();
    void GlobePicture();
    // A straight line on the schematic surface.
    void PL(float x1, float y1, float x2, float y2);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void DrawPage();
    void BeginPage(bool stars);
    void Earth(float left, float top, float size, float sunX, float sunY, float sunZ);

    int16_t page_ = 1;
};
