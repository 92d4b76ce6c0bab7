// Geometry of the P-h and T-s diagrams, read from the emitted drawing operations.
#include "RefrigTestSupport.h"
#include "core/Format.h"
#include "core/Units.h"
#include "core/Val.h"
#include "refrig/DiagramModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using refrig::DiagramScript;
using refrig::DrawOp;

using namespace refrigtest;

namespace {

// A plot of 1000 x 700 pixels inside its container, as the diagram window lays it out.
refrig::DiagramFrame Frame() {
    refrig::DiagramFrame f;
    f.plotLeft = 1200;
    f.plotTop = 180;
    f.plotWidth = 15000;
    f.plotHeight = 10500;
    f.extentWidth = 14940;
    f.extentHeight = 10440;
    f.containerHeight = 11200;
    return f;
}

// One polyline: the MoveTo that starts it and the LineTo points that follow in its colour.
struct Curve {
    uint32_t color;
    float x0, y0;
    std::vector<std::pair<float, float>> pts;
};
std::vector<Curve> Curves(const DiagramScript& s, uint32_t color) {
    std::vector<Curve> out;
    bool open = false;
    for (const auto& op : s.ops) {
        if (op.kind == DrawOp::MoveTo) {
            open = op.color == color;
            if (open) out.push_back({color, op.x1, op.y1, {}});
        } else if (op.kind == DrawOp::LineTo && open && op.color == color) {
            out.back().pts.emplace_back(op.x1, op.y1);
        } else if (op.kind != DrawOp::LineTo) {
            open = false;
        }
    }
    return out;
}

std::vector<std::string> Texts(const DiagramScript& s, DrawOp::Kind kind, int code = -1) {
    std::vector<std::string> out;
    for (const auto& op : s.ops)
        if (op.kind == kind && (code < 0 || op.code == code)) out.push_back(op.text);
    return out;
}

// The axis numbers anchored by `code` (the unit caption under "Pressure"/"Temperature" left out).
std::vector<std::string> Numbers(const DiagramScript& s, int code) {
    std::vector<std::string> out;
    for (const auto& t : Texts(s, DrawOp::Text, code))
        if (!t.empty() && t[0] != '(') out.push_back(t);
    return out;
}

bool HasText(const DiagramScript& s, const std::string& text) {
    for (const auto& op : s.ops)
        if (op.text == text) return true;
    return false;
}

// The right end of a T-s diagram's entropy axis (stored units), read from its last numbered grid
// line: the axis starts at Sf(1), and a number is the stored entropy in the units shown.
double TsAxisEnd(const DiagramScript& s, const clsRefrigerant& r, bool si) {
    const clsRefUnits u;
    float x = 0;
    double sk = 0;
    for (size_t k = 0; k + 1 < s.ops.size(); ++k) {
        const auto& op = s.ops[k];
        if (op.kind == DrawOp::Line && op.color == refrig::kGridGrey && op.x1 == op.x2 && op.x1 > x &&
            s.ops[k + 1].kind == DrawOp::Text) {
            x = op.x1;
            sk = (std::stod(s.ops[k + 1].text) + (si ? r.SoffsetSI() : r.SoffsetUCSU())) / u.Sconv();
        }
    }
    if (!(x > 0)) return 0;
    return r.Sf(1) + Frame().extentWidth * (sk - r.Sf(1)) / x;
}

} // namespace

TEST(DiagramLabels, LabelGoesOnPointNOverTwoWithHalvesToEven) {
    struct Case { int n; int labelAt; };  // labelAt 0 = no label
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {9, 4}, {54, 27}};
    for (const auto& c : cases) {
        refrig::LabelCandidates cand(1000, 700);
        for (int k = 1; k <= c.n; ++k) cand.Offer(k, k);  // point k at (k, k)
        refrig::LabelCandidates::Point p{};
        EXPECT_EQ(cand.LabelPoint(p), c.labelAt != 0) << c.n;
        if (c.labelAt) {
            EXPECT_EQ(p.x, c.labelAt) << c.n;
        }
    }
}

TEST(DiagramLabels, OnlyPointsInsideThePlotCount) {
    refrig::LabelCandidates cand(1000, 700);
    cand.Offer(1000, 10);  // on the right edge
    cand.Offer(10, 700);   // on the bottom edge
    cand.Offer(10, 0);     // on the top edge
    cand.Offer(10, -5);
    EXPECT_EQ(cand.Count(), 0);
    cand.Offer(-20, 10);  // left of the plot: not tested
    cand.Offer(999, 699);
    EXPECT_EQ(cand.Count(), 2);
    for (int k = 0; k < 80; ++k) cand.Offer(5, 5);
    EXPECT_EQ(cand.Count(), refrig::LabelCandidates::kCapacity);
}

TEST(PhDiagram, PressureNumbersInBothUnitSystems) {
    clsRefrigerant r = Loaded("R22");
    {
        Units u(false);
        DiagramScript s;
        refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s);
        EXPECT_EQ(Numbers(s, 8),
                  (std::vector<std::string>{"10", "25", "50", "75", "100", "250", "500", "750", "1000", "1500"}));
        EXPECT_TRUE(HasText(s, "(psia)"));
        EXPECT_TRUE(HasText(s, "Enthalpy (Btu/lb)"));
        EXPECT_TRUE(HasText(s, "Temperature (°F)"));
    }
    {
        Units u(true);
        DiagramScript s;
        refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s);
        EXPECT_EQ(Numbers(s, 8),
                  (std::vector<std::string>{"50", "100", "250", "500", "750", "1000", "2500", "5000", "7500", "10000"}));
        EXPECT_TRUE(HasText(s, "(kPa)"));
        EXPECT_TRUE(HasText(s, "Volume (m³/kg)"));
        EXPECT_TRUE(HasText(s, "Entropy (kJ/kg·K)"));
    }
    EXPECT_EQ(refrig::EnglishPressureTick(10), 10342.0f);
    EXPECT_EQ(refrig::SIPressureTick(1), 50.0f);
}

TEST(PhDiagram, EnthalpyNumbersAreOnTheDisplayedReference) {
    clsRefrigerant r = Loaded("R134a");
    Units u(true);
    DiagramScript s;
    refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s);
    // Every 100 kJ/kg on the IIR reference, each centred under its grid line.
    std::vector<std::string> nums = Numbers(s, 4);
    ASSERT_FALSE(nums.empty());
    for (size_t k = 0; k < nums.size(); ++k) EXPECT_EQ(std::stoi(nums[k]) % 100, 0) << nums[k];
    EXPECT_TRUE(std::find(nums.begin(), nums.end(), "200") != nums.end());
}

// Isotherms at round temperatures of the units shown: every 20 °C or every 40 °F for R22, each
// label a multiple of its step, each line crossing the dome horizontally at its own saturation
// pressure when it lies below the top of the dome, and its vapour points on the model's
// superheat interpolation at that temperature.
TEST(PhDiagram, IsothermsAtRoundTemperaturesOfTheUnitsShown) {
    for (const char* name : {"R22", "R12", "R14"}) {
        clsRefrigerant r = Loaded(name);
        for (bool si : {true, false}) {
            Units u(si);
            DiagramScript s;
            refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s);
            const auto iso = refrig::PhIsotherms(r);
            const std::string where = std::string(name) + (si ? " SI" : " English");
            if (std::string(name) == "R22") {
                EXPECT_EQ(iso.step, si ? 20 : 40) << where;
            }
            EXPECT_EQ(iso.first % iso.step, 0) << where;
            EXPECT_LE(iso.count, refrig::kMaxIsotherms) << where;
            EXPECT_GE(iso.count, 7) << where;
            auto curves = Curves(s, refrig::kRed);
            ASSERT_EQ(static_cast<int>(curves.size()), iso.count) << where;
            std::vector<std::string> labels;
            for (const auto& op : s.ops)
                if (op.kind == DrawOp::Label && op.color == refrig::kRed) labels.push_back(op.text);
            for (const auto& l : labels) EXPECT_EQ(std::stoi(l) % iso.step, 0) << where << " " << l;
            EXPECT_GE(labels.size(), static_cast<size_t>(iso.count) - 2) << where;

            int crossing = 0;
            for (int g = 0; g < iso.count; ++g) {
                const double shown = iso.first + g * iso.step;
                const float T = static_cast<float>(si ? shown : (shown - 32) / 1.8);
                const auto& c = curves[g];
                if (T < r.TSat(60)) {
                    ++crossing;
                    ASSERT_GE(c.pts.size(), 2u) << where << " " << shown;
                    const auto& vap = c.pts[c.pts.size() - 2];
                    const auto& liq = c.pts.back();
                    EXPECT_EQ(vap.second, liq.second) << where << " " << shown;  // horizontal
                    EXPECT_GT(vap.first, liq.first) << where << " " << shown;
                }
            }
            EXPECT_GT(crossing, 2) << where;
        }
    }
}

TEST(PhDiagram, LinesBeyondTheFirstVapourEntryStartAtTheBottomEdgeAt400) {
    clsRefrigerant r = Loaded("R22");
    Units u(false);
    const auto f = Frame();
    DiagramScript s;
    refrig::BuildPhDiagram(r, f, 0, nullptr, s);
    const float hmin = r.Hf(1);
    const float hmax = std::floor(r.H(1, 41) / 25.0f) * 25.0f;
    const float sx = f.extentWidth / (hmax - hmin);
    auto entropyLines = Curves(s, refrig::kBlue);
    ASSERT_EQ(entropyLines.size(), 10u);
    int atBottom = 0;
    for (int l = 0; l <= 9; ++l) {
        const float sv = static_cast<float>(r.Sg(57) + l / 9.0);
        const auto& c = entropyLines[l];
        if (r.Sg(1) < sv) {
            ++atBottom;
            EXPECT_NEAR(c.x0, (400 - hmin) * sx, 0.5) << l;
            EXPECT_EQ(c.y0, f.extentHeight) << l;
        } else {
            EXPECT_LT(c.y0, f.extentHeight) << l;
        }
    }
    EXPECT_GT(atBottom, 0);
    EXPECT_LT(atBottom, 10);
    // The largest volumes (above Vg(1)) start there too.
    auto volumeLines = Curves(s, refrig::kGreen);
    ASSERT_EQ(volumeLines.size(), 9u);
    ASSERT_GT(1.0f, r.Vg(1));
    EXPECT_NEAR(volumeLines.back().x0, (400 - hmin) * sx, 0.5);
    EXPECT_LT(volumeLines.front().y0, f.extentHeight);
}

TEST(PhDiagram, CycleIsClosedAndDrawnLast) {
    clsRefrigerant r = Loaded("R22");
    Units u(true);
    refrig::CycleStates c;
    const float pe = r.SaturatedPressure(-10), pc = r.SaturatedPressure(40);
    c.p = {pe, pc, pc, pe};
    c.h = {r.VaporEnthalpy(pe), r.Gaseous_Enthalpy(70, pc), r.FluidEnthalpy(pc), r.FluidEnthalpy(pc)};
    DiagramScript plain, cycle;
    refrig::BuildPhDiagram(r, Frame(), 0, &c, plain);
    refrig::BuildPhDiagram(r, Frame(), 3, &c, cycle);
    EXPECT_TRUE(Curves(plain, refrig::kMagenta).empty());
    auto poly = Curves(cycle, refrig::kMagenta);
    ASSERT_EQ(poly.size(), 1u);
    ASSERT_EQ(poly[0].pts.size(), 4u);
    EXPECT_EQ(poly[0].pts.back().first, poly[0].x0);
    EXPECT_EQ(poly[0].pts.back().second, poly[0].y0);
    // Only the four numbered labels follow the polygon.
    const auto& ops = cycle.ops;
    ASSERT_GE(ops.size(), 9u);
    for (size_t k = ops.size() - 4; k < ops.size(); ++k) {
        EXPECT_EQ(ops[k].kind, DrawOp::Label);
        EXPECT_EQ(ops[k].text, std::to_string(k - (ops.size() - 4) + 1));
    }
    EXPECT_EQ(ops[ops.size() - 5].kind, DrawOp::LineTo);
    EXPECT_EQ(ops[ops.size() - 5].width, 3);
}

TEST(TsDiagram, EntropyAxisOfR14AndTheOthers) {
    struct Case { const char* name; bool si; double step; };
    // R14's tables are on its normal-boiling-point reference: its axis follows the common rule.
    const Case cases[] = {{"R14", true, 0.2}, {"R14", false, 0.05}, {"R22", true, 0.2}, {"R22", false, 0.05}};
    for (const auto& c : cases) {
        clsRefrigerant r = Loaded(c.name);
        Units u(c.si);
        DiagramScript s;
        refrig::BuildTsDiagram(r, Frame(), s);
        auto nums = Numbers(s, 4);
        ASSERT_GE(nums.size(), 3u) << c.name;
        for (size_t k = 1; k < nums.size(); ++k)
            EXPECT_NEAR(std::stod(nums[k]) - std::stod(nums[k - 1]), c.step, 1e-6) << c.name << " " << nums[k];
    }
    // The right edge of the plot: from the last grid line and its number, smax = 1.5 Sg(1) - Sf(1).
    for (const char* name : {"R14", "R22"}) {
        clsRefrigerant r = Loaded(name);
        Units u(true);
        DiagramScript s;
        refrig::BuildTsDiagram(r, Frame(), s);
        const double smax = TsAxisEnd(s, r, true);
        ASSERT_GT(smax, 0) << name;
        const double want = 1.5 * r.Sg(1) - r.Sf(1);
        EXPECT_NEAR(smax, want, 0.01) << name;
    }
}

TEST(TsDiagram, DomeClosesThroughTheCriticalPoint) {
    clsRefrigerant r = Loaded("R22");
    Units u(true);
    const auto f = Frame();
    DiagramScript s;
    refrig::BuildTsDiagram(r, f, s);
    auto dome = Curves(s, refrig::kBlack);
    ASSERT_EQ(dome.size(), 2u);
    const float smin = r.Sf(1), smax = 1.5f * r.Sg(1) - r.Sf(1);
    const float Tmin = std::floor(r.T(2) / 10) * 10, Tmax = std::floor((r.T(41) + r.TSat(60)) / 2 / 10) * 10;
    const double sx = f.extentWidth / (smax - smin), sy = f.extentHeight / (Tmax - Tmin);
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(dome[side].pts.size(), 59u + refrig::kDomeCapSteps);
        const auto& first = dome[side].pts.front();  // entry 2
        EXPECT_NEAR(first.second, core::RoundHalfEven(f.extentHeight - (r.TSat(2) - Tmin) * sy), 0.01);
        // Entry 60, then on to the critical temperature (96.15 °C).
        const auto& top = dome[side].pts[58];
        EXPECT_NEAR(top.first, core::RoundHalfEven(((side == 0 ? r.Sf(60) : r.Sg(60)) - smin) * sx), 0.01);
        EXPECT_NEAR(dome[side].pts.back().second, f.extentHeight - (96.15 - Tmin) * sy, 0.5);
    }
    // Both lines end in the same point.
    EXPECT_NEAR(dome[0].pts.back().first, dome[1].pts.back().first, 0.01);
    EXPECT_NEAR(dome[0].pts.back().second, dome[1].pts.back().second, 0.01);
}

// The top of the dome continued from the last entry: it starts on entry 60, narrows steadily and
// ends at the critical point, whose pressure agrees with the published critical pressures
// (R22 4990 kPa, R134a 4059 kPa, R12 4136 kPa, R14 3750 kPa).
TEST(DomeCap, ReachesTheCriticalPoint) {
    struct Case { const char* name; double tc, pcKPa; };
    for (const Case& c : {Case{"R22", 96.15, 4990}, Case{"R134a", 101.06, 4059}, Case{"R12", 111.97, 4136},
                          Case{"R14", -45.64, 3750}}) {
        clsRefrigerant r = Loaded(c.name);
        const auto cap = refrig::DomeCap(r);
        EXPECT_EQ(cap[0].T, r.TSat(60)) << c.name;
        EXPECT_EQ(cap[0].hf, r.Hf(60));
        EXPECT_EQ(cap[0].sg, r.Sg(60));
        const auto& cp = cap.back();
        EXPECT_NEAR(cp.T, c.tc, 1e-3) << c.name;
        EXPECT_NEAR(cp.P / 1000, c.pcKPa, 0.01 * c.pcKPa) << c.name;
        EXPECT_NEAR(cp.hf, cp.hg, 1e-3) << c.name;
        EXPECT_NEAR(cp.sf, cp.sg, 1e-5) << c.name;
        EXPECT_GT(cp.hf, r.Hf(60));
        EXPECT_LT(cp.hg, r.Hg(60));
        for (size_t k = 1; k < cap.size(); ++k) {
            EXPECT_GT(cap[k].T, cap[k - 1].T) << c.name << k;
            EXPECT_GT(cap[k].P, cap[k - 1].P) << c.name << k;
            EXPECT_LT(cap[k].hg - cap[k].hf, cap[k - 1].hg - cap[k - 1].hf) << c.name << k;
        }
    }
    // Every refrigerant: the table ends 1 K (to 0.01 K) below the critical temperature.
    for (const std::string& name : AllNames()) {
        clsRefrigerant r = Loaded(name);
        EXPECT_NEAR(r.CriticalTemperature() - r.TSat(60), 1.005, 0.0051) << name;
    }
}

TEST(PhDiagram, DomeClosesThroughTheCriticalPoint) {
    for (const char* name : {"R22", "R14"}) {
        clsRefrigerant r = Loaded(name);
        Units u(true);
        DiagramScript s;
        refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s);
        auto dome = Curves(s, refrig::kBlack);
        ASSERT_EQ(dome.size(), 2u) << name;
        EXPECT_EQ(dome[0].pts.size(), 59u + refrig::kDomeCapSteps);
        EXPECT_NEAR(dome[0].pts.back().first, dome[1].pts.back().first, 0.01) << name;
        EXPECT_NEAR(dome[0].pts.back().second, dome[1].pts.back().second, 0.01) << name;
        // The meeting point lies above entry 60 on both lines.
        EXPECT_LT(dome[0].pts.back().second, dome[0].pts[58].second) << name;
    }
}

TEST(Diagrams, EveryRefrigerantDrawsCompletelyInBothUnitSystems) {
    for (const std::string& name : AllNames()) {
        clsRefrigerant r = Loaded(name);
        for (bool si : {false, true}) {
            Units u(si);
            DiagramScript ph, ts;
            EXPECT_NO_THROW(refrig::BuildPhDiagram(r, Frame(), 0, nullptr, ph)) << name << si;
            EXPECT_NO_THROW(refrig::BuildTsDiagram(r, Frame(), ts)) << name << si;
            // The last legend of each diagram is there, so no family was cut short.
            EXPECT_EQ(Texts(ph, DrawOp::Legend).size(), 3u) << name;
            EXPECT_EQ(Texts(ts, DrawOp::Legend).size(), 3u) << name;
        }
    }
}

// Equal neighbouring table entries end the drawing at the interpolation between them; what was
// drawn before stays.
TEST(Diagrams, InterpolationBetweenEqualNeighboursEndsTheDrawing) {
    // Vapour volume of R22's entry 2 made equal to entry 1: the T-s volume lines start with
    // (v - Vg(1)) / (Vg(2) - Vg(1)) for volumes above Vg(2).
    ModifiedTables t("UPDATE Sat SET Vg = (SELECT Vg FROM Sat WHERE rowid = " + SatRow(5, 1) + ") WHERE rowid = " +
                     SatRow(5, 2) + ";");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database modified(t.Path());
    clsRefrigerant r = Loaded("R22", modified);
    ASSERT_EQ(r.Vg(1), r.Vg(2));
    Units u(true);
    DiagramScript s;
    EXPECT_THROW(refrig::BuildTsDiagram(r, Frame(), s), refrig::DiagramError);
    // The grid, the axes, the dome and the constant-volume lines below Vg(2) were emitted; the
    // first line that needs the equal pair ends the drawing before any legend.
    EXPECT_EQ(Curves(s, refrig::kBlack).size(), 2u);
    EXPECT_TRUE(HasText(s, "Temperature"));
    EXPECT_TRUE(Texts(s, DrawOp::Legend).empty());

    // The same table on the P-h diagram: the volume lines start from the first entry below the
    // volume (entry 2 or later), so nothing there divides by the equal pair.
    DiagramScript ph;
    EXPECT_NO_THROW(refrig::BuildPhDiagram(r, Frame(), 0, nullptr, ph));
}

// Extrapolated below the first grid pressure a constant-volume point can reach a pressure of zero
// or less; it is passed over and the drawing goes on.
TEST(Diagrams, NonPositiveExtrapolatedPressureIsPassedOver) {
    clsRefrigerant r = Loaded("R502");
    Units u(true);
    // Precondition from the data: a grid temperature where both of the two lowest grid pressures
    // already lie below 1 m³/kg and extrapolating to 1 m³/kg gives a negative pressure.
    bool negative = false;
    for (int j = 1; j <= 41; ++j) {
        const float v1 = r.V(1, j), v2 = r.V(2, j);
        if (v2 > 0 && v2 < 1.0f && v1 > 0) {
            const double f = (1.0 - v1) / (v2 - v1);
            if (r.P(1) + f * (r.P(2) - r.P(1)) <= 0) negative = true;
        }
    }
    ASSERT_TRUE(negative);
    DiagramScript s;
    EXPECT_NO_THROW(refrig::BuildPhDiagram(r, Frame(), 0, nullptr, s));
    EXPECT_TRUE(HasText(s, "Volume (m³/kg)"));
    for (const auto& op : s.ops) {
        ASSERT_TRUE(std::isfinite(op.x1) && std::isfinite(op.y1));
    }
}

TEST(Diagrams, AnEmptyModelDrawsNothingAndDoesNotCrash) {
    clsRefrigerant empty;
    Units u(true);
    DiagramScript ph, ts;
    EXPECT_THROW(refrig::BuildPhDiagram(empty, Frame(), 0, nullptr, ph), refrig::DiagramError);
    EXPECT_THROW(refrig::BuildTsDiagram(empty, Frame(), ts), refrig::DiagramError);
    EXPECT_TRUE(ph.ops.empty());
    EXPECT_TRUE(ts.ops.empty());
}

namespace {

// The superheated vapour as the model interpolates it, asked the way the hand tables are (kPa,
// °C), with its own inverse by bisection: the drawing's solver is not used.
class ModelProperties {
public:
    explicit ModelProperties(const clsRefrigerant& r) : r_(r) {}
    double Superheated(HandTables::Block b, double t, double pKPa) const {
        const float p = static_cast<float>(pKPa * 1000);
        const float tf = static_cast<float>(t);
        return b == HandTables::kV ? r_.Gaseous_Volume(tf, p) : b == HandTables::kS ? r_.Gaseous_Entropy(tf, p)
                                                                                     : r_.Gaseous_Enthalpy(tf, p);
    }
    double SaturationTemperature(double pKPa) const { return r_.SaturatedTemperature(static_cast<float>(pKPa * 1000)); }
    double TemperatureFor(HandTables::Block b, double target, double pKPa) const {
        double lo = SaturationTemperature(pKPa), hi = lo + 200;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2;
            (Superheated(b, mid, pKPa) < target ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }

private:
    const clsRefrigerant& r_;
};

struct HandProperties {
    const HandTables& hand;
    double Superheated(HandTables::Block b, double t, double pKPa) const { return hand.Superheated(b, t, pKPa); }
    double SaturationTemperature(double pKPa) const { return hand.Sat(HandTables::kP, pKPa, HandTables::kT); }
    double TemperatureFor(HandTables::Block b, double target, double pKPa) const {
        return hand.TemperatureFor(b, target, pKPa);
    }
};

// How far the drawn lines of constant entropy and volume stray near the dome: every point of a
// line (its corners and the quarter points of its segments, as the pen joins them) with 0.2 to 3 K
// of superheat below 0.6 of the critical pressure, its state read back from the drawing.
struct NearDomeMiss {
    double entropy = 0;  // largest |s - s_line|, kJ/(kg·K)
    double volume = 0;   // largest |v / v_line - 1|
    int points = 0;
};
constexpr double kNearDomeK = 1.5;

template <class At>
void AlongCurve(const Curve& c, At at) {
    float x0 = c.x0, y0 = c.y0;
    for (const auto& [x1, y1] : c.pts) {
        for (double q : {0.0, 0.25, 0.5, 0.75}) at(x0 + q * (x1 - x0), y0 + q * (y1 - y0));
        x0 = x1;
        y0 = y1;
    }
}

template <class Properties>
bool NearTheDome(const Properties& props, const clsRefrigerant& r, double t, double pKPa) {
    const double superheat = t - props.SaturationTemperature(pKPa);
    return superheat >= 0.2 && superheat <= kNearDomeK && pKPa <= 0.6 * r.CriticalPressure() / 1000;
}

// P-h: the enthalpy and pressure of a point from the axes (enthalpy from Hf(1) to the multiple of
// 25 below H(1, 41), pressure logarithmic between the first and last tick), then T from h at p.
template <class Properties>
NearDomeMiss PhNearDomeMiss(const clsRefrigerant& r, const Properties& props, bool si) {
    Units u(si);
    const auto f = Frame();
    DiagramScript s;
    refrig::BuildPhDiagram(r, f, 0, nullptr, s);
    const double hmin = r.Hf(1), hmax = std::floor(r.H(1, 41) / 25.0) * 25.0;
    const double pmin = si ? 50 : 69, pmax = si ? 10000 : 10342;
    const double W = f.extentWidth, H = f.extentHeight;
    NearDomeMiss miss;
    auto visit = [&](const Curve& c, HandTables::Block b, double value) {
        AlongCurve(c, [&](double x, double y) {
            if (!(x > 0 && x < W && y > 0 && y < H)) return;
            const double h = hmin + x * (hmax - hmin) / W, p = pmin * std::pow(pmax / pmin, (H - y) / H);
            const double t = props.TemperatureFor(HandTables::kH, h, p);
            if (!NearTheDome(props, r, t, p)) return;
            ++miss.points;
            const double got = props.Superheated(b, t, p);
            if (b == HandTables::kS)
                miss.entropy = std::max(miss.entropy, std::fabs(got - value));
            else
                miss.volume = std::max(miss.volume, std::fabs(got / value - 1));
        });
    };
    // The line sets as their labels number them: entropy from Sg(57) over a span of at least 1.
    const double sSpan = std::max(1.0, 2.0 * (static_cast<double>(r.Sg(1)) - r.Sg(57)));
    const auto isentropes = Curves(s, refrig::kBlue);
    for (size_t l = 0; l < isentropes.size(); ++l)
        visit(isentropes[l], HandTables::kS, static_cast<float>(r.Sg(57) + l * sSpan / 9.0));
    const double kVolumes[] = {0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0};
    const auto isochores = Curves(s, refrig::kGreen);
    for (size_t l = 0; l < isochores.size(); ++l) visit(isochores[l], HandTables::kV, kVolumes[l]);
    return miss;
}

// T-s: entropy and temperature of a point from the axes, then the pressure of that entropy at T
// (entropy falls as pressure rises along the isotherm).
template <class Properties>
NearDomeMiss TsNearDomeMiss(const clsRefrigerant& r, const Properties& props, const HandTables& hand, bool si) {
    Units u(si);
    const auto f = Frame();
    DiagramScript s;
    refrig::BuildTsDiagram(r, f, s);
    const double smin = r.Sf(1), smax = TsAxisEnd(s, r, si);
    const double Tmin = std::floor(r.T(2) / 10) * 10, Tmax = std::floor((r.T(41) + r.TSat(60)) / 2 / 10) * 10;
    const double W = f.extentWidth, H = f.extentHeight;
    const double kVolumes[] = {0.0025, 0.005, 0.01, 0.025, 0.05, 0.2, 0.5, 1.0, 1.4};
    NearDomeMiss miss;
    const auto isochores = Curves(s, refrig::kRed);
    for (size_t l = 0; l < isochores.size(); ++l) {
        AlongCurve(isochores[l], [&](double x, double y) {
            if (!(x > 0 && x < W && y > 0 && y < H)) return;
            const double sv = smin + x * (smax - smin) / W, t = Tmin + (H - y) * (Tmax - Tmin) / H;
            double lo = hand.GridP(0), hi = hand.Sat(HandTables::kT, t, HandTables::kP);
            if (!(props.Superheated(HandTables::kS, t, lo) > sv)) return;
            for (int k = 0; k < 60; ++k) {
                const double mid = (lo + hi) / 2;
                (props.Superheated(HandTables::kS, t, mid) > sv ? lo : hi) = mid;
            }
            const double p = (lo + hi) / 2;
            if (!NearTheDome(props, r, t, p)) return;
            ++miss.points;
            miss.volume = std::max(miss.volume, std::fabs(props.Superheated(HandTables::kV, t, p) / kVolumes[l] - 1));
        });
    }
    return miss;
}

} // namespace

// Near the dome the lines of constant entropy and volume follow the superheat interpolation the
// tables and the cycle use, not a straight run from the vapour line to their first grid crossing:
// read back from the drawing, their points carry the line's own entropy or volume by the model's
// interpolation (inverted here by bisection, not by the drawing's solver).  The straight runs
// strayed up to 5.4e-4 kJ/(kg·K) (R290) and 0.5 % in volume (R134a, R410A).  Against the hand
// tables the lines stay within the model's own distance from them near the dome, for every kind
// of fluid (ammonia's and R12's straight runs of the saturation table included).
TEST(Diagrams, LinesOfConstantEntropyAndVolumeFollowTheSuperheatNearTheDome) {
    for (const char* name : {"R22", "R134a", "R410A", "R290", "R744"}) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        for (bool si : {true, false}) {
            const NearDomeMiss ph = PhNearDomeMiss(r, ModelProperties(r), si);
            const NearDomeMiss ts = TsNearDomeMiss(r, ModelProperties(r), hand, si);
            EXPECT_GT(ph.points, 30) << name << si;
            EXPECT_GT(ts.points, 20) << name << si;
            EXPECT_LT(ph.entropy, 2.5e-4) << name << si;
            EXPECT_LT(ph.volume, 0.0035) << name << si;
            EXPECT_LT(ts.volume, 0.0025) << name << si;
        }
    }
    for (const char* name : {"R22", "R134a", "R12", "R502", "R717", "R744", "R32", "R410A", "R290", "R1234yf"}) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        for (bool si : {true, false}) {
            const NearDomeMiss ph = PhNearDomeMiss(r, HandProperties{hand}, si);
            const NearDomeMiss ts = TsNearDomeMiss(r, HandProperties{hand}, hand, si);
            EXPECT_LT(ph.entropy, 2e-3) << name << si;
            EXPECT_LT(ph.volume, 0.006) << name << si;
            EXPECT_LT(ts.volume, 0.006) << name << si;
        }
    }
}

// A line whose value lies beyond the first saturated vapour enters through the bottom edge: at
// 400 kJ/kg where that is superheated vapour (the classic fluids), otherwise (R290, R717) where
// the line itself crosses the bottom pressure, never inside the dome.
TEST(PhDiagram, LinesEnteringThroughTheBottomEdgeStartInTheVapour) {
    for (const char* name : {"R290", "R717", "R600a"}) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        Units u(true);
        const auto f = Frame();
        DiagramScript s;
        refrig::BuildPhDiagram(r, f, 0, nullptr, s);
        const double hmin = r.Hf(1), hmax = std::floor(r.H(1, 41) / 25.0) * 25.0;
        const double sSpan = std::max(1.0, 2.0 * (static_cast<double>(r.Sg(1)) - r.Sg(57)));
        int entering = 0;
        const auto isentropes = Curves(s, refrig::kBlue);
        for (size_t l = 0; l < isentropes.size(); ++l) {
            const auto& c = isentropes[l];
            if (c.y0 != f.extentHeight || c.x0 > f.extentWidth) continue;
            ++entering;
            const double h = hmin + c.x0 * (hmax - hmin) / f.extentWidth;
            EXPECT_GT(h, hand.Sat(HandTables::kP, 50, HandTables::kHg)) << name << l;
            const double t = hand.TemperatureFor(HandTables::kH, h, 50);
            const double sv = r.Sg(57) + l * sSpan / 9.0;
            EXPECT_NEAR(hand.Superheated(HandTables::kS, t, 50), sv, 2e-3) << name << l;
        }
        EXPECT_GT(entering, 0) << name;
    }
}

// The refrigerant's environmental and safety facts stand at the bottom left of both diagrams, on
// the line of the axis caption, in either unit system.
TEST(Diagrams, EnvironmentalAndSafetyFactsUnderThePlot) {
    struct Case { const char* name; const char* facts; };
    for (const Case c : {Case{"R32", "R32 · A2L · GWP 677 · ODP 0"}, Case{"R290", "R290 · A3 · GWP not listed · ODP 0"},
                         Case{"R22", "R22 · A1 · GWP 1760 · ODP 0.055"}}) {
        const clsRefrigerant r = Loaded(c.name);
        for (bool si : {true, false}) {
            Units u(si);
            DiagramScript ph, ts;
            refrig::BuildPhDiagram(r, Frame(), 0, nullptr, ph);
            refrig::BuildTsDiagram(r, Frame(), ts);
            for (const DiagramScript* s : {&ph, &ts}) {
                int found = 0;
                for (const auto& op : s->ops) {
                    if (op.text != c.facts) continue;
                    ++found;
                    EXPECT_EQ(op.target, refrig::Target::Container);
                    EXPECT_EQ(op.code, 3);  // left, bottom
                    EXPECT_EQ(op.y1, Frame().containerHeight - 50);
                    EXPECT_LT(op.x1, Frame().plotLeft);
                }
                EXPECT_EQ(found, 1) << c.name << si;
            }
        }
    }
}

// Ammonia's T-s entropy axis ends a little beyond its superheat grid instead of at 1.5 Sg(1) -
// Sf(1), which left a third of the plot empty, and its grid numbers step by 1 (SI) or 0.25
// (English) so they stay apart; the dome fills most of the width.  The classic refrigerants keep
// the common end and steps (EntropyAxisOfR14AndTheOthers).
TEST(TsDiagram, AmmoniaEntropyAxisFitsItsGrid) {
    const clsRefrigerant r = Loaded("R717");
    for (bool si : {true, false}) {
        Units u(si);
        DiagramScript s;
        refrig::BuildTsDiagram(r, Frame(), s);
        const double end = TsAxisEnd(s, r, si);
        EXPECT_LT(end, 1.5 * r.Sg(1) - r.Sf(1) - 0.5) << si;
        EXPECT_GT(end, r.s(1, clsRefrigerant::kGridTemperatures)) << si;  // the lowest isobar's hot end stays on the plot
        // The vapour line at its widest lies in the right quarter of the plot.
        EXPECT_GT((r.Sg(1) - r.Sf(1)) / (end - r.Sf(1)), 0.7) << si;
        const auto nums = Numbers(s, 4);
        ASSERT_GE(nums.size(), 4u) << si;
        EXPECT_LE(nums.size(), 16u) << si;
        for (size_t k = 1; k < nums.size(); ++k)
            EXPECT_NEAR(std::stod(nums[k]) - std::stod(nums[k - 1]), si ? 1.0 : 0.25, 1e-6) << si << " " << nums[k];
    }
}

// The T-s lines of constant enthalpy: today's refrigerants get four to eight lines at round values
// of the units shown, evenly stepped (ammonia had four at 20 kJ/kg from an uneven start, R32 none);
// and every line, the classic refrigerants' included, that meets the saturated-vapour line between
// the grid isobars the saturation table covers reaches it there (a point within 2 pixels of the
// vapour line where hg equals the line's enthalpy), instead of stopping at its last grid crossing.
TEST(TsDiagram, EnthalpyLinesAtRoundValuesReachTheDome) {
    for (const std::string& name : AllNames()) {
        const clsRefrigerant r = Loaded(name);
        for (bool si : {true, false}) {
            SCOPED_TRACE(name + (si ? " SI" : " English"));
            Units u(si);
            const clsRefUnits units;
            const auto f = Frame();
            DiagramScript s;
            refrig::BuildTsDiagram(r, f, s);
            const double smin = r.Sf(1), smax = TsAxisEnd(s, r, si);
            const double Tmin = std::floor(r.T(2) / 10) * 10, Tmax = std::floor((r.T(41) + r.TSat(60)) / 2 / 10) * 10;
            const double W = f.extentWidth, H = f.extentHeight, px = W / 1000;
            // Each line's points, then its label.
            std::vector<std::pair<double, std::vector<std::pair<float, float>>>> lines;
            std::vector<std::pair<float, float>> pts;
            for (const auto& op : s.ops) {
                if (op.color != refrig::kBlue) continue;
                if (op.kind == DrawOp::MoveTo || op.kind == DrawOp::LineTo) pts.emplace_back(op.x1, op.y1);
                if (op.kind == DrawOp::Label) lines.push_back({std::stod(op.text), std::move(pts)}), pts.clear();
            }
            if (r.Index() > clsRefrigerant::kClassicCount) {
                ASSERT_GE(lines.size(), 4u);
                EXPECT_LE(lines.size(), 8u);
                const double step = lines[1].first - lines[0].first;
                EXPECT_TRUE(si ? (step == 10 || step == 20 || step == 25 || step == 50 || step == 100)
                               : (step == 5 || step == 10 || step == 20 || step == 25 || step == 50)) << step;
                for (size_t k = 0; k < lines.size(); ++k) {
                    EXPECT_DOUBLE_EQ(lines[k].first, lines[0].first + step * static_cast<double>(k));
                    EXPECT_DOUBLE_EQ(std::fmod(lines[k].first, step), 0.0) << lines[k].first;
                }
            }
            const double hOff = si ? r.HoffsetSI() : r.HoffsetUCSU();
            for (const auto& [shown, points] : lines) {
                const double h = (shown + hOff) / units.Hconv();
                for (int i = 2; i <= clsRefrigerant::kGridPressures; ++i) {
                    const float pa = r.P(i - 1), pb = r.P(i);
                    if (!(pa > r.PSat(1) && pb < r.PSat(clsRefrigerant::kSatEntries))) continue;
                    if ((r.VaporEnthalpy(pa) - h) * (r.VaporEnthalpy(pb) - h) >= 0) continue;
                    // Where hg = h between the two isobars, by bisection in ln p.
                    double a = std::log(pa), b = std::log(pb);
                    for (int k = 0; k < 50; ++k) {
                        const double m = (a + b) / 2;
                        ((r.VaporEnthalpy(static_cast<float>(std::exp(m))) - h) * (r.VaporEnthalpy(pa) - h) > 0 ? a : b) = m;
                    }
                    const float p = static_cast<float>(std::exp(a));
                    const double x = (r.VaporEntropy(p) - smin) * W / (smax - smin);
                    const double y = H - (r.SaturatedTemperature(p) - Tmin) * H / (Tmax - Tmin);
                    if (!(x > 0 && x < W && y > 0 && y < H)) continue;
                    double nearest = 1e9;
                    for (const auto& [px0, py0] : points) nearest = std::min(nearest, std::hypot(px0 - x, py0 - y));
                    EXPECT_LT(nearest, 2 * px) << shown << " at " << p << " Pa";
                }
            }
        }
    }
}
