// The frame every part-load screen shares: three tabs (explanation; bin calculations with the
// location, slider inputs, part-load coefficients and the bin table; summary of results with the
// chart), the events that rerun the analysis, the table fill, the summary printing and the
// performance-versus-PLR chart.  A screen is this frame set up with one plr::Equipment.
//
// The analysis runs on load, on a location change, on every coefficient change, when a slider is
// released (mouse) or moved by the keyboard, and after a unit switch.  Dragging a slider only
// rewrites its value box.
#pragma once
#include "climate/clsWeatherSite.h"
#include "plr/PLRScreens.h"
#include "ui/ChildForm.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QTabWidget;
class QTextBrowser;

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

class PLRForm : public ChildForm {
    Q_OBJECT
public:
    static constexpr int kSites = 60;
    static constexpr int kDefaultSite = 5;   // list position of the site shown first
    static constexpr int32_t kPaleYellow = 0xC0FFFF;

    PLRForm(const plr::Equipment& equipment, QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QTextBrowser* rtbExplanation = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* fraInputs = nullptr;
    QGroupBox* fraPLR = nullptr;
    QComboBox* cboLocation = nullptr;
    std::vector<QLabel*> lblInput;       // index k - 1 for input k
    std::vector<QLineEdit*> txtInput;
    std::vector<QSlider*> sliInput;
    std::vector<QLineEdit*> txtPLR;      // A, B, C, D
    QLabel* lblPLRSum = nullptr;
    ui::Grid* griData = nullptr;
    ui::DrawingSurface* picResults = nullptr;

    void PutDataIntoForm() override;
    void Form_Resize() override;

    // The screen's analysis: fills the table and shows the summary.
    void RunAnalysis();
    // The summary and chart, redrawn from the stored results.
    void ShowPLRSummary();

    const plr::Equipment& Equipment() const { return equipment_; }
    // Stored values of the slider inputs (English units), in input order.
    const std::vector<float>& InputValues() const { return values_; }
    const plr::PartLoadCurve& Curve() const { return curve_; }
    const plr::Analysis& Results() const { return results_; }
    const plr::Shown& Shown() const { return shown_; }
    const clsWeatherSite& Site() const { return site_; }
    // The summary lines as printed (for tests); the chart title, if drawn, is the last.
    const QStringList& SummaryLines() const { return summaryLines_; }
    // The plot rectangle of the last chart (twips), empty when none was drawn.
    QRectF ChartRect() const { return chartRect_; }
    // How many analyses have run (for tests of which events rerun it).
    int AnalysisCount() const { return analysisCount_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddInputRows(QGridLayout* building, QGridLayout* system);
    void BuildCoefficients();
    void BuildControls();
    void cboLocation_Click(int position);
    void sliInput_Scroll(int k);
    void txtPLR_Change(int j);
    void WriteInput(int k);
    void FillGrid();

    const plr::Equipment& equipment_;
    clsWeatherSite site_;
    plr::BinHours bins_{};
    std::vector<float> values_;
    plr::PartLoadCurve curve_;
    plr::Analysis results_;
    plr::Shown shown_;
    QScrollArea* inputsPane_ = nullptr;
    QStringList summaryLines_;
    QRectF chartRect_;
    bool loading_ = true;
    int analysisCount_ = 0;
};

namespace plrui {

// Lays out the bin table: n data rows and c columns under two header rows, a "Totals" row below;
// the first two columns filled from the bin ranges (converted) and their hours.
void FillBinTable(ui::Grid& grid, const plr::Shown& shown);
// Clears the surface and prints an empty line, the text bold and centred, another empty line.
void PrintSummaryTitle(ui::DrawingSurface& surface, const QString& text);
// One centred line in the current colour.
void PrintSummaryLine(ui::DrawingSurface& surface, const QString& text);
// One centred line in red; the colour goes back to black.
void PrintSummaryWarning(ui::DrawingSurface& surface, const QString& text);
// The performance-versus-PLR chart of the 21 values below the text printed so far: a 4000 by
// 3000 twip plot, made shorter (or narrower) when the room left on the surface is less.
// Returns the plot rectangle.
QRectF DrawPLRChart(ui::DrawingSurface& surface, const QString& title, float yMax,
                    const std::array<float, plr::kCurvePoints>& values);

} // namespace plrui
