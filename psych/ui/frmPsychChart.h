// The psychrometric chart window: range and altitude on the left, the chart on the right, and
// the properties of the state under the mouse cursor (or the arrow keys' point on the focused chart).
#pragma once
#include "psych/PsychChartModel.h"
#include "ui/ChildForm.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DrawingSurface; }
namespace psychui { class CaptionImage; }

class frmPsychChart : public ChildForm {
    Q_OBJECT
public:
    explicit frmPsychChart(QWidget* parent = nullptr);

    QComboBox* cboAltitude;
    QLineEdit* txtTDBMin;
    QLineEdit* txtTDBMax;
    QLineEdit* txtWMax;
    std::array<QPushButton*, 2> cmdTLow;  // 0 down, 1 up
    std::array<QPushButton*, 2> cmdTup;
    std::array<QPushButton*, 2> cmdWup;
    std::array<QLabel*, 7> lblCurrentValue;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;

    void PutDataIntoForm() override;
    void Form_Resize() override;

    // Event handlers (public so that tests can drive them as the controls do).
    void cboAltitude_Click();
    void cmdTLow_Click(int index);
    void cmdTup_Click(int index);
    void cmdWup_Click(int index);
    void txtTDBMin_Change();
    void txtTDBMax_Change();
    void txtWMax_Change();
    // Mouse at (x, y) in the plot's twips.
    void picChart_MouseMove(float x, float y);
    // The keyboard's read-out point: the arrow keys move it over the focused chart (Shift or Ctrl
    // in finer steps) and the values follow as they follow the mouse.
    void picChart_KeyDown(int key, bool fine);
    void HideCursorValues();
    // The cursor read-outs' names: their quantity and unit in the units shown ("Cursor dry bulb, °F");
    // the value they show is their description.
    void NameCursorValues();

    const psychchart::ChartRange& Range() const { return range_; }
    float Altitude() const { return altitude_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillAltitudeList();
    void WriteTextBoxes();
    void Redraw();
    void PlaceCaptions();
    void ComputeScale();

    psychchart::ChartRange range_;
    float altitude_ = 0.0f;
    float sx_ = 1.0f, sy_ = 1.0f;
    float keyX_ = -1.0f, keyY_ = -1.0f;   // keyboard read-out point in plot twips; < 0 not yet placed
    bool writing_ = false;
    std::array<QLabel*, 7> lblCursorCaption_{};
    psychui::CaptionImage* captionW_ = nullptr;
    psychui::CaptionImage* captionT_ = nullptr;
};
