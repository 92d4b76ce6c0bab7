// The zonal-cavity method and the point-by-point map: the default room's figures, a coefficient
// of utilization worked by hand, the zone mapping, the plot extent and the candela conversion.
#include "../common/TestDatabase.h"

#include "core/Format.h"
#include "illum/Illumination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using illum::IlluminationModel;
using illum::Luminaire;

namespace {

const std::vector<Luminaire>& Catalogue() {
    static const std::vector<Luminaire> c = illum::GetAllLuminaireData(testdb::Reference());
    return c;
}

IlluminationModel DefaultRoom() {
    IlluminationModel m(Catalogue());
    m.Recalculate();
    return m;
}

std::string F(float v, const char* pattern) { return core::Format(v, pattern); }

} // namespace

TEST(Luminaires, CatalogueReadsEveryRowInOrder) {
    ASSERT_EQ(Catalogue().size(), 18u);
    const Luminaire& l = Catalogue()[1];
    EXPECT_EQ(l.LuminaireName, "2x4 recessed troffer, 3 T8, prism lens");
    EXPECT_EQ(l.LampsPerLuminaire, 3);
    EXPECT_EQ(l.LumensPerLamp, 2850.0f);
    EXPECT_EQ(l.Zonal(1), 245);
    EXPECT_EQ(l.Zonal(9), 141);
    EXPECT_EQ(l.DownwardLumens(), 6851.0f);
    EXPECT_EQ(l.UpwardLumens(), 0.0f);
}

TEST(Luminaires, CandelaIsZonalLumensOverTheZoneSolidAngle) {
    // The 18 zones tile the sphere.
    double total = 0;
    for (int z = 1; z <= illum::kZones; ++z) total += illum::ZoneSolidAngle(z);
    EXPECT_NEAR(total, 4 * std::numbers::pi, 1e-5);
    // Zone 1 (0-10 deg): 2 pi (1 - cos 10 deg) = 0.095456 sr; 245 lm / 0.095456 sr = 2567 cd.
    EXPECT_NEAR(illum::ZoneSolidAngle(1), 0.095456, 1e-6);
    EXPECT_NEAR(Catalogue()[1].Candela(1), 2567.0, 1.0);
    // Zone 9 (80-90 deg): 2 pi cos 80 deg = 1.0911 sr.
    EXPECT_NEAR(Catalogue()[1].Candela(9), 141.0 / 1.09108, 0.01);
}

TEST(ZonalCavity, DefaultRoomShowsTheTabulatedFigures) {
    const IlluminationModel m = DefaultRoom();
    EXPECT_EQ(F(m.CCR, "0.00"), "0.29");
    EXPECT_EQ(F(m.FCR, "0.00"), "0.73");
    EXPECT_EQ(F(m.RCR, "0.00"), "3.06");
    EXPECT_EQ(F(m.RhoCC, "0%"), "43%");
    EXPECT_EQ(F(m.RhoFC, "0%"), "20%");
    EXPECT_EQ(F(m.CUTotal, "0.00"), "0.62");
    EXPECT_EQ(m.N, 35);
    EXPECT_FLOAT_EQ(m.hrc, 10.5f);
    EXPECT_FLOAT_EQ(m.WallArea, 1470.0f);
    const float xs[5] = {-12, -6, 0, 6, 12};
    const float ys[7] = {-17.142857f, -11.428571f, -5.714286f, 0, 5.714286f, 11.428571f, 17.142857f};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_NEAR(m.X[c + 5 * r], xs[c], 1e-5f);
            EXPECT_NEAR(m.Y[c + 5 * r], ys[r], 1e-5f);
        }
}

// The coefficient of utilization of the default room, worked step by step in double precision
// with the numbers of the luminaire's test report typed in again.  The effective cavity
// reflectances come from a flux balance of each cavity solved by hand (not the closed form): unit
// flux enters the opening, f of it falls on the base and g = 1 - f on the walls; with r the
// base-to-wall area ratio of that cavity the walls see the opening and the base each with g r and
// themselves with 1 - 2 g r.  The base and wall exitances B, Wl then satisfy
//   B = rho_b (f + g r Wl),   Wl = rho_w (g + g B + (1 - 2 g r) Wl),
// and the flux leaving through the opening, f B + g r Wl, is the effective reflectance.
TEST(ZonalCavity, CoefficientOfUtilizationMatchesAHandCalculation) {
    const double W = 30, L = 40, H = 14, hwp = 2.5, dc = 1;
    const double rc = 0.45, rw = 0.55, rf = 0.20;
    const double ll[9] = {245, 714, 1106, 1347, 1340, 1016, 595, 347, 141};
    const double lampLumens = 3 * 2850.0;
    const double a[9] = {0, 0.041, 0.07, 0.1, 0.136, 0.19, 0.315, 0.64, 2.1};
    const double b[9] = {0, 0.98, 1.05, 1.12, 1.16, 1.25, 1.25, 1.25, 0.8};

    const double perimeterOverArea = (W + L) / (W * L);   // 70 / 1200
    const double ccr = 5 * dc * perimeterOverArea;           // 0.29167
    const double fcr = 5 * hwp * perimeterOverArea;          // 0.72917
    const double rcr = 5 * (H - dc - hwp) * perimeterOverArea;   // 3.0625
    const double area = W * L;
    auto formFactor = [](double cr) { return 0.503 * std::exp(-0.27 * cr) + 0.026 + 0.47 * std::exp(-0.119 * cr); };
    auto effective = [&](double rb, double cr, double depth) {
        const double f = formFactor(cr), g = 1 - f, r = area / (2 * (W + L) * depth);
        // Substitute B into the wall balance and solve for Wl.
        const double Wl = rw * (g + g * rb * f) / (1 - rw * (1 - 2 * g * r) - rw * g * rb * g * r);
        const double B = rb * (f + g * r * Wl);
        return f * B + g * r * Wl;
    };
    const double rcc = effective(rc, ccr, dc), rfc = effective(rf, fcr, hwp);
    EXPECT_NEAR(rcc, 0.4320, 5e-4);   // a shallow cavity: near its base, lifted by its walls
    EXPECT_NEAR(rfc, 0.1984, 5e-4);
    double down = 0, weighted = 0;
    for (int n = 0; n < 9; ++n) {
        down += ll[n];
        weighted += std::exp(-a[n] * std::pow(rcr, b[n])) * ll[n];
    }
    const double Dg = weighted / down, phiD = down / lampLumens, phiU = 0;
    const double f = formFactor(rcr);
    const double C1 = (1 - f * f) * (1 - rw) * rcr / ((1 - f * f) * 2.5 * rw + f * rcr * (1 - rw));
    const double C2 = (1 - rcc) * (1 + f) / (1 + f * rcc);
    const double C3 = (1 + f) * (1 - rfc) / (1 + f * rfc);
    const double C0 = C1 + C2 + C3;
    const double cu = 2.5 * rw * C1 * C3 * (1 - Dg) * phiD / (rcr * (1 - rw) * (1 - rfc) * C0) +
                      rcc * C2 * C3 * phiU / ((1 - rcc) * (1 - rfc) * C0) +
                      (1 - rfc * C3 * (C1 + C2) / ((1 - rfc) * C0)) * Dg * phiD / (1 - rfc);

    const IlluminationModel m = DefaultRoom();
    EXPECT_NEAR(m.RhoCC, rcc, 0.005 * rcc);
    EXPECT_NEAR(m.RhoFC, rfc, 0.005 * rfc);
    EXPECT_NEAR(illum::DirectRatio(Catalogue()[1], m.RCR), Dg, 1e-5);
    EXPECT_NEAR(m.CUTotal, cu, 0.005 * cu);
    EXPECT_NEAR(cu, 0.6200, 5e-4);
}

TEST(ZonalCavity, DefaultAverageIlluminanceIsWithinTheHandbookRange) {
    const IlluminationModel m = DefaultRoom();
    // 35 luminaires x 3 x 2850 lm over 1200 ft2 = 249.4 lamp lumens per ft2.  A handbook CU for a
    // lensed direct troffer at RCR 3 with 40-50 % effective ceiling and 50 % wall reflectance lies
    // between 0.50 and 0.70, which puts the initial illuminance between 125 and 175 fc.
    const float lampLumensPerArea = 35.0f * 3 * 2850 / 1200;
    EXPECT_NEAR(lampLumensPerArea, 249.375f, 1e-3f);
    EXPECT_GT(m.AverageIlluminance(), 0.50f * lampLumensPerArea);
    EXPECT_LT(m.AverageIlluminance(), 0.70f * lampLumensPerArea);
    EXPECT_EQ(F(m.AverageIlluminance(), "0.0"), "154.6");
}

// The light loss factor scales the lumen-method average and every point of the map; 1 leaves the
// initial illuminance.
TEST(ZonalCavity, LightLossFactorScalesAverageAndMap) {
    IlluminationModel m(Catalogue());
    m.Recalculate();
    const float average = m.AverageIlluminance(), centre = m.E(0, 0), corner = m.E(15, 20);
    m.LightLossFactor = 0.8f;
    m.Recalculate();
    EXPECT_NEAR(m.AverageIlluminance(), 0.8f * average, 1e-3f);
    EXPECT_NEAR(m.E(0, 0), 0.8f * centre, 1e-3f);
    EXPECT_NEAR(m.E(15, 20), 0.8f * corner, 1e-3f);
}

TEST(ZonalCavity, ReflectanceOfOneIsFlagged) {
    EXPECT_EQ(illum::CU(Catalogue()[1], 1.0f, 0.4f, 0.2f, 3.0f), 1000.0f);
    EXPECT_EQ(illum::CU(Catalogue()[1], 0.5f, 0.4f, 1.0f, 3.0f), 1000.0f);
}

TEST(ZonalCavity, DarkerWallsLowerTheCU) {
    IlluminationModel m(Catalogue());
    m.Recalculate();
    const float bright = m.CUTotal;
    m.Reflectance[1] = 0.2f;
    m.Recalculate();
    EXPECT_LT(m.CUTotal, bright - 0.05f);
    // With every surface black only the direct light remains.
    m.Reflectance = {0, 0, 0};
    m.Recalculate();
    EXPECT_NEAR(m.CUTotal, m.CUDirect, 1e-6f);
    EXPECT_NEAR(m.Er, 0.0f, 1e-4f);
}

// The zone that contains the angle: zone N covers 10(N - 1) to 10N degrees; the horizontal closes
// zone 9.
TEST(PointMethod, ZoneOfAngle) {
    struct Case {
        float degrees;
        int16_t zone;
    } cases[] = {{0, 1},  {9, 1},  {9.99f, 1}, {10, 2},  {19, 2}, {29, 3},
                 {45, 5}, {80, 9}, {89, 9},    {89.9f, 9}, {90, 9}};
    for (const Case& c : cases) EXPECT_EQ(illum::ZoneOfAngle(c.degrees), c.zone) << c.degrees;
}

// The direct illuminance at the default room's centre worked by hand: for each of the 35
// luminaires (6 ft apart across, 40/7 ft along, centred) the inverse-square cosine law
// E = I cos(theta) / d^2 with I the zone's lumens over its solid angle, the zone being the one
// that holds theta.
TEST(PointMethod, RoomCentreFollowsTheInverseSquareCosineLaw) {
    const IlluminationModel m = DefaultRoom();
    const double ll[9] = {245, 714, 1106, 1347, 1340, 1016, 595, 347, 141};
    const double h = 10.5, deg = std::numbers::pi / 180;
    double direct = 0;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 7; ++r) {
            const double x = -12 + 6.0 * c, y = -20 + 40.0 / 7 * (r + 0.5);
            const double d2 = x * x + y * y + h * h, cosine = h / std::sqrt(d2);
            const int zone = static_cast<int>(std::acos(cosine) / deg / 10);   // 0-based
            const double sr = 2 * std::numbers::pi * (std::cos(10 * zone * deg) - std::cos(10 * (zone + 1) * deg));
            direct += ll[zone] / sr * cosine / d2;
        }
    EXPECT_NEAR(direct, 173.80, 0.01);
    EXPECT_NEAR(m.E(0, 0) - m.Er, direct, 1e-4 * direct);
}

TEST(PointMethod, PointUnderALuminaireUsesZoneOneStraightDown) {
    IlluminationModel m(Catalogue());
    m.AlongWidth = 1;
    m.AlongLength = 1;
    m.Recalculate();
    ASSERT_EQ(m.N, 1);
    // E = I(zone 1) cos 0 / h_rc^2 = 2567 cd / 10.5^2 ft2 = 23.28 fc.
    EXPECT_NEAR(m.Ep(0, 0, 0), Catalogue()[1].Candela(1) / (10.5f * 10.5f), 1e-3f);
    EXPECT_NEAR(m.E(0, 0), m.Ep(0, 0, 0) + m.Er, 1e-3f);
}

TEST(PointMethod, PlotCoversTheRoundedHalfWidth) {
    IlluminationModel m(Catalogue());
    m.W = 5;
    m.L = 15;
    m.AlongWidth = 1;
    m.AlongLength = 3;
    m.Recalculate();
    EXPECT_EQ(m.HalfWidthPoints(), 2);    // R(2.5) = 2
    EXPECT_EQ(m.HalfLengthPoints(), 8);   // R(7.5) = 8
    EXPECT_GT(m.E(-2, 0), 0.0f);
    EXPECT_GT(m.E(2, 8), 0.0f);
    EXPECT_EQ(m.E(3, 0), 0.0f);
    EXPECT_EQ(m.E(-3, 0), 0.0f);
    EXPECT_EQ(m.E(0, 9), 0.0f);
    EXPECT_EQ(m.E(0, -9), 0.0f);
}

TEST(PointMethod, MapIsMirroredAndAgreesWithTheLumenMethod) {
    const IlluminationModel m = DefaultRoom();
    for (int x = 0; x <= 15; ++x)
        for (int y = 0; y <= 20; ++y) {
            ASSERT_EQ(m.E(x, y), m.E(-x, -y));
            ASSERT_EQ(m.E(x, -y), m.E(-x, y));
            ASSERT_EQ(m.E(x, y), m.E(-x, y));
        }
    // With intensities in candela the map is an illuminance: averaged over the room it comes to
    // the lumen-method average (direct lumens on the work plane plus the reflected part).
    double sum = 0;
    int points = 0;
    for (int x = -15; x <= 15; ++x)
        for (int y = -20; y <= 20; ++y, ++points) sum += m.E(x, y);
    EXPECT_NEAR(sum / points, m.AverageIlluminance(), 0.03 * m.AverageIlluminance());
    // Brightest under the middle of the array, darkest in the corners.
    EXPECT_GT(m.E(0, 0), m.E(15, 20) * 2);
    EXPECT_NEAR(m.MaxIlluminance(), m.E(0, 0), 0.1 * m.E(0, 0));
}

TEST(DistributionPlot, ScaleIsAWholeStepAndNeverZero) {
    struct Case {
        float largest, scale;
    } cases[] = {{0, 10},    {7, 10},     {8, 10},     {50, 60},     {99, 120},
                 {100, 120}, {199, 240},  {200, 250},  {499, 600},   {500, 600},
                 {999, 1200}, {1000, 1200}, {2567, 3200}};
    for (const Case& c : cases) EXPECT_EQ(illum::DistributionPlotScale(c.largest), c.scale) << c.largest;
}
