// The psychrometric scratch sheet: seven independent moist-air states side by side.  In each row
// the user types two of dry bulb, wet bulb, relative humidity and humidity ratio and picks the
// altitude; the row shows the other two and the enthalpy, vapour pressure, density and dew point.
// Entered boxes are green, computed ones light yellow.  Stored units: °C, fraction, kg/kg, m.
#pragma once
#include "psych/PsychSheetModel.h"
#include "ui/ChildForm.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

class frmPsychSheet : public ChildForm {
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    // Editable columns, as the remembered column numbers them.
    enum Column { kNone = 0, kDryBulb = 1, kWetBulb = 2, kRH = 3, kHR = 4 };
    static constexpr int32_t kEntered = 0xC0FFC0;   // light green
    static constexpr int32_t kComputed = 0xC0FFFF;  // light yellow
    static constexpr int32_t kBlank = 0xFFFFFF;

    explicit frmPsychSheet(QWidget* parent = nullptr);

    std::array<QComboBox*, kRows> cboAltitude;
    std::array<QLineEdit*, kRows> txtDB, txtWB, txtRH, txtHR;  // editable
    std::array<QLineEdit*, kRows> txtH, txtPP, txtD, txtDP;    // computed, locked
    std::array<QLabel*, 8> lblUnits;

    // The adjust-and-tell messages ("Data error", OK).  Replaceable so tests can read them.
    std::function<void(const QString& text)> ShowDataError;

    void PutDataIntoForm() override;

    // Event handlers (public so that tests can drive them as the controls do).
    void cboAltitude_Click(int row);
    void Editable_Change(int row, int column);
    void Editable_LostFocus(int row, int column);

    // State read-back.
    float RowAltitude(int row) const { return altitude_[row]; }
    int RememberedColumn(int row) const { return remembered_[row]; }
    int32_t BoxColor(int row, int column) const { return colour_[row][column - 1]; }
    QLineEdit* EditableBox(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SetUnitLabels();
    void FillAltitudeLists();
    void WriteBox(QLineEdit* box, const QString& text);  // with the updating flag set
    void SetBoxColor(int row, int column, int32_t bgr);
    bool IsGreen(int row, int column) const { return colour_[row][column - 1] == kEntered; }

    // Read and validate one box into the working state and the row's last-read value.
    void ReadDryBulb(int row);
    void ReadWetBulb(int row);
    void ReadRH(int row);
    void ReadHR(int row);
    void ReadColumn(int row, int column);
    // Cuts the humidity ratio to saturation at temperature t, telling why.
    void LimitHumidityRatio(int row, float t, const char* message);
    void Calculate(int row, int edited, int remembered);
    void PutValuesIntoTable(int row, int edited, int remembered);
    // The first pair of entered (green) columns of a row, {0, 0} when it has none.
    std::array<int, 2> EnteredPair(int row) const;
    // Recalculates a row from its entered pair's stored values (not from the boxes' texts, which
    // are rounded to their display formats) and rewrites it in the current units.
    void RecalculateRow(int row);

    std::array<float, kRows> altitude_{};
    std::array<int, kRows> remembered_{};
    std::array<std::array<float, 4>, kRows> lastRead_{};
    std::array<std::array<int32_t, 4>, kRows> colour_{};
    PsychWorkingState work_;
    bool updating_ = false;
};
