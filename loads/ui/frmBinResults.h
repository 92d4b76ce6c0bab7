// The bin-method heating energy screen: the building of the building screen heated by an
// air-source heat pump with electric back-up, analysed over the annual temperature bins of its
// site.  A table of the bins, two charts (heat-pump performance, the site's bin histogram), an
// energy summary, and the explanation with the building's UA, internal gain and balance point.
// Recomputed when loaded, on every activation and after a unit switch.
#pragma once
#include "loads/BinCalculation.h"
#include "loads/ui/TabbedResultsForm.h"

#include <QString>
#include <QStringList>

#include <string>

// Hours axis of the bin histogram: `divisions` steps of `step` hours up to `top`.
struct HistogramAxis {
    int top = 0;
    int step = 0;
    int divisions = 0;
};
// 20 % above the fullest bin's hours, rounded up to whole steps of 1, 2 or 5 times a power of
// ten; a histogram without hours gets 0 .. 10 in steps of 2.
HistogramAxis HistogramHoursAxis(int maxHours);

class frmBinResults : public TabbedResultsForm {
    Q_OBJECT
public:
    explicit frmBinResults(QWidget* parent = nullptr);

    ui::DrawingSurface* picResults = nullptr;

    void PutDataIntoForm() override;
    void Form_Resize() override;
    void Form_Activate() override;

    // Lays out the empty grid with its two header rows.
    void MakeTable();
    // Runs the analysis and shows it: explanation, grid rows, summary.
    void Do_Bin_Calculations();
    // The text before the first `placeholder`, then `replacement`, then the rest; the text
    // unchanged when it holds no placeholder.
    static std::string TextReplace(const std::string& text, const std::string& placeholder,
                                   const std::string& replacement);

    // The last analysis shown.
    const loads::BinResults& Results() const { return results_; }
    // The summary lines as drawn on picResults (for tests).
    const QStringList& SummaryLines() const { return summary_; }

private:
    void cboDataShown_Click(int position);
    void DrawChosenChart();
    void DrawHeatPumpChart();
    void DrawBinChart();
    void DrawSummary();

    loads::BinResults results_;
    QStringList summary_;
    std::string lastError_;
};
