// The weather-site viewer: one of the 60 sites chosen in a list, its monthly summary, monthly
// temperature bins and annual temperature bins on three tabs, in the units now in force.
#pragma once
#include "ui/ChildForm.h"

class QComboBox;
class QLabel;
class QTabWidget;
namespace ui { class Grid; }

class frmWeather : public ChildForm {
    Q_OBJECT
public:
    explicit frmWeather(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cboLocation;
    QTabWidget* SSTab1;
    ui::Grid* griMonthly;
    ui::Grid* griDBBin;
    ui::Grid* griAnnualBin;

    // Refills the grids of the selected site in the units now in force.
    void PutDataIntoForm() override;
    void Form_Resize() override;

    // Handlers (also reachable from tests).
    void cboLocation_Click();
    void SSTab1_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceTopLine();
};
