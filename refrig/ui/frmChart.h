// The diagram window: a container surface picBox with the plot picChart inside it.  The window's
// caption names the diagram ("Pressure-enthalpy diagram for R22", "Temperature-entropy diagram
// for R22"); every resize redraws it from the refrigerant selected now.
#pragma once
#include "ui/ChildForm.h"

class QLabel;
class QResizeEvent;

namespace ui { class DrawingSurface; }

class frmChart : public ChildForm {
    Q_OBJECT
public:
    explicit frmChart(QWidget* parent = nullptr);

    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    QLabel* lblStandby;

    // Shows the stand-by label, lays the surfaces out for the window size and draws the diagram
    // named by the caption ("Pres..." or "Temp..."; any other caption leaves both surfaces blank).
    // Every step goes on after a failure of the one before.
    void Form_Resize() override;

    // False when the last drawing ended early (it then shows what was drawn before the failure).
    bool LastDrawingComplete() const { return lastDrawingComplete_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool lastDrawingComplete_ = true;
};
