// The default example building (Denver, July; roof 1, four walls of wall type 1 facing N, E, S, W)
// worked by hand from the reference rows: every table row is queried here directly and the
// handbook relations are written out again in a different form (the day passes as one
// continuous series of days), independently of the code under test.  Agreement: 0.1 %.
#include "LoadsTestSupport.h"
#include "loads/clsBuilding.h"

#include <cmath>

namespace {

constexpr double kPi57 = 57.3;   // the program's degrees per radian

struct Inputs {
    double lat, lon, meridian, tmax, range, tmean;
    // roof 1 without ceiling, wall type 1
    double roofU, wallU;
    int roofNumber, wallGroup;
    double roofB[7], roofD[7], roofC, wallB[7], wallD[7], wallC;
};

class Regression : public loadstest::ReferenceSuite {
protected:
    static void SetUpTestSuite() {
        ReferenceSuite::SetUpTestSuite();
        building_ = new clsBuilding();
    }
    static void TearDownTestSuite() {
        delete building_;
        ReferenceSuite::TearDownTestSuite();
    }
    static core::Recordset row(const std::string& sql, const std::vector<core::Param>& p) {
        core::Recordset rs = shared_->db().OpenRecordset(sql, p);
        EXPECT_GE(rs.RecordCount(), 1) << sql;
        return rs;
    }
    static std::array<double, 25> hours(const core::Recordset& rs) {
        std::array<double, 25> h{};
        for (int i = 1; i <= 24; ++i) h[i] = rs.Field("Hr" + std::to_string(i)).AsDouble();
        return h;
    }
    static Inputs inputs() {
        Inputs in{};
        auto site = row("SELECT * FROM WeatherSites WHERE SiteID = 6", {});
        in.lat = site.Field("Latitude").AsFloat();
        in.lon = site.Field("Longitude").AsFloat();
        in.meridian = -15 * site.Field("TimeZone").AsDouble();   // Mountain time: 105 °W
        auto july = row("SELECT * FROM AnnualData WHERE SiteID = 6 AND Month = 7", {});
        in.tmax = july.Field("Tmax").AsFloat();
        in.range = july.Field("Tmax").AsFloat() - july.Field("Tmin").AsFloat();
        in.tmean = july.Field("Tavg").AsFloat();
        auto roof = shared_->db().OpenRecordset("SELECT * FROM RoofData");   // record 0: without, 1: with ceiling
        auto wall = shared_->db().OpenRecordset("SELECT * FROM WallData");
        in.roofU = roof.Field("U").AsFloat();
        in.wallU = wall.Field("U").AsFloat();
        in.wallGroup = wall.Field("ASH_Num").AsInt16();
        for (int n = 0; n <= 6; ++n) {
            in.roofB[n] = roof.Field("B" + std::to_string(n)).AsFloat();
            in.roofD[n] = roof.Field("D" + std::to_string(n)).AsFloat();
            in.wallB[n] = wall.Field("B" + std::to_string(n)).AsFloat();
            in.wallD[n] = wall.Field("D" + std::to_string(n)).AsFloat();
        }
        in.roofC = roof.Field("C").AsFloat();
        in.wallC = wall.Field("C").AsFloat();
        roof.MoveNext();
        in.roofNumber = roof.Field("ASH_Num").AsInt16();
        return in;
    }
    static double outdoor(const Inputs& in, int h) {
        static const int pct[25] = {0, 87, 92, 96, 99, 100, 98, 93, 84, 71, 56, 39, 23, 11, 3, 0, 3, 10, 21, 34, 47, 58, 68, 76, 82};
        return in.tmax - pct[h] * in.range / 100;
    }
    static void near(double actual, double expected, const std::string& what) {
        EXPECT_NEAR(actual, expected, 1e-3 * std::fabs(expected) + 0.05) << what;
    }

    static clsBuilding* building_;
};
clsBuilding* Regression::building_ = nullptr;

} // namespace

TEST_F(Regression, CLTDMethodHourByHour) {
    const Inputs in = inputs();
    const clsBuilding& b = *building_;
    const double Ti = 78, To = in.tmean;
    const char* dirs[4] = {"N", "E", "S", "W"};
    const char* corrCols[4] = {"N", "E-W", "S", "E-W"};
    const char* shgfCols[4] = {"N", "E/W", "S", "E/W"};

    // Latitude 39.83: CLTDCorr rows 32 and 40, Max_SHGF rows 36 and 40; July pairs with May.
    const int l8 = static_cast<int>(in.lat / 8) * 8, l4 = static_cast<int>(in.lat / 4) * 4;
    ASSERT_EQ(l8, 32);
    ASSERT_EQ(l4, 36);
    auto corrLo = row("SELECT * FROM CLTDCorr WHERE Latitude = ? AND Month = 'May/Jul'", {int64_t{l8}});
    auto corrHi = row("SELECT * FROM CLTDCorr WHERE Latitude = ? AND Month = 'May/Jul'", {int64_t{l8 + 8}});
    auto shgfLo = row("SELECT * FROM Max_SHGF WHERE Latitude = ? AND Month = 7", {int64_t{l4}});
    auto shgfHi = row("SELECT * FROM Max_SHGF WHERE Latitude = ? AND Month = 7", {int64_t{l4 + 4}});
    auto lm = [&](const char* col) {
        const double j = (in.lat - l8) / 8;
        return std::nearbyint((1 - j) * corrLo.Field(col).AsDouble() + j * corrHi.Field(col).AsDouble());
    };
    auto shgf = [&](const char* col) {
        const double j = (in.lat - l4) / 4;
        return std::nearbyint((1 - j) * shgfLo.Field(col).AsDouble() + j * shgfHi.Field(col).AsDouble());
    };

    // Roof: the roof's ASHRAE number, no suspended ceiling, light colour K = 0.5.
    const auto roofCLTD = hours(row("SELECT * FROM CLTDRoof WHERE RoofType = ? AND SuspCeil = 0", {int64_t{in.roofNumber}}));
    const double lmRoof = lm("HOR");
    // Walls of group A (wall type 1), light colour K = 0.65; glass of a medium room (floor type 2), carpeted.
    ASSERT_EQ(in.wallGroup, 1);
    std::array<double, 25> wallCLTD[4], glassCLF[4];
    double lmWall[4], shgfWall[4];
    for (int w = 0; w < 4; ++w) {
        wallCLTD[w] = hours(row("SELECT * FROM CLTDWall WHERE WallType = 'A' AND Orientation = ?", {std::string(dirs[w])}));
        glassCLF[w] = hours(row("SELECT * FROM GlassCLF WHERE Orientation = ? AND Carpeting = 1 AND RoomWeight = 'M'",
                                {std::string(dirs[w])}));
        lmWall[w] = lm(corrCols[w]);
        shgfWall[w] = shgf(shgfCols[w]);
    }
    // Zone: (floor 2 + 4·(8 − 1) − 5) / 30 = 0.833 -> row round(4.33) = 4; circulation "medium" -> class D;
    // recessed unvented fixtures at medium circulation: a = 0.55.
    const auto lights = hours(row("SELECT * FROM LightsCLF WHERE HoursOn = 14 AND Acoeff = 55 AND Bclass = 'D'", {}));
    const auto people = hours(row("SELECT * FROM PeopleCLF WHERE HoursIn = 10", {}));
    const auto equipment = hours(row("SELECT * FROM EquipmentCLF WHERE RunHours = 12", {}));
    auto afterStart = [](int h, int start) { return (h - start + 23) % 24 + 1; };   // 1..24 hours since switch-on
    const double glassCLTDTable[25] = {0, 1, 0, -1, -2, -2, -2, -2, 0, 2, 4, 7, 9, 12, 13, 14, 14, 13, 12, 10, 8, 6, 4, 3, 2};

    for (int h = 1; h <= 24; ++h) {
        const std::string at = "hour " + std::to_string(h);
        const double roofCorr = (roofCLTD[h] + lmRoof) * 0.5 + (78 - Ti) + (To - 85);
        const double roofLoad = in.roofU * 1500 * roofCorr;
        double walls = 0, glassCond = 0, glassSolar = 0;
        for (int w = 0; w < 4; ++w) {
            const double wallCorr = (wallCLTD[w][h] + lmWall[w]) * 0.65 + (78 - Ti) + (To - 85);
            near(b.HourlyValues(2, static_cast<int16_t>(w + 1))(h), wallCorr, "wall CLTD " + at);
            near(b.HourlyValues(3, static_cast<int16_t>(w + 1))(h), glassCLF[w][h], "glass CLF " + at);
            walls += in.wallU * 250 * wallCorr;
            glassCond += 0.528 * 65 * (glassCLTDTable[h] + (78 - Ti) + (To - 85));
            glassSolar += 0.8 * 65 * shgfWall[w] * glassCLF[w][h];
        }
        const double lightsLoad = 1000 * 3.412 * lights[afterStart(h, 7)];
        const double peopleLoad = 5 * 225 * people[afterStart(h, 8)];
        const double equipmentLoad = 400 * 3.412 * equipment[afterStart(h, 8)];
        const double infiltration = 12000 * 0.5 * 0.07 * 0.24 * (outdoor(in, h) - Ti);
        const double total = roofLoad + walls + glassCond + glassSolar + lightsLoad + peopleLoad + equipmentLoad + infiltration;

        near(b.HourlyValues(1, 1)(h), roofCorr, "roof CLTD " + at);
        near(b.HourlyValues(4, 1)(h), lights[afterStart(h, 7)], "lights CLF " + at);
        near(b.HourlyValues(5, 1)(h), roofLoad, "roof " + at);
        near(b.HourlyValues(5, 2)(h), walls, "walls " + at);
        near(b.HourlyValues(5, 3)(h), glassCond, "glass conduction " + at);
        near(b.HourlyValues(6, 1)(h), glassSolar, "glass solar " + at);
        near(b.HourlyValues(6, 2)(h), infiltration, "infiltration " + at);
        near(b.HourlyValues(7, 1)(h), lightsLoad, "lights " + at);
        near(b.HourlyValues(7, 2)(h), peopleLoad, "people " + at);
        near(b.HourlyValues(7, 3)(h), equipmentLoad, "equipment " + at);
        near(b.HourlyValues(8, 1)(h), total, "total " + at);
    }
}

TEST_F(Regression, TransferFunctionMethod) {
    const Inputs in = inputs();
    const clsBuilding& b = *building_;
    const double Ti = 78;

    // July 21: equation of time −6.2 min, declination 20.6°, A = 344 Btu/hr·ft², B = 0.207, C = 0.136.
    // Denver lies 0.35° east of its 105° meridian: solar time runs 1.4 min ahead of the clock.
    ASSERT_EQ(in.meridian, 105);
    auto irradiance = [&](int t, int o) {
        const double ast = t + (-6.2 + 4 * (in.meridian - in.lon)) / 60;
        const double H = (12 - ast) * 15 / kPi57, L = in.lat / kPi57, d = 20.6 / kPi57;
        const double sinBeta = std::cos(L) * std::cos(d) * std::cos(H) + std::sin(L) * std::sin(d);
        if (sinBeta <= 0) return 0.0;
        const double beta = std::asin(sinBeta), z = 1.57 - beta;
        // Azimuth from its cosine, cos φ = (sin β·sin L − sin δ) / (cos β·cos L), east of south before noon.
        const double cosPhi = (sinBeta * std::sin(L) - std::sin(d)) / (std::cos(beta) * std::cos(L));
        const double phi = std::copysign(std::acos(std::clamp(cosPhi, -1.0, 1.0)), H);
        const double idn = 344 / std::exp(0.207 / sinBeta), diffuse = 0.136 * idn;
        if (o == 0) return idn * sinBeta + diffuse;
        const double direct = idn * std::sin(z) * std::cos(phi - (5 - o) / 4.0 * 3.1415);
        return std::max(direct, 0.0) + 0.5 * diffuse;
    };
    const int orient[5] = {0, 1, 3, 5, 7};   // roof, N, E, S, W
    double te[5][25];
    for (int t = 1; t <= 24; ++t)
        for (int s = 0; s < 5; ++s)   // light colours: α/h_o = 0.15 on the whole irradiance
            te[s][t] = outdoor(in, t) + 0.15 * irradiance(t, orient[s]) - (s == 0 ? 7 : 0);
    const auto solAir = b.HourlyValues(11, 1);
    for (int s = 0; s < 5; ++s)
        for (int t = 1; t <= 24; ++t) near(solAir(s + 1, t), te[s][t], "sol-air " + std::to_string(s) + "/" + std::to_string(t));

    // Conduction heat gain: three days from rest as one series (hour 1 of the first day stays 0).
    auto ctf = [&](const double* bb, const double* dd, double C, const double* Te, double A) {
        std::array<double, 72> q{};
        for (int k = 1; k < 72; ++k) {
            const int t = k % 24 + 1;
            double f = -C * Ti;
            for (int n = 0; n <= 6; ++n) f += bb[n] * Te[(t - n + 23) % 24 + 1];
            for (int n = 1; n <= 6; ++n) f -= k - n >= 0 ? dd[n] * q[k - n] / A : 0;
            q[k] = f * A;
        }
        std::array<double, 25> last{};
        for (int t = 1; t <= 24; ++t) last[t] = q[48 + t - 1];
        return last;
    };
    // Room transfer function: seven days, starting from the gain itself at hour 1 of the first.
    auto rtf = [](const std::array<double, 25>& g, double v0, double w1) {
        const double v1 = w1 + 1 - v0;
        std::array<double, 168> Q{};
        Q[0] = g[1];
        for (int k = 1; k < 168; ++k) {
            const int t = k % 24 + 1, prev = (t + 22) % 24 + 1;
            Q[k] = v0 * g[t] + v1 * g[prev] - w1 * Q[k - 1];
        }
        std::array<double, 25> last{};
        for (int t = 1; t <= 24; ++t) last[t] = Q[144 + t - 1];
        return last;
    };

    // Score 0.833: conduction v0 of a heavy room 0.676, solar v0 0.187; lights a = 0.55;
    // floor type 2 carpeted at medium circulation: w1 = −0.84 (row 1, column 2).
    const double v0Cond = 0.676, v0Solar = 0.187, v0Lights = 0.55, w1 = -0.84;
    std::array<double, 25> total{}, roofLoad{}, solarLoad{}, lightsLoad{};
    auto addComponent = [&](const std::array<double, 25>& gain, double convective, double v0, std::array<double, 25>* out) {
        std::array<double, 25> radiant{};
        for (int t = 1; t <= 24; ++t) radiant[t] = (1 - convective) * gain[t];
        const auto q = rtf(radiant, v0, w1);
        for (int t = 1; t <= 24; ++t) {
            total[t] += convective * gain[t] + q[t];
            if (out) (*out)[t] += convective * gain[t] + q[t];
        }
    };
    addComponent(ctf(in.roofB, in.roofD, in.roofC, te[0], 1500), 0.4, v0Cond, &roofLoad);
    for (int w = 1; w <= 4; ++w) {
        addComponent(ctf(in.wallB, in.wallD, in.wallC, te[w], 250), 0.4, v0Cond, nullptr);
        std::array<double, 25> cond{}, solar{};
        for (int t = 1; t <= 24; ++t) {
            cond[t] = (outdoor(in, t) - Ti) * 0.528 * 65;
            solar[t] = 0.8 * 65 * irradiance(t, orient[w]);
        }
        addComponent(cond, 0.4, v0Cond, nullptr);
        addComponent(solar, 0.0, v0Solar, &solarLoad);
    }
    std::array<double, 25> lights{}, people{}, equipment{};
    for (int t = 1; t <= 24; ++t) {   // on at 7 for 14 h, in at 8 for 10 h, on at 8 for 12 h: the hours ending after
        lights[t] = t >= 8 && t <= 21 ? 1000 * 3.412 : 0;
        people[t] = t >= 9 && t <= 18 ? 5 * 225 : 0;
        equipment[t] = t >= 9 && t <= 20 ? 400 * 3.412 : 0;
        total[t] += 12000 * 0.5 * 0.07 * 0.24 * (outdoor(in, t) - Ti);
    }
    addComponent(lights, 0.35, v0Lights, &lightsLoad);
    addComponent(people, 0.67, v0Solar, nullptr);
    addComponent(equipment, 0.5, v0Solar, nullptr);

    const auto tfTotal = b.HourlyValues(17, 1), tfSolar = b.HourlyValues(15, 1);
    for (int t = 1; t <= 24; ++t) {
        const std::string at = "hour " + std::to_string(t);
        near(tfTotal(t), total[t], "TF total " + at);
        near(b.HourlyValues(13, 1)(t), roofLoad[t], "TF roof " + at);
        near(b.HourlyValues(16, 1)(t), lightsLoad[t], "TF lights " + at);
        near(tfSolar(1, t) + tfSolar(2, t) + tfSolar(3, t) + tfSolar(4, t), solarLoad[t], "TF window solar " + at);
    }
    // Spot values for a reader with a calculator: the afternoon peak and a night hour.
    EXPECT_GT(total[15], total[14]);
    EXPECT_GT(total[15], total[16]);
    EXPECT_LT(total[4], 0.0);
}
