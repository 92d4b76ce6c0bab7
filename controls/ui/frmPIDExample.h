// The PID control example: a heating coil, its valve, a lagging sensor and a PID controller,
// simulated one second per timer tick while nine sliders change the process and the gains.
#pragma once
#include "controls/PIDSimulation.h"
#include "controls/ui/PIDDrawings.h"
#include "ui/ChildForm.h"
#include "ui/ReadoutBox.h"

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QTabWidget;
class QTextBrowser;
class QTimer;

class frmPIDExample : public ChildForm {
    Q_OBJECT
public:
    explicit frmPIDExample(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* RichTextBox1;
    ui::DrawingSurface* picSchematic;
    ui::DrawingSurface* picFlow;
    std::array<QSlider*, controls::kSliderCount> sliUser{};
    std::array<QLabel*, controls::kSliderCount> lblUser{};
    std::array<QLabel*, controls::kSliderCount> lblValue{};
    ui::DrawingSurface* picValve;
    ui::DrawingSurface* picAir;
    std::array<QLabel*, 4> Label4{};   // 0 "100%", 1 "0%", 2 top and 3 bottom of the air chart
    std::array<ui::ReadoutBox*, 6> txtCtrl{};
    QListWidget* lstSpeed;
    QTimer* Timer1;

    void PutDataIntoForm() override;
    void RedrawDrawings() override;

    // Event handlers (public so that tests drive them as the controls do).
    void sliUser_Change(int index);
    void lstSpeed_Click();
    void ShowGraphValues();

    const controls::PIDSimulation& Simulation() const { return sim_; }
    // The setpoint the controller uses: the setpoint label's leading number in degF.
    float SetpointAsDisplayed() const;

private:
    void BuildExplanationTab(QWidget* explanation);
    void BuildSliders(QWidget* run);
    void BuildChartsAndReadouts(QWidget* run);
    void ShowReadouts();
    void LabelSliders();

    controls::PIDSimulation sim_;
    controlsui::StripChartPainter strips_;
};
