// A refrigerant's saturated or superheated property table under a line of its environmental and
// safety facts ("R32 · A2L · GWP 677 · ODP 0") and a look-up line: type a temperature or a
// pressure (saturated table), or both (superheated table), and read every property there by the
// program's own interpolation -- the tables step at uneven temperatures.
// The window keeps its own copy of the refrigerant its caption names, and the last state looked
// up (stored units), which it shows again in the new units after a unit switch.
#pragma once
#include "refrig/clsRefrigerant.h"
#include "ui/ViewerWindows.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRefrigerantTable : public frmTable {
    Q_OBJECT
public:
    enum class Kind { Saturated, Superheated };

    explicit frmRefrigerantTable(QWidget* parent = nullptr);

    QLabel* lblFacts;
    QLabel* lblTemperature;
    QLineEdit* txtTemperature;
    QLabel* lblPressure;
    QLineEdit* txtPressure;
    QPushButton* cmdLookUp;
    QLabel* lblResult;

    // Takes the refrigerant and the kind of table the window shows (after its grid is filled, and
    // again after a unit switch): the unit labels, and the last look-up in the units now in force.
    void ShowRefrigerant(const clsRefrigerant& r, Kind kind);
    // Reads the boxes and shows the properties there, or why there are none.
    void cmdLookUp_Click();

    void Form_Resize() override;

private:
    void ShowLookUp();

    clsRefrigerant refrigerant_;
    Kind kind_ = Kind::Saturated;
    // The last state looked up, stored units; for a saturated look-up only the typed one is set.
    std::optional<float> t_, p_;
    // The saturated look-up reads the box typed into last when both hold text.
    bool pressureTypedLast_ = false;
};
