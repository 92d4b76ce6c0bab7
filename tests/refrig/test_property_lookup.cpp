// The look-up line's property look-up against the data files, interpolated by hand.
#include "RefrigTestSupport.h"
#include "refrig/PropertyLookup.h"

#include <gtest/gtest.h>

using refrigtest::HandTables;
using refrigtest::Loaded;

namespace {

// Saturated properties as the hand reads them from the data file at temperature t (or pressure p,
// kPa) between the two rows around it.
struct HandSaturated {
    // Pressure is in kPa here while the look-up reports pascals, so ExpectSaturated divides the
    // look-up's value by 1000 before comparing.
    double p, vf, vg, hf, hg, sf, sg;
};
// Every field is read with the same key column and the same value, so with kT the value x is a
// temperature in °C and with kP a pressure in kPa.
HandSaturated HandAt(const HandTables& hand, HandTables::Column by, double x) {
    const auto c = [&](HandTables::Column col) { return hand.Sat(by, x, col); };
    return {c(HandTables::kP), c(HandTables::kVf), c(HandTables::kVg), c(HandTables::kHf),
            c(HandTables::kHg), c(HandTables::kSf), c(HandTables::kSg)};
}

// The outcome is asserted first because the other fields carry nothing unless the state was found;
// pressure and volumes are held to a relative tolerance (1e-4 and 1e-5 of the hand value),
// enthalpies to 0.001 kJ/kg and entropies to 1e-5 absolute.
void ExpectSaturated(const refrig::SaturatedLookup& s, const HandSaturated& h, const std::string& what) {
    ASSERT_EQ(s.outcome, refrig::LookupOutcome::Found) << what;
    EXPECT_NEAR(s.p / 1000, h.p, 1e-4 * h.p) << what;
    EXPECT_NEAR(s.vf, h.vf, 1e-5 * h.vf) << what;
    EXPECT_NEAR(s.vg, h.vg, 1e-5 * h.vg) << what;
    EXPECT_NEAR(s.hf, h.hf, 1e-3) << what;
    EXPECT_NEAR(s.hg, h.hg, 1e-3) << what;
    EXPECT_NEAR(s.sf, h.sf, 1e-5) << what;
    EXPECT_NEAR(s.sg, h.sg, 1e-5) << what;
}

} // namespace

// Between two rows by temperature or by pressure, the same state either way; at a row the
// look-up reads the row itself.
TEST(PropertyLookup, SaturatedAtTemperatureOrPressureAsInterpolatedByHand) {
    // Six refrigerants at one temperature each; R32's -20.5 °C is not a whole degree, so the cases
    // do not all sit on round temperatures.
    struct Case { const char* name; double t; };
    for (const Case c : {Case{"R22", 0}, Case{"R134a", 40}, Case{"R717", 0}, Case{"R744", 0}, Case{"R32", -20.5},
                         Case{"R1234yf", 25}}) {
        const clsRefrigerant r = Loaded(c.name);
        const HandTables hand(r.Index());
        // The look-up takes a float temperature, so the case value is narrowed before the call and
        // compared back with EXPECT_FLOAT_EQ.
        const auto byT = refrig::SaturatedAtTemperature(r, static_cast<float>(c.t));
        ExpectSaturated(byT, HandAt(hand, HandTables::kT, c.t), std::string(c.name) + " by T");
        EXPECT_FLOAT_EQ(byT.t, static_cast<float>(c.t));
        // The hand's saturation pressure at t, in kPa, becomes the pressure look-up's input in
        // pascals; R717 at 0 °C gives about 429 kPa, passed as about 429000 Pa, and the look-up
        // must come back to t within 0.001 K.
        const double pKPa = hand.Sat(HandTables::kT, c.t, HandTables::kP);
        const auto byP = refrig::SaturatedAtPressure(r, static_cast<float>(pKPa * 1000));
        ExpectSaturated(byP, HandAt(hand, HandTables::kP, pKPa), std::string(c.name) + " by P");
        EXPECT_NEAR(byP.t, c.t, 1e-3) << c.name;
    }
    // The spot values of the tables at 0 °C (kPa; R717's latent heat kJ/kg).
    EXPECT_NEAR(refrig::SaturatedAtTemperature(Loaded("R717"), 0).p / 1000, 429.0, 1.5);
    // The latent heat is hg minus hf at one temperature, so any constant offset in the stored
    // enthalpies cancels.
    const auto nh3 = refrig::SaturatedAtTemperature(Loaded("R717"), 0);
    EXPECT_NEAR(nh3.hg - nh3.hf, 1261.7, 1.0);
    EXPECT_NEAR(refrig::SaturatedAtTemperature(Loaded("R744"), 0).p / 1000, 3485, 10);

    // On a table row the look-up must return the stored values exactly, hence EXPECT_EQ with no
    // tolerance; clsRefrigerant's row indices run from 1 to kSatEntries.
    for (const char* name : {"R22", "R717"}) {
        const clsRefrigerant r = Loaded(name);
        for (int k = 1; k <= clsRefrigerant::kSatEntries; ++k) {
            const auto s = refrig::SaturatedAtTemperature(r, r.TSat(k));
            ASSERT_EQ(s.outcome, refrig::LookupOutcome::Found) << name << k;
            EXPECT_EQ(s.p, r.PSat(k)) << name << k;
            EXPECT_EQ(s.vf, r.Vf(k)) << name << k;
            EXPECT_EQ(s.vg, r.Vg(k)) << name << k;
            EXPECT_EQ(s.hg, r.Hg(k)) << name << k;
            EXPECT_EQ(s.sf, r.Sf(k)) << name << k;
            // hf is checked through the pressure look-up, so both entry points are tried on exact
            // rows.
            EXPECT_EQ(refrig::SaturatedAtPressure(r, r.PSat(k)).hf, r.Hf(k)) << name << k;
        }
    }
}

// The saturation range is closed: 0.1 K or 1% past either end is refused, as are zero, negative
// and far-off inputs, while the first temperature and the last pressure themselves are found.
TEST(PropertyLookup, SaturatedOutsideTheTableHasNoValues) {
    const clsRefrigerant r = Loaded("R22");
    constexpr int kLast = clsRefrigerant::kSatEntries;
    for (float t : {r.TSat(1) - 0.1f, r.TSat(kLast) + 0.1f, 500.0f})
        EXPECT_EQ(refrig::SaturatedAtTemperature(r, t).outcome, refrig::LookupOutcome::OutsideSaturation) << t;
    for (float p : {r.PSat(1) * 0.99f, r.PSat(kLast) * 1.01f, 0.0f, -5.0f})
        EXPECT_EQ(refrig::SaturatedAtPressure(r, p).outcome, refrig::LookupOutcome::OutsideSaturation) << p;
    EXPECT_EQ(refrig::SaturatedAtTemperature(r, r.TSat(1)).outcome, refrig::LookupOutcome::Found);
    EXPECT_EQ(refrig::SaturatedAtPressure(r, r.PSat(kLast)).outcome, refrig::LookupOutcome::Found);
}

// Superheated vapour: a grid point reads back exactly; the middle of a cell whose corners are all
// superheated is the mean of its corners (bilinear, worked from the data file); near the dome the
// value lies within the model's distance from the hand's interpolation by superheat.
TEST(PropertyLookup, SuperheatedAtGridPointsCellsAndNearTheDome) {
    for (const char* name : {"R22", "R134a", "R717", "R410A"}) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        const size_t i = 25, j = 30;  // 0-based grid indices, well inside the superheated region
        // A positive volume marks a superheated grid point; these guards stop the test if the
        // chosen indices fall inside the dome for one of the refrigerants.
        ASSERT_GT(hand.Grid(HandTables::kV, i + 1, j), 0) << name;
        ASSERT_GT(hand.Grid(HandTables::kV, i, j - 1), 0) << name;
        // GridP is in kPa and is scaled by 1000 to pascals; a look-up exactly on a grid point must
        // give back the stored float value.
        const auto at = refrig::SuperheatedAt(r, static_cast<float>(hand.GridT(j)), static_cast<float>(hand.GridP(i) * 1000));
        ASSERT_EQ(at.outcome, refrig::LookupOutcome::Found) << name;
        EXPECT_FLOAT_EQ(at.v, static_cast<float>(hand.Grid(HandTables::kV, i, j))) << name;
        EXPECT_FLOAT_EQ(at.h, static_cast<float>(hand.Grid(HandTables::kH, i, j))) << name;
        EXPECT_FLOAT_EQ(at.s, static_cast<float>(hand.Grid(HandTables::kS, i, j))) << name;

        // The cell centre lies halfway in both temperature and pressure, where each bilinear
        // weight is 1/4, so the expected value is the plain mean of the four corners.
        const double t = (hand.GridT(j) + hand.GridT(j + 1)) / 2, p = (hand.GridP(i) + hand.GridP(i + 1)) / 2;
        const auto mean = [&](HandTables::Block b) {
            return (hand.Grid(b, i, j) + hand.Grid(b, i, j + 1) + hand.Grid(b, i + 1, j) + hand.Grid(b, i + 1, j + 1)) / 4;
        };
        const auto mid = refrig::SuperheatedAt(r, static_cast<float>(t), static_cast<float>(p * 1000));
        ASSERT_EQ(mid.outcome, refrig::LookupOutcome::Found) << name;
        EXPECT_NEAR(mid.v, mean(HandTables::kV), 1e-5 * mean(HandTables::kV)) << name;
        EXPECT_NEAR(mid.h, mean(HandTables::kH), 1e-3) << name;
        EXPECT_NEAR(mid.s, mean(HandTables::kS), 1e-5) << name;
        // The saturation temperature returned with a superheated state belongs to the input
        // pressure, here the cell's mid pressure.
        EXPECT_NEAR(mid.tSat, hand.Sat(HandTables::kP, p, HandTables::kT), 1e-3) << name;

        // The saturation pressure at 0 °C together with 2 °C gives 2 K of superheat; the
        // tolerances are wider (0.3 kJ/kg, 0.001 entropy, 0.6% of volume) because the look-up's
        // cell interpolation and the hand's interpolation by superheat may differ this close to
        // the dome.
        const double pNear = hand.Sat(HandTables::kT, 0, HandTables::kP), tNear = 2;
        const auto near = refrig::SuperheatedAt(r, static_cast<float>(tNear), static_cast<float>(pNear * 1000));
        ASSERT_EQ(near.outcome, refrig::LookupOutcome::Found) << name;
        EXPECT_NEAR(near.h, hand.Superheated(HandTables::kH, tNear, pNear), 0.3) << name;
        EXPECT_NEAR(near.s, hand.Superheated(HandTables::kS, tNear, pNear), 1e-3) << name;
        EXPECT_NEAR(near.v, hand.Superheated(HandTables::kV, tNear, pNear), 0.006 * near.v) << name;
    }
}

TEST(PropertyLookup, SuperheatedRefusesLiquidWetAndStatesBeyondTheGrid) {
    const clsRefrigerant r = Loaded("R22");
    // 500000 Pa is 500 kPa; ts is the saturation temperature at that pressure.
    const float p = 500000;
    const float ts = r.SaturatedTemperature(p);
    // One kelvin below saturation is not superheated, and the outcome still carries tSat so a
    // caller can report it.
    const auto wet = refrig::SuperheatedAt(r, ts - 1, p);
    EXPECT_EQ(wet.outcome, refrig::LookupOutcome::NotSuperheated);
    EXPECT_FLOAT_EQ(wet.tSat, ts);
    // The boundary is exclusive: exactly at ts is refused, 0.1 K above it is found.
    EXPECT_EQ(refrig::SuperheatedAt(r, ts, p).outcome, refrig::LookupOutcome::NotSuperheated);
    EXPECT_EQ(refrig::SuperheatedAt(r, ts + 0.1f, p).outcome, refrig::LookupOutcome::Found);
    constexpr int kTop = clsRefrigerant::kGridTemperatures, kHigh = clsRefrigerant::kGridPressures;
    // Grid indices are 1-based, so T(kTop) is the highest grid temperature and P(1), P(kHigh) the
    // pressure limits; 1 K above, 10% below or 10% above them gives OutsideGrid rather than
    // NotSuperheated.
    EXPECT_EQ(refrig::SuperheatedAt(r, r.T(kTop) + 1, p).outcome, refrig::LookupOutcome::OutsideGrid);
    EXPECT_EQ(refrig::SuperheatedAt(r, 50, r.P(1) * 0.9f).outcome, refrig::LookupOutcome::OutsideGrid);
    EXPECT_EQ(refrig::SuperheatedAt(r, 150, r.P(kHigh) * 1.1f).outcome, refrig::LookupOutcome::OutsideGrid);
    // Above the dome's top pressure the fluid is superheated only above its critical temperature.
    const float pHigh = r.PSat(clsRefrigerant::kSatEntries) * 1.2f;
    EXPECT_EQ(refrig::SuperheatedAt(r, r.CriticalTemperature() - 5, pHigh).outcome, refrig::LookupOutcome::NotSuperheated);
    EXPECT_EQ(refrig::SuperheatedAt(r, r.CriticalTemperature() + 20, pHigh).outcome, refrig::LookupOutcome::Found);
}
