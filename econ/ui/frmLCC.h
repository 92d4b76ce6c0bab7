// The life-cycle cost example: fifteen inputs of a chiller's ownership and operation, and the
// present worth of its nine cost components and their total, recomputed after every keystroke.
#pragma once
#include "econ/LifeCycleCost.h"
#include "ui/ChildForm.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

class frmLCC : public ChildForm {
    Q_OBJECT
public:
    explicit frmLCC(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    QLabel* Label3;
    QGroupBox* Frame1;  // "Input values"
    QGroupBox* Frame3;  // "Final results"
    std::array<QLineEdit*, econ::kLccInputs> txtLCC;
    std::array<QLineEdit*, econ::kLccResults> txtResults;

    void Form_Load();
    void Form_Resize() override;
    // Stores the box's value and recomputes.
    void txtLCC_Change(int box);
    // Computes and shows the ten results.  A result that cannot be computed shows a dash (and so
    // then does the total), and the input that causes it is marked at its box with the reason.
    void DoExampleCalculations();

    float StoredValue(int box) const { return values_[box]; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::array<float, econ::kLccInputs> values_{};
};
