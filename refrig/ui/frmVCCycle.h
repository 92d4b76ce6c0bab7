// The animated vapour-compression cycle: a schematic tab with three sliders (condensing and
// evaporating temperature, compressor power), the four state read-outs and three component
// read-outs over a drawing of the loop whose refrigerant flows with the compressor power, and a
// P-h tab that draws the cycle over the selected refrigerant's diagram.  The cycle itself is
// refrig::SolveVCCycle; this form reads the sliders, shows the results and animates.
#pragma once
#include "refrig/VCCycle.h"
#include "ui/ChildForm.h"

#include <array>
#include <cstdint>
#include <string>

class QSlider;
class QTabWidget;
class QTimer;

namespace ui { class DrawingSurface; }

class frmVCCycle : public ChildForm {
    Q_OBJECT
public:
    explicit frmVCCycle(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    ui::DrawingSurface* picSchematic;
    QSlider* sliCond;
    QSlider* sliEvap;
    QSlider* sliWork;
    std::array<ui::DrawingSurface*, 5> picState{};  // 1..4
    std::array<ui::DrawingSurface*, 3> picChar{};
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    QTimer* Timer1;

    // Cycle state enthalpy (kJ/kg, as stored) and pressure (Pa), k = 1..4, for the P-h diagram.
    float HPh(int k) const;
    float HPp(int k) const;

    // Recomputes the cycle from Tc, Te and W and rewrites every read-out.
    void update_data();
    // The scroll mappings: value and tooltip of each slider (with the R13/R14 offsets).
    void sliCond_Scroll();
    void sliEvap_Scroll();
    void sliWork_Scroll();
    // One animation tick (also notices a change of refrigerant or units).
    void Timer1_Timer();

    void Form_Resize() override;

    // The current inputs and results.
    float Tc() const { return tc_; }
    float Te() const { return te_; }
    float W() const { return w_; }
    const refrig::VCCycleResult& Cycle() const { return cycle_; }
    int Phase() const { return phase_; }
    // The lines of a read-out as last printed (state k = 1..4, component c = 0..2).
    const QStringList& StateText(int k) const;
    const QStringList& CharText(int c) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The animation runs while the window is shown (a closed window keeps its state for the run).
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SSTab1_Click(int tab);
    void DrawSchematic();
    void DrawCycleChart();
    void LayOut();
    void ShowTip(QSlider* slider);
    void PrintReadout(ui::DrawingSurface& pic, const QString& heading, const QStringList& lines);

    float tc_ = 0, te_ = 0, w_ = 0;
    refrig::VCCycleResult cycle_;
    int phase_ = 0;
    std::string lastName_;
    int16_t lastUnits_ = -1;
    std::array<QStringList, 5> stateText_;
    std::array<QStringList, 3> charText_;
};
