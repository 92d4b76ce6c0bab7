/*
 * Tests the factors, offsets and unit labels of clsUnits, clsPLRUnits and clsRefUnits, which read
 * the global UseSIUnits at each call. A shown value is the stored value times a conv factor plus
 * an off offset, and an entry is turned back by the inverse. clsUnits and clsPLRUnits are identity
 * with the flag off, and clsRefUnits with it on, apart from its Pconv of 0.001. UnitFlag sets the
 * flag for a scope and puts back kFalse, not the earlier value; tests that set the flag directly
 * reset it to kFalse themselves.
 */
#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"

#include <gtest/gtest.h>

namespace {
struct UnitFlag {
    explicit UnitFlag(bool si) { UseSIUnits = si ? kTrue : kFalse; }
    ~UnitFlag() { UseSIUnits = kFalse; }
};
} // namespace

TEST(Units, StorageSystemFactorsAreExactlyOne) {
    clsUnits u;
    clsPLRUnits p;
    clsRefUnits r;
    {
        UnitFlag en(false);
        for (float f : {u.Tconv(), u.Aconv(), u.Uconv(), u.Vconv(), u.Lconv(), u.Econv(), u.Dconv(), u.Sconv(), u.Iconv(),
                        u.Rconv(), u.BigEConv(), u.Kconv(), p.Tconv(), p.Pconv(), p.Econv(), p.Rconv(), p.Cconv(), p.Vconv(),
                        p.Gconv()})
            EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(u.Toff(), 0.0f);
        EXPECT_EQ(p.Toff(), 0.0f);
    }
    {
        UnitFlag si(true);
        for (float f : {r.Tconv(), r.Hconv(), r.Fconv(), r.Econv(), r.Dconv(), r.Sconv(), r.Vconv()}) EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(r.Toff(), 0.0f);
        // 0.001 has no exact float value, so this equality holds only if Pconv returns a double;
        // the same goes for 0.00014504 below.
        EXPECT_EQ(r.Pconv(), 0.001);
    }
}

TEST(Units, FactorsOfTheOtherSystem) {
    clsUnits u;
    clsPLRUnits p;
    clsRefUnits r;
    UnitFlag si(true);
    struct Case { float got; double expr; };
    const Case cases[] = {
        {u.Tconv(), 1 / 1.8}, {u.Toff(), -32 / 1.8}, {u.Aconv(), 1 / (3.28 * 3.28)}, {u.Uconv(), 5.6786},
        {u.Vconv(), 5280 / 3.28 / 3600}, {u.Lconv(), 1 / 3.281}, {u.Econv(), 1055.0 / 3600}, {u.Dconv(), 1 / 2.2046 * 35.32},
        {u.Sconv(), 1055.0 / 1000 * 2.2046 * 1.8}, {u.Iconv(), 11.3518}, {u.Rconv(), 1055.0 / 3600 * 10.76},
        {u.BigEConv(), 1.055}, {u.Kconv(), 1055.0 / 3600 * 1.8}, {p.Pconv(), 0.746}, {p.Econv(), 1055.0 / 3600},
        {p.Rconv(), 1055.0 / 3600 * 1.8}, {p.Cconv(), 1055.0 / 3600}, {p.Vconv(), 1 / 35.28 / 60}, {p.Gconv(), 3.785 / 60},
    };
    // Each expected expression is worked out in double and then narrowed to float, and the factor
    // must equal that float bit for bit. Area uses 3.28 and length 3.281, and each is held as it
    // stands.
    for (const auto& c : cases) EXPECT_EQ(c.got, static_cast<float>(c.expr)) << c.expr;
    UseSIUnits = kFalse;
    EXPECT_EQ(r.Tconv(), 1.8f);
    EXPECT_EQ(r.Toff(), 32.0f);
    EXPECT_EQ(r.Pconv(), 0.00014504);
    EXPECT_EQ(r.Hconv(), 0.43f);
    EXPECT_EQ(r.Fconv(), 7936.0f);
    EXPECT_EQ(r.Econv(), 3.4123f);
    EXPECT_EQ(r.Sconv(), 0.23884f);
    EXPECT_EQ(r.Dconv(), static_cast<float>(2.2046 / 35.38));
    // The reciprocal of the float Dconv, not of the double ratio, and it comes to about 16.048.
    EXPECT_EQ(r.Vconv(), 1.0f / static_cast<float>(2.2046 / 35.38));
    EXPECT_NEAR(r.Vconv(), 16.048264, 1e-5);
}

TEST(Units, ShownValuesOfTheHandbookExamples) {
    clsUnits u;
    clsRefUnits r;
    clsPLRUnits p;
    UnitFlag si(true);
    // Worked: 212 × (1/1.8) − 32/1.8 = 100.0; 100000 × 0.001 = 100 kPa; 10 × 0.746 = 7.46 kW; 10 ×
    // 1055/3600 × 1.8 = 5.275.
    EXPECT_EQ(core::Format(212.0f * u.Tconv() + u.Toff(), "0.0") + u.Tunits(), "100.0°C");
    EXPECT_EQ(core::Format(32.0f * u.Tconv() + u.Toff(), "0"), "0");
    EXPECT_EQ(core::Format(100000.0 * r.Pconv(), "0") + r.Punits(), "100 kPa");
    EXPECT_EQ(core::Format(10.0f * p.Pconv(), "0.00") + p.Punits(), "7.46 kW");
    EXPECT_EQ(core::Format(10.0f * p.Rconv(), "0.000") + p.Runits(), "5.275 kW/°C");
    UseSIUnits = kFalse;
    EXPECT_EQ(core::Format(0.0f * r.Tconv() + r.Toff(), "0") + r.Tunits(), "32°F");
    EXPECT_EQ(core::Format(100000.0 * r.Pconv(), "0.000") + r.Punits(), "14.504 psia");
}

TEST(Units, EntryRoundTripInSI) {
    clsUnits u;
    UnitFlag si(true);
    for (double entered : {21.3, -40.0, 0.0, 37.8}) {
        // Entry inverts the display, (entered − Toff) / Tconv, narrowed to float; showing that to
        // one place must give back what was typed, for -40 and for 0 as well.
        float stored = static_cast<float>((entered - u.Toff()) / u.Tconv());
        EXPECT_EQ(core::Format(stored * u.Tconv() + u.Toff(), "0.0"), core::Format(entered, "0.0"));
    }
    float area = static_cast<float>(12.5 / u.Aconv());
    EXPECT_EQ(core::Format(area * u.Aconv(), "0.0"), "12.5");
}

TEST(Units, LabelsFollowTheFlagAtEachCall) {
    clsUnits u;
    clsRefUnits r;
    clsPLRUnits p;
    // The same objects change their labels when the flag changes, so the labels are read at each
    // call, not at construction.
    UseSIUnits = kFalse;
    EXPECT_EQ(u.Tunits(), "°F");
    EXPECT_EQ(u.Uunits(), " Btu/Hr·ft²·°F");
    EXPECT_EQ(u.Runits(), " Btu/hr·ft²");
    EXPECT_EQ(r.Tunits(), "°F");
    EXPECT_EQ(r.Sunits(), " Btu/lb·R");
    EXPECT_EQ(p.Cunits(), " MMBtu");
    UseSIUnits = 1;  // any non-zero value means SI
    EXPECT_EQ(u.Tunits(), "°C");
    EXPECT_EQ(u.Kunits(), " watts/°C");
    EXPECT_EQ(r.Vunits(), " m³/kg");
    EXPECT_EQ(p.Vunits(), " m³/s");
    EXPECT_EQ(p.Gunits(), " l/s");
    // No UnitFlag guards this test, so the global is reset here for later tests.
    UseSIUnits = kFalse;
}
