// Geometry of the pressure-enthalpy and temperature-entropy diagrams, without any drawing
// toolkit: a builder walks the refrigerant's tables and emits an ordered list of drawing
// operations for the plot surface (grid, dome, curve families, legend, labels) and its container
// (axis numbers and captions).  The screen layer replays the list onto its drawing surfaces.
//
// Coordinates are in the surfaces' own units (twips): the plot's origin is its top-left corner with
// y growing downward; the container's origin is its own top-left corner.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class clsRefrigerant;

namespace refrig {

// A failure inside a drawing (an interpolation between equal neighbours, the logarithm of a
// non-positive pressure).  It ends the drawing; what was emitted before it stays valid.
class DiagramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Colours, 0xBBGGRR.
constexpr uint32_t kGridGrey = 0xE0E0E0;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kMagenta = 0xFF00FF;

// Where the plot lies inside its container (outer size), its drawing extent W x H (the interior,
// in the plot's own units) and the container's height (all twips).
struct DiagramFrame {
    float plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
    float extentWidth = 0, extentHeight = 0;
    float containerHeight = 0;
};

enum class Target { Plot, Container };

struct DrawOp {
    enum Kind {
        MoveTo,  // set the current position (colour = the curve it starts)
        LineTo,  // line from the current position (pen colour and width of the op)
        Line,    // line from (x1, y1) to (x2, y2)
        Text,    // text anchored at (x1, y1) by a position code 1..9 (left/centre/right x top/middle/bottom)
        Legend,  // text starting at (x1, y1 - TextHeight("A")/2), as printed after a legend line
        Label,   // text on a white box centred on (x1, y1)
    };
    Kind kind;
    Target target;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t color = kBlack;
    int width = 1;
    std::string text;
    int code = 1;
};

struct DiagramScript {
    std::vector<DrawOp> ops;
};

// Collects the points of one curve that fall inside the plot and picks the one the curve's
// label goes on.
class LabelCandidates {
public:
    static constexpr int kCapacity = 54;
    struct Point {
        int x, y;
    };
    LabelCandidates(float plotWidth, float plotHeight) : w_(plotWidth), h_(plotHeight) {}
    // Offers a point (already rounded); it counts when x < W, 0 < y < H.  Points beyond the
    // capacity are ignored.
    void Offer(int x, int y);
    int Count() const { return n_; }
    // The label point: number n/2 (1-based, halves to even) when more than 3 points were
    // collected, otherwise none.
    bool LabelPoint(Point& out) const;

private:
    float w_, h_;
    std::array<Point, kCapacity> pts_{};
    int n_ = 0;
};

// Pressure grid of the P-h diagram, k = 1..10, in kPa.  The English ticks lie at round psia values.
float SIPressureTick(int k);
float EnglishPressureTick(int k);

// The isotherms of the P-h diagram: `count` lines at first, first + step, ... in the temperature
// units in force (°C or °F), round numbers spanning the superheat grid.
struct IsothermSet {
    int first = 0, step = 0, count = 0;
};
inline constexpr int kMaxIsotherms = 12;
IsothermSet PhIsotherms(const clsRefrigerant& r);

// Cycle states drawn over the P-h diagram in cycle mode: enthalpy (kJ/kg, as stored) and pressure
// (Pa) of states 1 to 4.
struct CycleStates {
    std::array<float, 4> h{};
    std::array<float, 4> p{};
};

// The top of the saturation dome, from the last table entry (1 K below the critical temperature)
// to the critical point, where liquid and vapour meet.  Point 0 is entry 60, the last point the
// critical point (hf = hg, sf = sg).  Within that last kelvin the table is continued by the
// coexistence-curve scaling law: the half-width of the dome (in h and in s) shrinks as
// (Tc - T)^beta while its middle moves on linearly (rectilinear diameter); ln p follows its slope
// against 1/T from entries 59 and 60 (Clausius-Clapeyron).
struct DomePoint {
    float T, P, hf, hg, sf, sg;  // °C, Pa, kJ/kg, kJ/(kg·K), as stored
};
inline constexpr int kDomeCapSteps = 8;
inline constexpr double kCoexistenceExponent = 0.325;  // beta of the 3-D Ising class
std::array<DomePoint, kDomeCapSteps + 1> DomeCap(const clsRefrigerant& r);

// Append the diagram to `out`, reading the refrigerant and the unit flag in force.  W and H are
// the plot's drawing extent.  A DiagramError ends the build; `out` then holds what was built so far.
// Mode 3 with `cycle` adds the cycle polygon; any other mode draws the diagram alone.
void BuildPhDiagram(const clsRefrigerant& r, const DiagramFrame& frame, int16_t mode, const CycleStates* cycle,
                    DiagramScript& out);
void BuildTsDiagram(const clsRefrigerant& r, const DiagramFrame& frame, DiagramScript& out);

} // namespace refrig
