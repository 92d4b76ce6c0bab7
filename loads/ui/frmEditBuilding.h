// The building definition screen: every field of the shared building gBuilding on four tabs
// (location and usage, roof and floor, walls, heat pump).  Each edit is written into the building
// at once through its property groups, which marks both cooling-load results stale; the results
// screens recalculate when they are next activated.  The screen keeps no state of its own.
#pragma once
#include "ui/ChildForm.h"

#include <QString>

#include <array>
#include <QMap>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class QWidget;

class frmEditBuilding : public ChildForm {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 6390;
    static constexpr int kHeightTwips = 4815;

    explicit frmEditBuilding(QWidget* parent = nullptr);

    // Fills every control from the building in the units now in force and sets the unit labels.
    void PutDataIntoForm() override;

    inline static const QString kCaption = QStringLiteral("Define building for use in simulations");
    // The caption names the building's file and marks unsaved changes ("... - office.orvb*"); an
    // unchanged building from no file (the example) shows the plain caption.
    void ShowFileName(const QString& fileName, bool modified);

    // Tab "Location / Usage"
    QTabWidget* SSTab1 = nullptr;
    QComboBox* cboLocation = nullptr;
    QComboBox* cboBuildingMonth = nullptr;
    QLineEdit* txtIndoorTemperature = nullptr;
    std::array<QLabel*, 1> lblTemperature{};
    QLineEdit* txtNumOfOccupants = nullptr;
    QComboBox* cboOccupantsOn = nullptr;
    QComboBox* cboOccupantsDuration = nullptr;
    QComboBox* cboEnvironment = nullptr;
    QLineEdit* txtLightsPower = nullptr;
    QComboBox* cboLightsOn = nullptr;
    QComboBox* cboLightsDuration = nullptr;
    QComboBox* cboLightsFixture = nullptr;
    QLineEdit* txtEquipmentPower = nullptr;
    QComboBox* cboEquipmentOn = nullptr;
    QComboBox* cboEquipmentDuration = nullptr;

    // Tab "Roof / Floor"
    std::array<QLabel*, 3> lblArea{};          // 0 roof, 1 opaque wall, 2 glass
    QLineEdit* txtRoofArea = nullptr;
    QLineEdit* txtRoofConductance = nullptr;   // read-only
    std::array<QLabel*, 2> lblConductance{};   // 0 roof unit, 1 note under the wall columns
    QComboBox* cboRoofCodes = nullptr;
    QComboBox* cboSuspCeil = nullptr;
    QComboBox* cboRoofColor = nullptr;
    QComboBox* cboFloorTypes = nullptr;
    QComboBox* cboCarpet = nullptr;
    QComboBox* cboForcedCirculation = nullptr;
    QComboBox* cboInfiltrationMethod = nullptr;
    std::array<QLabel*, 2> lblACH{};            // 0 "Air changes per hour", 1 "Building volume"
    std::array<QLabel*, 3> lblEffectiveLeak{};  // 0 shielding, 1 leakage area, 2 wind speed
    QLineEdit* txtBuildingVolume = nullptr;
    QLineEdit* txtLeakageArea = nullptr;
    QLineEdit* txtACH = nullptr;
    QLineEdit* txtAveWindSpeed = nullptr;
    std::array<QLabel*, 2> lblInfilUnits{};
    QComboBox* cboShieldingClass = nullptr;

    // Tab "Walls": control arrays indexed by wall 1..4 (element 0 unused).
    std::array<QComboBox*, 5> cboOrientation{};
    std::array<QLineEdit*, 5> txtWallArea{};
    std::array<QLineEdit*, 5> txtWallConduction{};   // read-only
    std::array<QLineEdit*, 5> txtWallConstruction{};  // read-only; a click opens the list
    std::array<QToolButton*, 5> cmdWallConstruction{};
    std::array<QComboBox*, 5> cboWallColor{};
    std::array<QLineEdit*, 5> txtGlassArea{};
    std::array<QLineEdit*, 5> txtGlassConduction{};
    std::array<QLineEdit*, 5> txtShadingCoeff{};
    QListWidget* lstWallConstruction = nullptr;       // hidden pop-up list of wall types

    // Tab "Heat pump": bins 1..15 at index bin - 1.
    std::array<QLabel*, 15> Label15{};
    std::array<QLineEdit*, 15> txtHP_Cap{};
    std::array<QLineEdit*, 15> txtHP_kW{};
    std::array<QLabel*, 2> lblHPCapacityUnits{};

    // The wall whose construction list is open (the list's tag), 0 when none.
    int WallConstructionTag() const { return constructionWall_; }
    // Opens the construction list under wall w's construction box (a click on the box or button).
    void txtWallConstruction_Click(int wall);
    // A choice in the open construction list (position counted from 0).
    void lstWallConstruction_Click(int position);

    // The hour list text of hour 1..24: "1 AM" ... "11 AM", "Noon", "1 PM" ... "11 PM", "Mdnt".
    static QString HourText(int hour);

signals:
    // An edit was stored in the building (not a re-display of what it holds).
    void BuildingEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildLocationTab();
    QWidget* BuildRoofFloorTab();
    QWidget* BuildWallsTab();
    QWidget* BuildHeatPumpTab();
    void FillLists();
    void ConnectHandlers();
    void ShowInfiltrationControls(bool leakageMethod);

    // List fillers.
    static QString LMD(int i);
    static QString Orientation(int i);
    static QString l_fix(int i);
    static QString vent_rate(int i);
    static QString fl_type(int i);

public:
    // What a typed number means: its quantity decides the conversion to the building's units.
    enum class Quantity { Plain, Temperature, Area, Volume, LeakageArea, Speed, UValue, HeatPumpCapacity };
    // The range a box accepts, in the building's (English) units.
    struct Field {
        const char* what;   // "The roof area", as the message names it
        Quantity quantity;
        double lowest, highest;
        const char* plainUnit = "";   // the unit named in the message for a Plain quantity
    };
    // The message a box shows for its last text (empty when the text was stored).
    QString InputProblem(const QLineEdit* box) const { return problems_.value(box); }
    // Shown value of a stored one, and the stored value of a typed one, in the units in force.
    static double ToShown(Quantity q, double stored);
    static double ToStored(Quantity q, double shown);

private:
    // Handler wiring: lists react to a change of position, boxes to every change of text.  A
    // typed value outside its field's range (negative areas, counts and powers; magnitudes no
    // building has; anything not finite) is not stored: the box turns pink and says why.  A text
    // handler receives the value converted to the building's units (ToStored).
    void OnPosition(QComboBox* list, std::function<void(int)> handler);
    void OnText(QLineEdit* box, const Field& field, std::function<void(double)> handler);
    void ShowProblem(QLineEdit* box, const QString& message);
    QMap<const QLineEdit*, QString> problems_;

    int constructionWall_ = 0;
    // Set while the screen writes the building's values into its controls: those texts and
    // positions are a display of what is stored, rounded to the display format, not entries, so
    // the handlers ignore them and a unit switch never changes the building.
    bool showing_ = false;
};
