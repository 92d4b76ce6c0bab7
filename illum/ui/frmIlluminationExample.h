// The illumination example: a rectangular room, a luminaire from the catalogue and a uniform
// array of them; the zonal-cavity result and a grey-scale map of the work plane.  The calculation
// runs when the user changes tab after changing an input.
#pragma once
#include "illum/Illumination.h"
#include "ui/ChildForm.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace ui { class DrawingSurface; }

class frmIlluminationExample : public ChildForm {
    Q_OBJECT
public:
    explicit frmIlluminationExample(QWidget* parent = nullptr);
    ~frmIlluminationExample() override;

    QTabWidget* SSTab1;
    ui::DrawingSurface* picRoom;
    QComboBox* cboRoomWidth;
    QComboBox* cboRoomLength;
    QComboBox* cboCeilingHeight;
    QComboBox* cboWorkPlaneHeight;
    std::array<QComboBox*, 3> cboReflectance{};
    QComboBox* cboLuminaire;
    QLineEdit* txtLampsPerLuminaire;
    QLineEdit* txtLumensPerLamp;
    QComboBox* cboLightLossFactor;
    ui::DrawingSurface* picCandelaDistribution;
    QComboBox* cboNumberAlongWidth;
    QComboBox* cboNumberAlongLength;
    std::array<QLineEdit*, 6> txtInter{};
    std::array<QLabel*, 6> lblEw{};   // CU, N, lamps, lumens, area, result
    QLabel* lblEwLLF;                  // the light loss factor in the product
    QLabel* lblEwUnit;
    QLabel* lblAreaCaption;
    ui::DrawingSurface* picWorkPlane;

    void PutDataIntoForm() override;
    void RedrawDrawings() override;

    // Event handlers (public so that tests drive them as the controls do).
    void cboRoomWidth_Click();
    void cboRoomLength_Click();
    void cboCeilingHeight_Click();
    void cboWorkPlaneHeight_Click();
    void cboReflectance_Click(int index);
    void cboLuminaire_Click();
    void cboLightLossFactor_Click();
    void cboNumberAlongWidth_Click();
    void cboNumberAlongLength_Click();
    void SSTab1_Click(int tab);

    const illum::IlluminationModel& Model() const { return *model_; }
    // How many times the calculation and the plot have run (the lazy-update rules are tested).
    int Recalculations() const { return recalculations_; }
    int Plots() const { return plots_; }

private:
    void BuildRoomTab(QWidget* page);
    void BuildLuminaireTab(QWidget* page);
    void BuildIlluminanceTab(QWidget* page);
    void BuildWorkPlaneTab(QWidget* page);
    void FillLengthLists();
    void FillResults();
    void DrawWorkPlane();
    float LengthOf(const QComboBox* list) const;

    std::unique_ptr<illum::IlluminationModel> model_;
    int recalculations_ = 0;
    int plots_ = 0;
};
