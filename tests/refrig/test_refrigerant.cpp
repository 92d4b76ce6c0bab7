// The refrigerant property model against the reference tables it loads.
#include "RefrigTestSupport.h"
#include "core/Format.h"

#include <gtest/gtest.h>

#include <cmath>

using refrigtest::db;
using refrigtest::Loaded;
using refrigtest::ReadCsv;
using refrigtest::HandTables;

// All 22 refrigerants, the classic nine from the classic files and the others from the *_modern
// files, read back exactly from the database the program builds.
TEST(Refrigerant, LoadsEveryTableOfEachRefrigerantInPlace) {
    const auto names = refrigtest::AllNames();
    ASSERT_EQ(names.size(), 22u);
    for (int idx = 1; idx <= 22; ++idx) {
        const bool modern = idx > clsRefrigerant::kClassicCount;
        const std::string suffix = modern ? "_modern.csv" : ".csv";
        const auto sat = ReadCsv("Sat" + suffix);
        const auto range = ReadCsv("SupRange" + suffix);
        const auto sup = ReadCsv("Sup" + suffix);
        const int column = modern ? idx - 10 : idx - 1;
        const std::string name = names[idx - 1];
        SCOPED_TRACE(name);
        clsRefrigerant r = Loaded(name);
        EXPECT_EQ(r.Name(), name);
        EXPECT_EQ(r.Index(), idx);

        // Saturation rows of this refrigerant, in stored (ascending-pressure) order.
        int k = 0;
        for (const auto& row : sat) {
            if (static_cast<int>(row[0]) != idx) continue;
            ++k;
            ASSERT_LE(k, 60);
            EXPECT_EQ(r.PSat(k), static_cast<float>(row[1]) * 1000.0f);
            const float got[] = {r.TSat(k), r.Vf(k), r.Vg(k), r.Hf(k), r.Hg(k), r.Sf(k), r.Sg(k)};
            for (int c = 0; c < 7; ++c) EXPECT_EQ(got[c], static_cast<float>(row[c + 2])) << "entry " << k << " col " << c;
        }
        EXPECT_EQ(k, 60);

        for (int i = 1; i <= 54; ++i) EXPECT_EQ(r.P(i), static_cast<float>(range[i - 1][column]) * 1000.0f);
        for (int j = 1; j <= 41; ++j) EXPECT_EQ(r.T(j), static_cast<float>(range[53 + j][column]));

        int rec = 0;
        for (const auto& row : sup) {
            if (static_cast<int>(row[0]) != idx) continue;
            const int block = rec / 54, i = rec % 54 + 1;
            for (int j = 1; j <= 41; ++j) {
                const float want = static_cast<float>(row[j]);
                const float got = block == 0 ? r.V(i, j) : block == 1 ? r.s(i, j) : r.H(i, j);
                ASSERT_EQ(got, want) << "block " << block << " p " << i << " t " << j;
            }
            ++rec;
        }
        EXPECT_EQ(rec, 162);
    }
}

TEST(Refrigerant, OffsetsFollowTheSelectedRefrigerant) {
    struct Case { const char* name; float hSI, hUCSU, sSI, sUCSU; };
    const Case cases[] = {
        {"R11", -140.0f, 11.432f, -0.745f, 0.02938f},   {"R14", -94.95f, -40.764f, -1.4604f, -0.34849f},
        {"R22", -121.0f, 14.534f, -0.6654f, 0.0375f},   {"R134a", -110.0f, 16.34f, -0.5975f, 0.04777f},
        {"R502", -129.34f, 12.427f, -0.7023f, 0.03189f},  {"R717", 80.0f, 42.545f, 0.25f, 0.12796f},
        {"R32", -90.0f, 18.587f, -0.45f, 0.06883f},
    };
    clsRefrigerant r;
    EXPECT_EQ(r.Index(), 0);
    EXPECT_EQ(r.HoffsetSI(), 0.0f);
    for (const auto& c : cases) {
        r.GetRefrigerantData(c.name, db());
        EXPECT_EQ(r.HoffsetSI(), c.hSI) << c.name;
        EXPECT_EQ(r.HoffsetUCSU(), c.hUCSU) << c.name;
        EXPECT_EQ(r.SoffsetSI(), c.sSI) << c.name;
        EXPECT_EQ(r.SoffsetUCSU(), c.sUCSU) << c.name;
    }
}

TEST(Refrigerant, UnknownNameIsRejectedAndKeepsTheCurrentData) {
    clsRefrigerant r = Loaded("R22");
    const float p10 = r.PSat(10), h = r.H(30, 30);
    for (const char* bad : {"r22", "R-22", "", "R22 ", "R407C"}) {
        EXPECT_THROW(r.GetRefrigerantData(bad, db()), UnknownRefrigerant) << bad;
        EXPECT_EQ(r.Name(), "R22");
        EXPECT_EQ(r.Index(), 5);
        EXPECT_EQ(r.PSat(10), p10);
        EXPECT_EQ(r.H(30, 30), h);
    }
}

TEST(Refrigerant, ReloadingGivesTheSameDataAndSwitchingReplacesAll) {
    clsRefrigerant r = Loaded("R22");
    clsRefrigerant ref = Loaded("R22");
    r.GetRefrigerantData("R12", db());
    EXPECT_NE(r.PSat(1), ref.PSat(1));
    r.GetRefrigerantData("R22", db());
    r.GetRefrigerantData("R22", db());
    for (int k = 1; k <= 60; ++k) ASSERT_EQ(r.Sg(k), ref.Sg(k));
    for (int i = 1; i <= 54; ++i)
        for (int j = 1; j <= 41; ++j) ASSERT_EQ(r.H(i, j), ref.H(i, j));
    EXPECT_EQ(r.SaturatedPressure(0.0f), ref.SaturatedPressure(0.0f));
}

TEST(Refrigerant, LoadsThroughTheSharedDatabase) {
    clsRefrigerant r;
    {
        const testdb::ReferenceDatabase shared;
        r.GetRefrigerantData("R134a");
    }
    EXPECT_EQ(r.Index(), 7);
}

TEST(Refrigerant, IndicesOutsideTheTablesThrow) {
    clsRefrigerant r = Loaded("R22");
    EXPECT_THROW(r.PSat(0), std::out_of_range);
    EXPECT_THROW(r.Hg(61), std::out_of_range);
    EXPECT_THROW(r.P(55), std::out_of_range);
    EXPECT_THROW(r.V(1, 42), std::out_of_range);
    EXPECT_THROW(r.s(0, 1), std::out_of_range);
}

// An argument equal to a table entry returns that entry's value: the scan stops at the next entry
// with a fraction of zero.
TEST(Refrigerant, SaturatedLookupAtAnEntryReturnsTheEntry) {
    for (const char* name : {"R22", "R134a", "R14"}) {
        clsRefrigerant r = Loaded(name);
        for (int k = 1; k <= 59; ++k) {
            ASSERT_EQ(r.SaturatedPressure(r.TSat(k)), r.PSat(k)) << name << " " << k;
            ASSERT_EQ(r.SaturatedTemperature(r.PSat(k)), r.TSat(k)) << name << " " << k;
            ASSERT_EQ(r.FluidEnthalpy(r.PSat(k)), r.Hf(k));
            ASSERT_EQ(r.VaporEnthalpy(r.PSat(k)), r.Hg(k));
            ASSERT_EQ(r.FluidEntropy(r.PSat(k)), r.Sf(k));
            ASSERT_EQ(r.VaporEntropy(r.PSat(k)), r.Sg(k));
            ASSERT_EQ(r.VaporVolume(r.PSat(k)), r.Vg(k));
            ASSERT_EQ(r.FluidVolume(r.PSat(k)), r.Vf(k));
        }
        // The last entry is reached through the last interval with a fraction of one.
        EXPECT_FLOAT_EQ(r.SaturatedPressure(r.TSat(60)), r.PSat(60));
        EXPECT_FLOAT_EQ(r.VaporEnthalpy(r.PSat(60)), r.Hg(60));
    }
}

// Leave-one-out: with every second saturation row taken out of the tables (and as many rows
// appended beyond the top, so the table keeps its length), the look-up between the remaining
// neighbours reads each missing row back.  Twice the row spacing makes this four times harder
// than an ordinary look-up.  A straight line in pressure read the vapour volume of the missing
// rows up to 30 % high (R123 at -53 °C) and the pressure at their temperature up to 12 % high.
TEST(Refrigerant, SaturatedLookupReadsBackRowsLeftOut) {
    refrigtest::ModifiedTables t(
        "CREATE TEMP TABLE ranked AS SELECT rowid AS rid, RefrigIndex AS ri, "
        "ROW_NUMBER() OVER (PARTITION BY RefrigIndex ORDER BY PSat) AS k FROM Sat;"
        "INSERT INTO Sat SELECT s.RefrigIndex, s.PSat * (1 + r.k / 100.0), s.TSat + r.k / 100.0, s.Vf, s.Vg, s.Hf, s.Hg, "
        "s.Sf, s.Sg FROM Sat s JOIN ranked top ON top.rid = s.rowid AND top.k = 60 "
        "JOIN ranked r ON r.ri = s.RefrigIndex AND r.k % 2 = 0 AND r.k < 60;"
        "DELETE FROM Sat WHERE rowid IN (SELECT rid FROM ranked WHERE k % 2 = 0 AND k < 60);");
    ASSERT_TRUE(t.Ok()) << t.Error();
    core::Database halved(t.Path());
    // Near the critical point the rows crowd together and every column bends sharply, so the
    // top fifth of the pressure range gets wider bounds.
    for (const std::string& name : refrigtest::AllNames()) {
        const clsRefrigerant r = Loaded(name), half = Loaded(name, halved);
        for (int k = 2; k <= 58; k += 2) {
            SCOPED_TRACE(name + " row " + std::to_string(k));
            ASSERT_EQ(half.PSat(k / 2 + 1), r.PSat(k + 1));
            const float pk = r.PSat(k), tk = r.TSat(k);
            const bool top = pk > 0.8f * r.CriticalPressure();
            EXPECT_NEAR(half.VaporVolume(pk) / r.Vg(k), 1.0, top ? 0.015 : 0.003);
            EXPECT_NEAR(half.FluidVolume(pk) / r.Vf(k), 1.0, top ? 0.01 : 0.002);
            EXPECT_NEAR(half.SaturatedPressure(tk) / pk, 1.0, 0.005);
            EXPECT_NEAR(half.SaturatedTemperature(pk), tk, 0.06);
            EXPECT_NEAR(half.VaporEnthalpy(pk), r.Hg(k), top ? 2.5 : 0.6);
            EXPECT_NEAR(half.FluidEnthalpy(pk), r.Hf(k), top ? 2.5 : 0.6);
            EXPECT_NEAR(half.VaporEntropy(pk), r.Sg(k), top ? 0.006 : 0.005);
            EXPECT_NEAR(half.FluidEntropy(pk), r.Sf(k), top ? 0.006 : 0.005);
        }
    }
}

// Along every isobar the superheated vapour's volume rises with temperature from the saturated
// vapour on, and starts at the saturated vapour's volume: at each grid pressure the saturation
// table reaches and halfway between (geometrically), for every refrigerant, in 0.1 K steps over the first 15 K
// and 1 K steps beyond.  With the saturated volume straight in pressure the volume fell over the
// first kelvins above saturation at the lowest pressures of R11, R123 and R1233zd(E).
TEST(Refrigerant, SuperheatedVolumeRisesAlongEveryIsobarFromTheDome) {
    for (const std::string& name : refrigtest::AllNames()) {
        const clsRefrigerant r = Loaded(name);
        std::vector<float> pressures;
        float topSaturated = 0;
        for (int i = 1; i <= clsRefrigerant::kGridPressures; ++i) {
            if (r.P(i) <= r.PSat(clsRefrigerant::kSatEntries)) topSaturated = r.P(i);
            pressures.push_back(r.P(i));
            if (i > 1) pressures.push_back(std::sqrt(r.P(i - 1) * r.P(i)));
        }
        for (float p : pressures) {
            if (!(p >= r.PSat(1) && p <= r.PSat(clsRefrigerant::kSatEntries))) continue;
            const float ts = r.SaturatedTemperature(p), top = r.T(clsRefrigerant::kGridTemperatures);
            float last = r.Gaseous_Volume(ts, p);
            // Up to the last grid isobar the saturation table reaches (above it, next to the
            // critical point, the blend of the isobars takes over).
            if (p <= topSaturated) {
                EXPECT_NEAR(last / r.VaporVolume(p), 1.0, 1e-5) << name << " at " << p << " Pa";
            }
            for (double d = 0.1; ts + d <= top; d += d < 15 ? 0.1 : 1.0) {
                const float v = r.Gaseous_Volume(static_cast<float>(ts + d), p);
                ASSERT_GT(v, last) << name << " at " << p << " Pa, " << d << " K above saturation";
                last = v;
            }
        }
    }
}

TEST(Refrigerant, SaturatedLookupExtrapolatesBeyondBothEnds) {
    clsRefrigerant r = Loaded("R22");
    auto line = [](double x, double x0, double x1, double y0, double y1) { return (x - x0) / (x1 - x0) * (y1 - y0) + y0; };
    struct Case { float t; int lo; };
    const Case cases[] = {{r.TSat(1) - 15.0f, 1}, {r.TSat(1) - 0.5f, 1}, {r.TSat(60) + 0.5f, 59}, {r.TSat(60) + 20.0f, 59}};
    for (const auto& c : cases) {
        const double want = line(c.t, r.TSat(c.lo), r.TSat(c.lo + 1), r.PSat(c.lo), r.PSat(c.lo + 1));
        EXPECT_NEAR(r.SaturatedPressure(c.t), want, std::abs(want) * 1e-6) << c.t;
    }
    const float pLow = r.PSat(1) * 0.5f, pHigh = r.PSat(60) * 1.1f;
    EXPECT_NEAR(r.VaporEnthalpy(pLow), line(pLow, r.PSat(1), r.PSat(2), r.Hg(1), r.Hg(2)), 1e-3);
    EXPECT_NEAR(r.FluidEntropy(pHigh), line(pHigh, r.PSat(59), r.PSat(60), r.Sf(59), r.Sf(60)), 1e-6);
    EXPECT_NEAR(r.SaturatedTemperature(pHigh), line(pHigh, r.PSat(59), r.PSat(60), r.TSat(59), r.TSat(60)), 1e-4);
    // Beyond the low end the pressure keeps falling (not clamped to entry 1).
    EXPECT_LT(r.SaturatedPressure(r.TSat(1) - 15.0f), r.PSat(1));
    EXPECT_GT(r.SaturatedPressure(r.TSat(60) + 20.0f), r.PSat(60));
}

// Published saturation figures (SI display, IIR reference) and the equation-of-state values the
// tables were generated from.  With ln p straight in 1/T between the rows the pressure comes
// within 0.02 kPa of the equation of state (a straight line in temperature read R134a at 0 °C as
// 293.26 kPa, R22 as 498.42).  Tolerances: pressure 0.02 %, enthalpy 0.4 kJ/kg.
TEST(Refrigerant, SpotValuesMatchPublishedSaturationData) {
    struct Case { const char* name; float t; double p, hf, hg; const char* pShown, *hfShown, *hgShown; };
    const Case cases[] = {
        {"R134a", 0.0f, 292.80, 200.00, 398.60, "292.79", "200.00", "398.60"},
        {"R134a", 40.0f, 1016.59, 256.41, 419.43, "1,016.59", "256.41", "419.42"},
        {"R22", 0.0f, 497.99, 200.00, 405.05, "497.98", "200.00", "405.04"},
        {"R12", 0.0f, 308.15, 200.00, 0.0, "308.13", "200.00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        clsRefrigerant r = Loaded(c.name);
        const float p = r.SaturatedPressure(c.t);
        const float hf = r.FluidEnthalpy(p) - r.HoffsetSI(), hg = r.VaporEnthalpy(p) - r.HoffsetSI();
        EXPECT_NEAR(p / 1000.0, c.p, c.p * 2e-4);
        EXPECT_NEAR(hf, c.hf, 0.4);
        EXPECT_EQ(core::Format(p / 1000.0f, "#,##0.00"), c.pShown);
        EXPECT_EQ(core::Format(hf, "0.00"), c.hfShown);
        if (c.hgShown) {
            EXPECT_NEAR(hg, c.hg, 0.4);
            EXPECT_EQ(core::Format(hg, "0.00"), c.hgShown);
        }
        // The saturation temperature of that pressure brings back the temperature.
        EXPECT_NEAR(r.SaturatedTemperature(p), c.t, 1e-3);
    }
    // Saturated vapour volumes at -40 °C, between rows some 5 K apart where vg changes by a
    // quarter: R134a 0.3611 m³/kg (51.2 kPa; Z = 0.974 of the ideal 0.3707), ammonia 1.553 m³/kg
    // (71.7 kPa).  Straight lines between the rows read 0.3629 and 1.5717.
    struct Volume { const char* name; double vg; };
    for (const Volume& c : {Volume{"R134a", 0.3611}, Volume{"R717", 1.553}}) {
        const clsRefrigerant r = Loaded(c.name);
        EXPECT_NEAR(r.VaporVolume(r.SaturatedPressure(-40)), c.vg, c.vg * 1.5e-3) << c.name;
    }
}

// Just above saturation a state carries its own small superheat: at Tsat + 0.1, 1 and 3 K, at
// three pressures per refrigerant, h and s exceed hg and sg by what the saturated vapour and the
// superheated grid points beside it imply (worked by hand from the data files), and v likewise.
TEST(Refrigerant, NearTheSaturationLineSuperheatCounts) {
    for (const std::string& name : refrigtest::AllNames()) {
        const clsRefrigerant r = Loaded(name);
        const HandTables hand(r.Index());
        for (double q : {0.2, 0.5, 0.8}) {
            // Saturation temperatures across the table, below the top of the dome.
            const double ts = r.TSat(1) + q * (r.TSat(55) - r.TSat(1));
            const double p = hand.Sat(HandTables::kT, ts, HandTables::kP);
            for (double dT : {0.1, 1.0, 3.0}) {
                const float t = static_cast<float>(r.SaturatedTemperature(p * 1000) + dT), pPa = static_cast<float>(p * 1000);
                const std::string where = name + " Tsat " + std::to_string(ts) + " +" + std::to_string(dT);
                const double hg = r.VaporEnthalpy(pPa), sg = r.VaporEntropy(pPa);
                const double h = r.Gaseous_Enthalpy(t, pPa), s = r.Gaseous_Entropy(t, pPa);
                EXPECT_GT(h, hg) << where;
                EXPECT_GT(s, sg) << where;
                // The classic nine within 0.3 kJ/kg; today's fluids include ammonia, whose vapour
                // heat is three times theirs, and fluids whose table reaches closer to the critical
                // point: for them a twentieth of the superheat increment is allowed on top.
                const bool classic = r.Index() <= clsRefrigerant::kClassicCount;
                const double wantH = hand.Superheated(HandTables::kH, t, p), wantS = hand.Superheated(HandTables::kS, t, p);
                EXPECT_NEAR(h, wantH, 0.3 + (classic ? 0.0 : 0.05 * (wantH - hg))) << where;
                EXPECT_NEAR(s, wantS, 1e-3 + (classic ? 0.0 : 0.05 * (wantS - sg))) << where;
                // Volume, nearly inverse to pressure and far from ideal near the critical point, is
                // where linear interpolation across the grid isobars and the hand's
                // superheat-following differ most.
                const double v = r.Gaseous_Volume(t, pPa);
                EXPECT_NEAR(v, hand.Superheated(HandTables::kV, t, p), (classic ? 6e-3 : 4e-2) * v) << where;
            }
        }
    }
}

// The interpolated surface has no steps: walked in 0.01 K steps from saturation through the
// first grid cells, and in small pressure steps across the grid isobars just above the dome, no
// change is larger than the steepest grid slope allows.
TEST(Refrigerant, SuperheatContinuousAcrossCellEdges) {
    for (const char* name : {"R22", "R134a", "R12", "R14", "R114"}) {
        const clsRefrigerant r = Loaded(name);
        for (int i : {10, 25, 40}) {
            const float p = r.P(i) * 1.013f;
            const float ts = r.SaturatedTemperature(p);
            float last = r.Gaseous_Enthalpy(ts, p);
            EXPECT_NEAR(last, r.VaporEnthalpy(p), 0.3) << name;
            for (int k = 1; k <= 3000; ++k) {
                const float t = ts + 0.01f * k, h = r.Gaseous_Enthalpy(t, p);
                // cp of these vapours stays well under 5 kJ/(kg·K) away from the critical point.
                EXPECT_LT(std::fabs(h - last), 0.05f) << name << " p " << p << " t " << t;
                EXPECT_GT(h, last) << name << " p " << p << " t " << t;
                last = h;
            }
        }
        // Across pressure at 2 K above the saturation temperature of a grid isobar.
        for (int i : {12, 30}) {
            const float t = r.SaturatedTemperature(r.P(i)) + 2.0f;
            float last = r.Gaseous_Enthalpy(t, r.P(i - 1));
            for (int k = 1; k <= 200; ++k) {
                const float p = r.P(i - 1) + (r.P(i) - r.P(i - 1)) * 1.5f * k / 200.0f;
                if (r.SaturatedTemperature(p) > t) break;
                const float h = r.Gaseous_Enthalpy(t, p);
                EXPECT_LT(std::fabs(h - last), 0.2f) << name << " p " << p;
                last = h;
            }
        }
    }
}

TEST(Refrigerant, SuperheatInterpolatesPressureFirstThenTemperature) {
    clsRefrigerant r = Loaded("R22");
    // A cell well inside the superheated region.
    const int i = 20, j = 35;
    ASSERT_GT(r.V(i - 1, j - 1), 0);
    ASSERT_GT(r.V(i, j), 0);
    // At a grid node the corner itself comes back exactly.
    EXPECT_EQ(r.Gaseous_Enthalpy(r.T(j - 1), r.P(i - 1)), r.H(i - 1, j - 1));
    EXPECT_EQ(r.Gaseous_Entropy(r.T(j - 1), r.P(i - 1)), r.s(i - 1, j - 1));

    const float p = r.P(i - 1) + 0.3f * (r.P(i) - r.P(i - 1));
    const float t = r.T(j - 1) + 0.6f * (r.T(j) - r.T(j - 1));
    auto bilinear = [&](float a, float b, float c, float d) {
        double fP = (p - r.P(i - 1)) / (double(r.P(i)) - r.P(i - 1)), fT = (t - r.T(j - 1)) / (double(r.T(j)) - r.T(j - 1));
        double A = a + (c - a) * fP, B = b + (d - b) * fP;
        return A + (B - A) * fT;
    };
    EXPECT_NEAR(r.Gaseous_Enthalpy(t, p), bilinear(r.H(i - 1, j - 1), r.H(i - 1, j), r.H(i, j - 1), r.H(i, j)), 1e-3);
    EXPECT_NEAR(r.Gaseous_Entropy(t, p), bilinear(r.s(i - 1, j - 1), r.s(i - 1, j), r.s(i, j - 1), r.s(i, j)), 1e-6);
    // Enthalpy rises with temperature along the isobar.
    EXPECT_LT(r.Gaseous_Enthalpy(t, p), r.Gaseous_Enthalpy(t + 10.0f, p));
}

TEST(Refrigerant, SuperheatExtrapolatesBeyondTheGrid) {
    clsRefrigerant r = Loaded("R22");
    // Above the hottest grid temperature at a mid pressure: the last temperature interval extended.
    const int i = 30;
    const float p = r.P(i);
    const float t = r.T(41) + 0.5f * (r.T(41) - r.T(40));
    const double want = r.H(i, 41) + 0.5 * (r.H(i, 41) - r.H(i, 40));
    EXPECT_NEAR(r.Gaseous_Enthalpy(t, p), want, 1e-3);
    // Above the highest grid pressure, at a grid temperature: the last pressure interval extended.
    const float pHi = r.P(54) + (r.P(54) - r.P(53));
    EXPECT_NEAR(r.Gaseous_Entropy(r.T(41), pHi), 2.0 * r.s(54, 41) - r.s(53, 41), 1e-5);
}

// The Refrigerants table: 22 rows in index order, the classic nine first with the values the
// program always used; today's fluids at their published saturation points (0 °C).
TEST(Refrigerant, CatalogueAndSpotValuesOfTodaysRefrigerants) {
    const auto all = RefrigerantCatalogue(db());
    ASSERT_EQ(all.size(), 22u);
    const std::vector<std::string> classic{"R11", "R12", "R13", "R14", "R22", "R114", "R134a", "R500", "R502"};
    for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k].index, static_cast<int>(k) + 1);
    for (size_t k = 0; k < classic.size(); ++k) EXPECT_EQ(all[k].name, classic[k]);
    // Critical temperatures of the classic nine as the tables were computed.
    const float tcrit[] = {197.91f, 111.97f, 28.73f, -45.64f, 96.15f, 145.68f, 101.06f, 101.48f, 82.28f};
    for (size_t k = 0; k < 9; ++k) EXPECT_EQ(Loaded(classic[k]).CriticalTemperature(), tcrit[k]) << classic[k];

    // Pressure is convex in temperature, so the straight line between the saturation rows around
    // 0 °C (3 to 4 K apart in the lower part of the tables) lies up to 0.3 % above it.
    struct Spot { const char* name; double pKPa; };
    for (const Spot& c : {Spot{"R410A", 800.5}, Spot{"R32", 812.9}, Spot{"R717", 429.0}, Spot{"R744", 3485},
                          Spot{"R290", 474.4}, Spot{"R1234yf", 315.8}}) {
        const clsRefrigerant r = Loaded(c.name);
        const double p = r.SaturatedPressure(0.0f) / 1000;
        EXPECT_GE(p, c.pKPa - 0.05) << c.name;
        EXPECT_LE(p, c.pKPa * 1.003) << c.name;
    }
    const clsRefrigerant nh3 = Loaded("R717");
    const float p0 = nh3.SaturatedPressure(0.0f);
    EXPECT_NEAR(nh3.VaporEnthalpy(p0) - nh3.FluidEnthalpy(p0), 1261.7, 0.5);
    // IIR reference: saturated liquid at 0 °C shows 200 kJ/kg, 1 kJ/(kg·K).
    EXPECT_NEAR(nh3.FluidEnthalpy(p0) - nh3.HoffsetSI(), 200.0, 0.05);
    EXPECT_NEAR(nh3.FluidEntropy(p0) - nh3.SoffsetSI(), 1.0, 1e-3);
    EXPECT_NEAR(Loaded("R744").CriticalPressure(), 7377.3e3, 1);
}

TEST(Refrigerant, EnvironmentalSummaryNamesWhatTheSourcesList) {
    const auto all = RefrigerantCatalogue(db());
    const auto summary = [&](const std::string& name) {
        for (const auto& i : all)
            if (i.name == name) return EnvironmentalSummary(i);
        return std::string("missing");
    };
    EXPECT_EQ(summary("R32"), "R32 · A2L · GWP 677 · ODP 0");
    EXPECT_EQ(summary("R22"), "R22 · A1 · GWP 1760 · ODP 0.055");
    EXPECT_EQ(summary("R717"), "R717 · B2L · GWP 0 · ODP 0");
    EXPECT_EQ(summary("R1234yf"), "R1234yf · A2L · GWP <1 · ODP 0");
    EXPECT_EQ(summary("R290"), "R290 · A3 · GWP not listed · ODP 0");
    EXPECT_EQ(summary("R1233zd(E)"), "R1233zd(E) · A1 · GWP 1 · ODP not listed");
}
