// clsBuilding: the default example building, the property groups, the stale flags, the result
// accessors and the classification.
#include "LoadsTestSupport.h"
#include "loads/LoadFunctions.h"
#include "loads/clsBuilding.h"

#include <cmath>
#include <cstring>
#include <functional>

using loads::Variant;

namespace {

class Building : public loadstest::ReferenceSuite {
protected:
    clsBuilding b;
};

// Every result the screens can ask for, flattened, to compare runs bit for bit.
std::vector<float> allResults(const clsBuilding& b) {
    std::vector<float> v = loadstest::HourlyResultValues(b);
    for (int16_t i = 1; i <= 4; ++i) v.push_back(b.OtherValues(i));
    return v;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

TEST_F(Building, DefaultExampleBuilding) {
    EXPECT_EQ(b.GetLocationData(1), 6);
    EXPECT_EQ(b.GetLocationData(2), 7);
    EXPECT_EQ(b.GetLocationData(3), 78);
    // Denver in July: mean 72.6 °F, range 86.2 − 59.1 = 27.1 °F, both rounded on the way out.
    EXPECT_EQ(b.GetLocationData(4), 73);
    EXPECT_EQ(b.GetLocationData(5), 27);
    EXPECT_EQ(b.GetLocationData(6), 0);
    EXPECT_FLOAT_EQ(b.Latitude(), 39.83f);
    EXPECT_FLOAT_EQ(b.Longitude(), 104.65f);
    EXPECT_FLOAT_EQ(b.OutdoorMaxTemp(), 86.2f);

    struct Field {
        const char* name;
        std::function<Variant()> get;
        double value;
        Variant::Kind kind;
    };
    using K = Variant::Kind;
    const Field fields[] = {
        {"RoofArea", [&] { return b.GetRoofData(1); }, 1500, K::Real},
        {"RoofU", [&] { return b.GetRoofData(2); }, gRoofTypes->U(1, 0), K::Real},
        {"RoofColor", [&] { return b.GetRoofData(3); }, 1, K::Integer},
        {"RoofType", [&] { return b.GetRoofData(4); }, 1, K::Integer},
        {"SuspendedCeiling", [&] { return b.GetRoofData(5); }, 0, K::Integer},
        {"FloorType", [&] { return b.GetFloorData(1); }, 2, K::Integer},
        {"Carpet", [&] { return b.GetFloorData(2); }, 1, K::Integer},
        {"CirculationRate", [&] { return b.GetCirculationData(1); }, 2, K::Integer},
        {"InfiltrationMethod", [&] { return b.GetCirculationData(2); }, 1, K::Integer},
        {"BuildingVolume", [&] { return b.GetCirculationData(3); }, 12000, K::Real},
        {"AirChanges", [&] { return b.GetCirculationData(4); }, 0.5, K::Real},
        {"LeakageArea", [&] { return b.GetCirculationData(5); }, 85, K::Real},
        {"ShieldingClass", [&] { return b.GetCirculationData(6); }, 1, K::Integer},
        {"WindSpeed", [&] { return b.GetCirculationData(7); }, 7.5, K::Real},
        {"LightsOn", [&] { return b.GetLoadData(1); }, 7, K::Integer},
        {"LightsHours", [&] { return b.GetLoadData(2); }, 14, K::Integer},
        {"LightsPower", [&] { return b.GetLoadData(3); }, 1000, K::Real},
        {"FixtureType", [&] { return b.GetLoadData(4); }, 1, K::Integer},
        {"OccupantsIn", [&] { return b.GetLoadData(5); }, 8, K::Integer},
        {"OccupantsHours", [&] { return b.GetLoadData(6); }, 10, K::Integer},
        {"Occupants", [&] { return b.GetLoadData(7); }, 5, K::Integer},
        {"Activity", [&] { return b.GetLoadData(8); }, 1, K::Integer},
        {"EquipmentOn", [&] { return b.GetLoadData(9); }, 8, K::Integer},
        {"EquipmentHours", [&] { return b.GetLoadData(10); }, 12, K::Integer},
        {"EquipmentPower", [&] { return b.GetLoadData(11); }, 400, K::Real},
    };
    for (const auto& f : fields) {
        const Variant v = f.get();
        EXPECT_EQ(v.GetKind(), f.kind) << f.name;
        EXPECT_FLOAT_EQ(v.AsFloat(), static_cast<float>(f.value)) << f.name;
    }
    for (int16_t w = 1; w <= 4; ++w) {
        EXPECT_EQ(b.GetWallData(w, 1).AsInt16(), 2 * w - 1) << w;   // N, E, S, W
        EXPECT_FLOAT_EQ(b.GetWallData(w, 2).AsFloat(), 250);
        EXPECT_FLOAT_EQ(b.GetWallData(w, 3).AsFloat(), gWallTypes->U(1));
        EXPECT_EQ(b.GetWallData(w, 4).AsInt16(), 1);
        EXPECT_EQ(b.GetWallData(w, 5).AsInt16(), 1);
        EXPECT_FLOAT_EQ(b.GetWallData(w, 6).AsFloat(), 65);
        EXPECT_FLOAT_EQ(b.GetWallData(w, 7).AsFloat(), 0.528f);
        EXPECT_FLOAT_EQ(b.GetWallData(w, 8).AsFloat(), 0.8f);
    }
    EXPECT_EQ(b.GetWallData(3, 1).AsInt16(), 5);   // south
    const float capacity[15] = {0, 0, 19000, 21750, 24500, 27000, 29500, 31750, 34000, 36000, 38000, 39400, 40800, 41500, 42200};
    const float power[15] = {0, 0, 3.17f, 3.31f, 3.45f, 3.59f, 3.73f, 3.86f, 3.99f, 4.11f, 4.23f, 4.35f, 4.47f, 4.57f, 4.67f};
    for (int16_t j = 1; j <= 15; ++j) {
        EXPECT_EQ(b.GetHPData(1, j), capacity[j - 1]) << j;
        EXPECT_EQ(b.GetHPData(2, j), power[j - 1]) << j;
    }
    // Both calculations ran at creation.
    EXPECT_EQ(b.NeedCLTD(), 0);
    EXPECT_EQ(b.NeedTF(), 0);
    EXPECT_NE(b.HourlyValues(8, 1)(15), 0.0f);
    EXPECT_NE(b.HourlyValues(17, 1)(15), 0.0f);
}

TEST_F(Building, IndicesOutsideTheGroupsAreEmptyAndStoreNothing) {
    EXPECT_TRUE(b.GetRoofData(6).IsEmpty());
    EXPECT_TRUE(b.GetRoofData(0).IsEmpty());
    EXPECT_TRUE(b.GetFloorData(3).IsEmpty());
    EXPECT_TRUE(b.GetCirculationData(8).IsEmpty());
    EXPECT_TRUE(b.GetWallData(1, 9).IsEmpty());
    EXPECT_TRUE(b.GetLoadData(12).IsEmpty());
    EXPECT_EQ(b.OtherValues(5), 0.0f);
    EXPECT_EQ(b.OtherValues(0), 0.0f);
    EXPECT_THROW(b.GetWallData(5, 1), std::out_of_range);
    EXPECT_THROW(b.SetWallData(0, 1, 3), std::out_of_range);
    EXPECT_THROW(b.GetHPData(1, 16), std::out_of_range);
    EXPECT_THROW(b.GetHPData(2, 0), std::out_of_range);
}

TEST_F(Building, IntegerFieldsRoundHalvesToEvenRealFieldsKeepTheirValue) {
    const struct { double in; int16_t stored; } hours[] = {{14.5, 14}, {15.5, 16}, {13.4, 13}, {12.6, 13}, {-0.5, 0}};
    for (const auto& c : hours) {
        b.SetLoadData(2, c.in);
        EXPECT_EQ(b.GetLoadData(2).AsInt16(), c.stored) << c.in;
    }
    b.SetRoofData(1, 1234.5);
    EXPECT_FLOAT_EQ(b.GetRoofData(1).AsFloat(), 1234.5f);
    b.SetCirculationData(4, 0.35f);
    EXPECT_FLOAT_EQ(b.GetCirculationData(4).AsFloat(), 0.35f);
    b.SetWallData(2, 5, 2.5);
    EXPECT_EQ(b.GetWallData(2, 5).AsInt16(), 2);
    b.SetFloorData(2, Variant());   // an empty value stores 0
    EXPECT_EQ(b.GetFloorData(2).AsInt16(), 0);
    b.SetLocationData(3, 75);
    EXPECT_EQ(b.GetLocationData(3), 75);
}

TEST_F(Building, EverySettingRaisesBothFlagsHeatPumpSettingsNone) {
    const struct { const char* name; std::function<void()> set; } setters[] = {
        {"location", [&] { b.SetLocationData(3, 78); }},
        {"location, unknown index", [&] { b.SetLocationData(9, 1); }},
        {"roof", [&] { b.SetRoofData(3, 2); }},
        {"floor", [&] { b.SetFloorData(2, 0); }},
        {"circulation", [&] { b.SetCirculationData(7, 10); }},
        {"wall", [&] { b.SetWallData(4, 8, 0.5); }},
        {"loads", [&] { b.SetLoadData(7, 6); }},
        {"loads, unknown index", [&] { b.SetLoadData(99, 0); }},
    };
    for (const auto& s : setters) {
        b.CalculateCLTD();
        b.CalculateTF();
        ASSERT_EQ(b.NeedCLTD(), 0);
        ASSERT_EQ(b.NeedTF(), 0);
        s.set();
        EXPECT_EQ(b.NeedCLTD(), -1) << s.name;
        EXPECT_EQ(b.NeedTF(), -1) << s.name;
    }
    // Each calculation clears only its own flag.
    b.CalculateCLTD();
    EXPECT_EQ(b.NeedCLTD(), 0);
    EXPECT_EQ(b.NeedTF(), -1);
    b.CalculateTF();
    EXPECT_EQ(b.NeedTF(), 0);

    // SetLoadData(99, ...) stores nothing; SetHPData neither raises flags nor accepts kinds 3+.
    std::vector<float> before;
    for (int16_t i = 1; i <= 11; ++i) before.push_back(b.GetLoadData(i).AsFloat());
    b.SetLoadData(99, 0);
    for (int16_t i = 1; i <= 11; ++i) EXPECT_EQ(b.GetLoadData(i).AsFloat(), before[i - 1]) << i;
    b.CalculateCLTD();
    b.CalculateTF();
    b.SetHPData(2, 4, 3.5f);
    b.SetHPData(3, 3, 9);
    EXPECT_EQ(b.NeedCLTD(), 0);
    EXPECT_EQ(b.NeedTF(), 0);
    EXPECT_FLOAT_EQ(b.GetHPData(2, 4), 3.5f);
    EXPECT_FLOAT_EQ(b.GetHPData(2, 3), 3.17f);
    EXPECT_FLOAT_EQ(b.GetHPData(7, 3), 3.17f);   // any kind but 1 reads the power table
    EXPECT_FLOAT_EQ(b.GetHPData(1, 3), 19000);
    b.SetHPData(1, 3, 20000);
    EXPECT_FLOAT_EQ(b.GetHPData(1, 3), 20000);
}

TEST_F(Building, ConstructionTypesBringTheirUValues) {
    // A roof type set while a suspended ceiling is chosen takes the ceiling record's U; changing
    // the ceiling alone keeps it.
    b.SetRoofData(5, 1);
    b.SetRoofData(4, 2);
    EXPECT_FLOAT_EQ(b.GetRoofData(2).AsFloat(), gRoofTypes->U(2, 1));
    EXPECT_NE(gRoofTypes->U(2, 1), gRoofTypes->U(2, 0));
    b.SetRoofData(5, 0);
    EXPECT_FLOAT_EQ(b.GetRoofData(2).AsFloat(), gRoofTypes->U(2, 1));
    b.SetRoofData(4, 3);
    EXPECT_FLOAT_EQ(b.GetRoofData(2).AsFloat(), gRoofTypes->U(3, 0));

    b.SetWallData(2, 4, 9);
    EXPECT_EQ(b.GetWallData(2, 4).AsInt16(), 9);
    EXPECT_FLOAT_EQ(b.GetWallData(2, 3).AsFloat(), gWallTypes->U(9));
    EXPECT_FLOAT_EQ(b.GetWallData(1, 3).AsFloat(), gWallTypes->U(1));
    // The type rounds, the U-value follows the whole part of the value given.
    b.SetWallData(2, 4, 2.7);
    EXPECT_EQ(b.GetWallData(2, 4).AsInt16(), 3);
    EXPECT_FLOAT_EQ(b.GetWallData(2, 3).AsFloat(), gWallTypes->U(2));
    // A type outside the catalogue cannot bring a U-value.
    EXPECT_THROW(b.SetWallData(2, 4, 15), loads::DataError);
    EXPECT_THROW(b.SetRoofData(4, 14), loads::DataError);
}

TEST_F(Building, HourlyValuesShapes) {
    const struct { int16_t graph, series; int dims, rows; } cases[] = {
        {1, 1, 1, 1},  {1, 2, 1, 1},  {1, 3, 0, 0},  {2, 1, 1, 1},   {2, 4, 1, 1},  {3, 2, 1, 1},  {4, 1, 1, 1},
        {4, 3, 1, 1},  {4, 4, 0, 0},  {5, 3, 1, 1},  {5, 0, 0, 0},   {6, 2, 1, 1},  {6, 3, 0, 0},  {7, 3, 1, 1},
        {8, 1, 1, 1},  {8, 9, 1, 1},  {9, 1, 0, 0},  {10, 1, 0, 0},  {11, 1, 2, 5}, {12, 3, 2, 5}, {13, 7, 1, 1},
        {14, 1, 2, 4}, {15, 1, 2, 4}, {15, 0, 2, 4}, {15, -3, 2, 4}, {15, 5, 1, 1}, {15, 6, 2, 4}, {15, 7, 0, 0},
        {16, 2, 1, 1}, {16, 4, 0, 0}, {17, 0, 1, 1}, {18, 1, 0, 0},  {0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const loads::HourlyArray a = b.HourlyValues(c.graph, c.series);
        EXPECT_EQ(a.Dimensions(), c.dims) << c.graph << "," << c.series;
        EXPECT_EQ(a.Rows(), c.rows) << c.graph << "," << c.series;
    }
    EXPECT_THROW(b.HourlyValues(2, 5), std::out_of_range);
    EXPECT_THROW(b.HourlyValues(3, 0), std::out_of_range);

    // The glass CLTD is the same for every wall; series 2 of graph 1 is wall 1's.
    const auto glass = b.HourlyValues(1, 2);
    for (int h = 1; h <= 24; ++h)
        EXPECT_FLOAT_EQ(glass(h), (78 - 78) + loads::GlassCLTDAt(h) + (gWeatherSite->Out_Des_Temp(7) - 85)) << h;
    // A copy: later calculations do not change an array already handed out.
    const float before = b.HourlyValues(8, 1)(15);
    const auto copy = b.HourlyValues(8, 1);
    b.SetLoadData(3, 3000);
    b.CalculateCLTD();
    EXPECT_EQ(copy(15), before);
    EXPECT_NE(b.HourlyValues(8, 1)(15), before);
}

TEST_F(Building, SecondCallWithoutChangeDoesNothing) {
    const std::vector<float> first = allResults(b);
    // With no database at all a real run could not even read the weather site.
    {
        struct Restore {
            core::Database* db = gDatabase;
            ~Restore() { gDatabase = db; }
        } restore;
        gDatabase = nullptr;
        EXPECT_NO_THROW(b.CalculateCLTD());
        EXPECT_NO_THROW(b.CalculateTF());
    }
    EXPECT_TRUE(sameBits(allResults(b), first));
    EXPECT_EQ(b.NeedCLTD(), 0);

    // Any setting reruns both.
    b.SetLoadData(3, 2000);
    b.CalculateCLTD();
    b.CalculateTF();
    const auto lights = b.HourlyValues(7, 1);
    for (int h = 1; h <= 24; ++h) EXPECT_FLOAT_EQ(lights(h), 2000 * 3.412f * b.HourlyValues(4, 1)(h));
    EXPECT_GT(b.HourlyValues(16, 1)(12), 0.0f);
    EXPECT_FALSE(sameBits(allResults(b), first));
    // And setting it back gives the first results again, bit for bit.
    b.SetLoadData(3, 1000);
    b.CalculateCLTD();
    b.CalculateTF();
    EXPECT_TRUE(sameBits(allResults(b), first));
}

TEST_F(Building, FailingRunKeepsItsFlagAndThePreviousResults) {
    const std::vector<float> first = allResults(b);
    const float cltdTotal15 = b.HourlyValues(8, 1)(15);
    // No LightsCLF row is stored for lights on 9 hours (8, 10, ... 16 are): the CLTD run fails,
    // the transfer-function run (fixed schedules) does not.
    b.SetLoadData(2, 9);
    EXPECT_THROW(b.CalculateCLTD(), loads::DataError);
    EXPECT_EQ(b.NeedCLTD(), -1);
    EXPECT_NO_THROW(b.CalculateTF());
    EXPECT_EQ(b.NeedTF(), 0);
    EXPECT_EQ(b.HourlyValues(8, 1)(15), cltdTotal15);   // CLTD results untouched
    // An impossible code fails both, without touching anything either.
    b.SetLoadData(2, 14);
    b.CalculateCLTD();
    b.CalculateTF();
    const std::vector<float> second = allResults(b);
    const struct { const char* name; std::function<void()> set, undo; } faults[] = {
        {"activity 11", [&] { b.SetLoadData(8, 11); }, [&] { b.SetLoadData(8, 1); }},
        {"orientation 9", [&] { b.SetWallData(2, 1, 9); }, [&] { b.SetWallData(2, 1, 3); }},
        {"site 61", [&] { b.SetLocationData(1, 61); }, [&] { b.SetLocationData(1, 6); }},
        {"month 14", [&] { b.SetLocationData(2, 14); }, [&] { b.SetLocationData(2, 7); }},
    };
    for (const auto& f : faults) {
        f.set();
        EXPECT_ANY_THROW(b.CalculateCLTD()) << f.name;
        EXPECT_ANY_THROW(b.CalculateTF()) << f.name;
        EXPECT_EQ(b.NeedCLTD(), -1) << f.name;
        EXPECT_EQ(b.NeedTF(), -1) << f.name;
        EXPECT_TRUE(sameBits(allResults(b), second)) << f.name;
        f.undo();
        b.CalculateCLTD();
        b.CalculateTF();
        EXPECT_TRUE(sameBits(allResults(b), second)) << f.name;
    }
}

TEST_F(Building, MissingTableRowsFailTheRun) {
    const struct { const char* statement; const char* named; } cases[] = {
        {"DELETE FROM CLTDWall WHERE WallType = 'A' AND Orientation = 'S'", "CLTDWall"},
        {"DELETE FROM GlassCLF WHERE Orientation = 'W' AND RoomWeight = 'M'", "GlassCLF"},
        {"DELETE FROM CLTDCorr WHERE Latitude = 40", "CLTDCorr"},
        {"DELETE FROM Max_SHGF WHERE Latitude = 36", "Max_SHGF"},
        {"DELETE FROM CLTDRoof WHERE SuspCeil = 0", "CLTDRoof"},
        {"DELETE FROM PeopleCLF", "PeopleCLF"},
    };
    const float total = b.HourlyValues(8, 1)(15);
    struct Restore {
        core::Database* db = gDatabase;
        ~Restore() { gDatabase = db; }
    } restore;
    for (const auto& c : cases) {
        auto s = loadstest::CopyLoadsTables();
        s.push_back(c.statement);
        loadstest::ScratchDatabase scratch(s);
        core::Database broken(scratch.path());
        gDatabase = &broken;
        b.SetLoadData(99, 0);
        try {
            b.CalculateCLTD();
            ADD_FAILURE() << c.named << ": no error";
        } catch (const loads::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(b.NeedCLTD(), -1) << c.named;
        EXPECT_EQ(b.HourlyValues(8, 1)(15), total) << c.named;
        gDatabase = restore.db;
    }
    b.CalculateCLTD();
    EXPECT_EQ(b.NeedCLTD(), 0);
}

TEST_F(Building, SolAirTemperaturesFollowTheOutdoorTemperatureWithoutSun) {
    b.CalculateTF();
    const auto solAir = b.HourlyValues(11, 1);
    const float tmax = b.OutdoorMaxTemp(), range = static_cast<float>(gWeatherSite->Daily_Range(7));
    // Sun down at 1 AM: a light roof sits 7 °F under the air, walls at the air temperature.
    EXPECT_FLOAT_EQ(solAir(1, 1), loads::OutdoorTempAt(1, tmax, range) - 7);
    for (int s = 2; s <= 5; ++s) EXPECT_FLOAT_EQ(solAir(s, 1), loads::OutdoorTempAt(1, tmax, range)) << s;
    EXPECT_GT(solAir(1, 13), solAir(1, 1) + 20);
}

TEST_F(Building, WallSolAirTemperatureIgnoresItsWindowsShadingCoefficient) {
    b.CalculateTF();
    const auto shaded08 = b.HourlyValues(11, 1);
    const auto solar08 = b.HourlyValues(15, 1);
    b.SetWallData(2, 8, 0.2);   // east window: shading coefficient 0.8 -> 0.2
    b.CalculateTF();
    const auto shaded02 = b.HourlyValues(11, 1);
    const auto solar02 = b.HourlyValues(15, 1);
    for (int t = 1; t <= 24; ++t) {
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(shaded02(s, t), shaded08(s, t)) << "surface " << s << " hour " << t;
        // The glass gain is linear in the coefficient: a quarter of it, through the same room response.
        EXPECT_NEAR(solar02(2, t), 0.25 * solar08(2, t), 1e-3 + 1e-5 * solar08(2, t)) << t;
    }
    // The east wall in the morning sun: light colour α/h_o 0.15 on > 150 Btu/hr·ft² is > 20 °F above the air.
    const float tmax = b.OutdoorMaxTemp(), range = static_cast<float>(gWeatherSite->Daily_Range(7));
    EXPECT_GT(shaded02(3, 8) - loads::OutdoorTempAt(8, tmax, range), 20.0f);
}

TEST_F(Building, InternalGainsLastTheirScheduledHours) {
    // The room transfer function keeps the daily sum (v0 + v1 = 1 + w1), so each component's daily
    // cooling load is its daily heat gain: lights 1000 W on 14 h = 14·3412 Btu, occupants
    // 5·225 Btu/hr in for 10 h, equipment 400 W on 12 h.
    b.CalculateTF();
    const struct {
        int16_t series;
        double daily;
    } cases[] = {{1, 14 * 1000 * 3.412}, {2, 10 * 5 * 225.0}, {3, 12 * 400 * 3.412}};
    for (const auto& c : cases) {
        double sum = 0;
        for (int t = 1; t <= 24; ++t) sum += b.HourlyValues(16, c.series)(t);
        EXPECT_NEAR(sum, c.daily, 1e-4 * c.daily) << c.series;
    }
    // Occupants from 20:00 for 10 hours are in until 6:00 the next morning: still 10 hours.
    b.SetLoadData(5, 20);
    b.CalculateTF();
    double people = 0;
    for (int t = 1; t <= 24; ++t) people += b.HourlyValues(16, 2)(t);
    EXPECT_NEAR(people, 10 * 5 * 225.0, 1e-4 * 11250);
}

TEST_F(Building, RoofWithoutAreaCarriesNoLoad) {
    b.SetRoofData(1, 0);
    b.CalculateCLTD();
    b.CalculateTF();
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(b.HourlyValues(5, 1)(h), 0.0f);
        EXPECT_EQ(b.HourlyValues(13, 1)(h), 0.0f);
        EXPECT_TRUE(std::isfinite(b.HourlyValues(17, 1)(h)));
    }
}

TEST_F(Building, TransferFunctionTotalIsTheSumOfItsComponents) {
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 1) {   // another building: leakage-area infiltration, heavy floor, dark colours
            b.SetCirculationData(2, 2);
            b.SetFloorData(1, 6);
            b.SetRoofData(3, 3);
            b.SetWallData(1, 5, 3);
            b.SetLoadData(1, 20);
            b.CalculateTF();
        }
        const auto roof = b.HourlyValues(13, 1), walls = b.HourlyValues(14, 1), solar = b.HourlyValues(15, 1),
                   infil = b.HourlyValues(15, 5), glass = b.HourlyValues(15, 6), total = b.HourlyValues(17, 1);
        for (int t = 1; t <= 24; ++t) {
            double sum = roof(t) + infil(t) + b.HourlyValues(16, 1)(t) + b.HourlyValues(16, 2)(t) + b.HourlyValues(16, 3)(t);
            for (int w = 1; w <= 4; ++w) sum += walls(w, t) + solar(w, t) + glass(w, t);
            EXPECT_NEAR(total(t), sum, 1e-5 * 30000) << "variant " << variant << " hour " << t;
        }
    }
}

TEST_F(Building, Classification) {
    // Default: floor 2 and four walls of group A: (2 + 4·7 − 5) / 30.
    EXPECT_FLOAT_EQ(b.OtherValues(1), 25.0f / 30);
    EXPECT_EQ(b.OtherValues(2), 2);   // (1 + 2 − 2)·0.6 + 1 = 1.6
    EXPECT_EQ(b.OtherValues(3), 4);   // row 4, circulation 2
    EXPECT_FLOAT_EQ(b.OtherValues(4), -0.84f);

    // Group indices of the catalogue: walls 13 and 14 are group G, 7 and 8 group D.
    ASSERT_EQ(gWallTypes->ASH_Num(13), 7);
    ASSERT_EQ(gWallTypes->ASH_Num(7), 4);
    const struct {
        int16_t floor, wallTypes[4], fixture, rate, carpet;
        float score;
        int a, cltdClass, tfClass;
        float w1;
    } cases[] = {
        // score 0: row 1 in both methods
        {1, {13, 13, 14, 14}, 1, 1, 1, 0.0f, 1, 2, 2, -0.88f},
        // score 4/30: CLTD rounds 1.53 to row 2, TF truncates to row 1
        {2, {13, 13, 13, 7}, 1, 2, 1, 4.0f / 30, 2, 2, 1, -0.84f},
        // uncarpeted floor of type 2 at circulation 4: w1 row 1, column 5
        {2, {13, 13, 13, 7}, 3, 4, 0, 4.0f / 30, 4, 1, 1, -0.73f},
        // heaviest: floor 6, group A walls; rows 5 (CLTD) and 4 (TF)
        {6, {1, 1, 2, 2}, 2, 3, 1, 29.0f / 30, 3, 4, 3, -0.97f},
    };
    for (const auto& c : cases) {
        b.SetFloorData(1, c.floor);
        b.SetFloorData(2, c.carpet);
        b.SetLoadData(4, c.fixture);
        b.SetCirculationData(1, c.rate);
        for (int16_t w = 1; w <= 4; ++w) b.SetWallData(w, 4, c.wallTypes[w - 1]);
        b.CalculateCLTD();
        EXPECT_FLOAT_EQ(b.OtherValues(1), c.score) << c.floor;
        EXPECT_EQ(b.OtherValues(2), c.a) << c.floor;
        EXPECT_EQ(b.OtherValues(3), c.cltdClass) << c.floor;
        b.CalculateTF();
        EXPECT_EQ(b.OtherValues(3), c.tfClass) << c.floor;
        EXPECT_FLOAT_EQ(b.OtherValues(4), c.w1) << c.floor;
    }
    // Floor types 1 and 2 read the same w1 row.
    b.SetFloorData(1, 1);
    b.CalculateTF();
    const float w1Floor1 = b.OtherValues(4);
    b.SetFloorData(1, 2);
    b.CalculateTF();
    EXPECT_EQ(b.OtherValues(4), w1Floor1);
}
