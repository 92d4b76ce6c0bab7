// The air-handling simulation: return and outside air mix through linked dampers, pass a cooling
// coil and a heating coil; six sliders and four inlet lists drive the model of
// psych/AirHandling.h, and a chart tab plots the five states on the psychrometric chart.
#pragma once
#include "psych/AirHandling.h"
#include "ui/ChildForm.h"

#include <array>

class QComboBox;
class QLabel;
class QSlider;
class QTabWidget;
class QTextBrowser;
namespace ui { class DrawingSurface; }

class frmPsychExample : public ChildForm {
    Q_OBJECT
public:
    explicit frmPsychExample(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picDuct;   // the "Simulation" tab's drawing
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    // Axis captions of the chart tab.
    QWidget* captionT_ = nullptr;
    QWidget* captionW_ = nullptr;
    std::array<QComboBox*, 2> cboInletT;   // 0 return air, 1 outside air
    std::array<QComboBox*, 2> cboInletRH;
    QSlider* sliVanes;
    QSlider* sliCHW;
    QSlider* sliHW;
    QSlider* sliFan;
    QSlider* sliCHWT;
    QSlider* sliHWT;
    QLabel* lblVanes;
    QLabel* lblCHW;
    QLabel* lblHW;
    QLabel* lblFan;
    QLabel* lblCHWT;
    QLabel* lblHWT;
    std::array<QLabel*, 3> lblT, lblWB, lblRH, lblW, lblH;
    QLabel* lblCoolingEnergy;
    QLabel* lblHeatingEnergy;

    void PutDataIntoForm() override;
    void Form_Resize() override;
    void RedrawDrawings() override;

    // Event handlers (public so that tests can drive them as the controls do).
    void cboInlet_Click();       // any of the four lists: re-mix
    void sliVanes_Scroll();
    void sliCHW_Scroll();
    void sliHW_Scroll();
    void sliFan_Scroll();
    void sliCHWT_Scroll();
    void sliHWT_Scroll();
    void Slider_MouseUp(QSlider* slider);
    void SSTab1_Click(int tab);
    void update_data();
    void ShowValues();

    const AirHandlingSimulation& Simulation() const { return sim_; }
    // The dry-bulb and humidity-ratio range the chart tab draws.
    AirHandlingSimulation::ChartRange ChartRangeShown() const;
    // The read-out of one coil's load, given as heat added to the air (display units).
    static QString CoilReadOut(const QString& coil, float addedToAir, bool heatingCoil);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildSimulationTab(QWidget* simulation);
    void BuildChartTab(QWidget* chart);
    void PopulateCombos();
    void Mix();
    void DrawDuct();
    void DrawDampers();
    void DrawChartTab();
    void SetSliderLabel(QSlider* slider, QLabel* label, const QString& text);

    AirHandlingSimulation sim_;
};
