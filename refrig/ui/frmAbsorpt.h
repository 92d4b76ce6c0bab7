// The water - lithium-bromide absorption cycle, explained: the explanation text "absorpt", a
// schematic of the cycle's components, the table of solution enthalpy against temperature and
// concentration, and a chart of the same data.  Nothing is computed; a unit switch redisplays the
// table and the chart from the data read at load.
#pragma once
#include "refrig/LiBrTable.h"
#include "ui/ChildForm.h"

class QTabWidget;
class QTextBrowser;

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

// Drawing procedures of the screen (surfaces in twips).
void DrawAbsorptionSchematic(ui::DrawingSurface& surface);
void DrawLiBrChart(ui::DrawingSurface& plot, ui::DrawingSurface& container, const refrig::LiBrTable& a);

class frmAbsorpt : public ChildForm {
    Q_OBJECT
public:
    explicit frmAbsorpt(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picSchematic;
    ui::Grid* griData;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;

    void PutDataIntoForm() override;
    void Form_Resize() override;

    const refrig::LiBrTable& Table() const { return a_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    refrig::LiBrTable a_{};
};
