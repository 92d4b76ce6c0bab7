// What each part-load screen shows, as plain text: its slider inputs and how their values read,
// its default coefficients and window size, and - for one analysis - the table's headers, cells
// and totals, the summary lines and the chart.  The screens (plr/ui) only put these on controls.
#pragma once
#include "plr/PLRAnalysis.h"

#include <array>
#include <string>
#include <vector>

class clsPLRUnits;

namespace plr {

// One slider input: stored value = offset + span·(v/1000); `show` gives the text-box text.
struct InputSpec {
    const char* label;
    float offset;
    float span;
    int defaultPosition;
    bool building;   // in "Building characteristics", else "System characteristics"
    std::string (*show)(float stored, const clsPLRUnits& u);
};

struct SummaryLine {
    enum Kind { Title, Text, Warning };
    Kind kind;
    std::string text;
};

// Everything one analysis puts on the screen.
struct Shown {
    int cols = 0;
    std::vector<std::string> headers;   // row 0, one per column
    std::vector<std::string> units;     // row 1
    struct Row {
        float lowerT = 0;                // bin's lower temperature, °F
        float hours = 0;
        std::vector<std::string> cells;  // one per column; columns 0 and 1 are left empty; a dash
                                         // where the value cannot be formed
    };
    std::vector<Row> rows;
    std::vector<std::string> totals;    // the bold totals row ("" where none)
    std::vector<SummaryLine> summary;
    bool chart = false;                  // false when the summary stops before the chart
    std::string chartTitle;
    float yMax = 1;
    std::array<float, kCurvePoints> values{};
};

struct Equipment {
    const char* formName;
    const char* caption;
    const char* textId;
    std::vector<InputSpec> inputs;   // txtInput(1) .. txtInput(n)
    std::array<float, 4> coefficients;
    int minWidth, minHeight;         // twips
    int tabHeightLess;               // tab control height = window height - this
    // Runs the analysis on the stored input values (in the order of `inputs`).
    Analysis (*analyse)(const BinHours& bins, const std::vector<float>& values, const PartLoadCurve& f);
    // Table, summary and chart of an analysis in the units now in force.
    Shown (*present)(const Analysis& a, const std::string& site, const clsPLRUnits& u);
};

const Equipment& BoilerScreen();
const Equipment& VCChillerScreen();
const Equipment& ACChillerScreen();
const Equipment& FanScreen();
const Equipment& PumpScreen();

// "The sum of these values is " and A + B + C + D in "0.00".
std::string SumCaption(const PartLoadCurve& f);

} // namespace plr
