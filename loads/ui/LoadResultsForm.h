// The two cooling-load results windows, frmCLTDResults (CLTD/CLF method) and frmTFResults
// (transfer function method).  They are twins: four tabs (explanation, assumptions grid, hourly
// data grid, chart), recalculation each time the window becomes active (the building computes
// only after a change), and a redisplay in the units now in force after a unit switch.
#pragma once
#include "loads/ui/HourlyPlot.h"
#include "loads/ui/TabbedResultsForm.h"

#include <QString>

#include <cstdint>
#include <string>

class LoadResultsForm : public TabbedResultsForm {
    Q_OBJECT
public:
    ui::Grid* griAssumptions = nullptr;

    // Rebuilds the chart list (its texts carry unit labels) keeping the selected item, the tables
    // and the chart.
    void PutDataIntoForm() override;
    void Form_Resize() override;
    // Recalculates the building (only after a change), then rebuilds the tables and the chart.
    void Form_Activate() override;
    // The building's site, design month and temperatures (the inputs are on the building screen).
    QStringList InputSummary() const override;

    // Fills both grids from the building.
    void list_results();
    // Draws the chart of the chosen kind (nothing while no kind is chosen).
    void MakeHourlyPlot();

    // The chart kind chosen (CLTD 1..8, TF 11..17; 0 none yet).
    int16_t ChartKind() const { return kind_; }
    // The axes of the last chart drawn.
    const loadsui::HourlyPlotLayout& LastPlot() const { return lastPlot_; }
    // The data of a chart kind in the units now in force (also used by the chart tests).
    loadsui::HourlyChart ChartData(int16_t kind) const;

protected:
    enum class Method { CLTD, TF };
    LoadResultsForm(const char* formName, Method method, QWidget* parent);

private:
    void FillChartList();
    void FillDataGrid();
    void FillAssumptions();
    void cboDataShown_Click(int position);
    void Calculate();
    QString RoomMass() const;

    Method method_;
    int16_t kind_ = 0;
    loadsui::HourlyPlotLayout lastPlot_;
    std::string lastError_;
};

class frmCLTDResults : public LoadResultsForm {
    Q_OBJECT
public:
    explicit frmCLTDResults(QWidget* parent = nullptr);
};

class frmTFResults : public LoadResultsForm {
    Q_OBJECT
public:
    explicit frmTFResults(QWidget* parent = nullptr);
};

namespace loadsui {
// Overall room mass from the zone score (0 to just under 1): the transfer-function method's own
// classification, round(2 * ZoneScore + 1) halves to even: 1 "light", 2 "medium", 3 "heavy".
QString RoomMassName(float zoneScore);
} // namespace loadsui
