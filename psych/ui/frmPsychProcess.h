// Psychrometric processes: the states of an air-conditioning problem on the chart, joined by
// the processes of the system, with the loads they carry.  The chart on the left (a click adds
// a state), the case, state and process editors on the right, the states' and processes' tables
// under the chart, and the explanation text on a second tab.  The model is psych/PsychProcess.h;
// this form reads its controls, edits the case and draws.  Stored values are SI; the boxes
// show the units in force, and a box the user has not typed in keeps its stored value exactly.
#pragma once
#include "psych/PsychProcess.h"
#include "ui/ChildForm.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui
namespace psychui { class CaptionImage; }

class frmPsychProcess : public ChildForm {
    Q_OBJECT
public:
    explicit frmPsychProcess(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    // The "Report" tab: the chart over the states' and processes' tables, as one drawing.
    ui::DrawingSurface* picReport;
    ui::DrawingSurface* picReportBox;
    ui::DrawingSurface* picReportChart;
    QComboBox* cboExample;
    // Case
    QComboBox* cboAltitude;
    QLineEdit* txtAirFlow;
    QLabel* lblAirFlowUnits;
    QComboBox* cboFlowState;
    QPushButton* cmdOpen;
    QPushButton* cmdSave;
    // State editor
    QComboBox* cboState;   // "New state", then the states
    QLineEdit* txtStateName;
    std::array<QComboBox*, 2> cboProperty;
    std::array<QLineEdit*, 2> txtValue;
    std::array<QLabel*, 2> lblValueUnits;
    QPushButton* cmdApplyState;
    QPushButton* cmdDeleteState;
    // Process editor
    QComboBox* cboProcess;   // "New process", then the processes
    QComboBox* cboKind;
    QComboBox* cboInlet;
    QComboBox* cboSecond;
    QComboBox* cboMode;
    QLabel* lblSecond;
    QLabel* lblMode;
    std::array<QLabel*, 2> lblParam;
    std::array<QLineEdit*, 2> txtParam;
    std::array<QLabel*, 2> lblParamUnits;
    QPushButton* cmdApplyProcess;
    QPushButton* cmdDeleteProcess;
    QLabel* lblMessage;
    ui::Grid* griStates;
    ui::Grid* griProcesses;

    // Refusals of entered values ("Data error", OK), replaceable so tests can read them.
    std::function<void(const QString& text)> ShowDataError;
    // The file dialogs, replaceable so tests can answer them; an empty name cancels.
    std::function<QString()> AskOpenFile;
    std::function<QString()> AskSaveFile;

    void PutDataIntoForm() override;
    void Form_Resize() override;
    void RedrawDrawings() override;

    // Event handlers (public so that tests can drive them as the controls do).
    void cboExample_Click(int index);
    void cboAltitude_Click();
    void txtAirFlow_LostFocus();
    void cboFlowState_Click();
    void cboState_Click();
    void cmdApplyState_Click();
    void cmdDeleteState_Click();
    void cboProcess_Click();
    void cboKind_Click();
    void cmdApplyProcess_Click();
    void cmdDeleteProcess_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    // A click on the chart at (x, y) in the plot's twips: a new state there.
    void picChart_Click(float x, float y);

    const psychprocess::Case& CurrentCase() const { return case_; }
    const psychprocess::Evaluation& Results() const { return eval_; }
    void SetCase(const psychprocess::Case& c);
    // Plot coordinates (twips) of a state, for tests and the click.
    QPointF PlotPoint(float t, float w) const;
    psychprocess::Range ChartRangeShown() const { return range_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildPages();
    void BuildChart();
    void BuildCaseEditor();
    void BuildStateEditor();
    void BuildProcessEditor();
    void BuildTables();
    void ConnectEditors();
    void Recalculate();   // evaluate, fill both tables and the lists, redraw
    void FillStateLists();
    void FillTables();
    void DrawChart();
    void DrawChartOn(ui::DrawingSurface& plot, ui::DrawingSurface& frame);
    void DrawReport();
    QPointF PlotPoint(const ui::DrawingSurface& plot, float t, float w) const;
    void ShowState(int index);     // into the state editor
    void ShowProcess(int index);   // into the process editor
    void ShowParameterCaptions();
    void WriteAirFlow();
    void SetUnitCaptions();
    void SetValueText(QLineEdit* box, const QString& text);
    QString StateLabel(int index) const;
    // Reads a process from the editor; false (with the message given) when a box is not a number.
    bool ReadProcess(psychprocess::ProcessDef& p);

    psychprocess::Case case_;
    psychprocess::Evaluation eval_;
    psychprocess::Range range_{10.0f, 37.77777f, 0.025f};
    // Boxes the user typed in since they were last written (the others keep their stored value).
    std::array<bool, 2> valueEdited_{};
    std::array<bool, 2> paramEdited_{};
    bool airFlowEdited_ = false;
    bool writing_ = false;
    psychui::CaptionImage* captionW_ = nullptr;
    psychui::CaptionImage* captionT_ = nullptr;
    QGroupBox* fraCase_ = nullptr;
    QGroupBox* fraState_ = nullptr;
    QGroupBox* fraProcess_ = nullptr;
    QLabel* lblExample_ = nullptr;
    QWidget* chartPage_ = nullptr;
    std::array<QLabel*, 2> lblProperty_{};
};
