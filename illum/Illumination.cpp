/*
 * Lighting calculations for a rectangular room: luminaire photometry read from the Luminaires
 * table, the zonal-cavity method (cavity ratios, effective cavity reflectances, coefficient of
 * utilization), and a point-by-point illuminance grid. IlluminationModel holds a luminaire
 * catalogue and the room. Recalculate first runs UpdateGeometry, which loads the selected
 * luminaire's candela table and places the luminaires. It then derives the cavity ratios,
 * reflectances and CUs, and fills grid_ with each luminaire's direct light plus a uniform
 * reflected part. Only the quadrant with x, y ≤ 0 is computed; the rest is mirrored, and
 * PlotNeeded is raised afterwards.
 */
#include "illum/Illumination.h"

#include "core/MathUtil.h"
#include "core/Val.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace illum {

namespace {

// Zones are bands of polar angle: zone z covers (z − 1) × 10° to z × 10°.
constexpr int kZoneWidthDegrees = 10;

// Halves round to even: 2.5 gives 2 and 3.5 gives 4.
float RoundToWhole(double v) { return static_cast<float>(core::RoundHalfEven(v)); }

} // namespace

// ---- luminaires ------------------------------------------------------------------------------------

float Luminaire::LampLumens() const { return static_cast<float>(LampsPerLuminaire) * LumensPerLamp; }

// Sums the zonal lumens of zones 1 through kDownwardZones; the later zones are counted by
// UpwardLumens.
float Luminaire::DownwardLumens() const {
    float s = 0;
    for (int z = 1; z <= kDownwardZones; ++z) s += Zonal(z);
    return s;
}

float Luminaire::UpwardLumens() const {
    float s = 0;
    for (int z = kDownwardZones + 1; z <= kZones; ++z) s += Zonal(z);
    return s;
}

// The solid angle of the band between t1 and t2 is 2π(cos t1 − cos t2). Zone 1 gives 2π(1 − cos
// 10°) ≈ 0.0955 sr.
float ZoneSolidAngle(int zone) {
    const double t1 = (zone - 1) * kZoneWidthDegrees * std::numbers::pi / 180.0;
    const double t2 = zone * kZoneWidthDegrees * std::numbers::pi / 180.0;
    return static_cast<float>(2.0 * std::numbers::pi * (std::cos(t1) - std::cos(t2)));
}

// Average intensity of the zone in candela: its lumens divided by its solid angle.
float Luminaire::Candela(int zone) const { return static_cast<float>(Zonal(zone) / ZoneSolidAngle(zone)); }

std::vector<Luminaire> GetAllLuminaireData(const core::Database& db) {
    core::Recordset rs = db.OpenRecordset("SELECT * FROM Luminaires");
    std::vector<Luminaire> out;
    out.reserve(static_cast<size_t>(rs.RecordCount()));
    for (rs.MoveFirst(); !rs.EOFReached(); rs.MoveNext()) {
        Luminaire l;
        l.LuminaireName = rs.Field("LuminaireName").AsString();
        l.LampsPerLuminaire = rs.Field("LampsPerLuminaire").AsInt16();
        l.LumensPerLamp = rs.Field("LumensPerLamp").AsFloat();
        for (int z = 1; z <= kZones; ++z) l.ll[z - 1] = rs.Field("ll" + std::to_string(z)).AsInt16();
        // Written as !(x > 0) so that a NaN is refused as well as zero or a negative.
        if (!(l.DownwardLumens() > 0) || !(l.LampLumens() > 0))
            throw core::DatabaseError("Luminaires: \"" + l.LuminaireName + "\" has no downward light or no lamp lumens");
        out.push_back(std::move(l));
    }
    rs.Close();
    // Fewer than two luminaires in the table is treated as a database error.
    if (out.size() < 2) throw core::DatabaseError("Luminaires: the table must hold at least two luminaires");
    return out;
}

// ---- zonal-cavity method ---------------------------------------------------------------------------

float cavity_ratio(float w, float l, float h) { return static_cast<float>(5.0f * h * (w + l) / (w * l)); }

// Exponential fit in the cavity ratio; at CR = 0 it gives 0.503 + 0.026 + 0.47 = 0.999.
float CavityFormFactor(float CR) {
    return static_cast<float>(0.503 * std::exp(-0.27 * CR) + 0.026 + 0.47 * std::exp(-0.119 * CR));
}

// f is the cavity form factor, g its complement, and r the ratio of base area to wall area.
float effective_reflectance(float rhoBase, float rhoWall, float CR, float baseArea, float wallArea) {
    const float f = CavityFormFactor(CR);
    const float g = 1.0f - f;
    const float r = baseArea / wallArea;
    const float num = g * g * rhoWall * r + (2 * g * r - f) * f * rhoWall * rhoBase + f * f * rhoBase;
    const float den = 1 - g * g * rhoBase * rhoWall * r - rhoWall * (1 - 2 * g * r);
    return num / den;
}

// Each downward zone's lumens are weighted by exp(−A·RCR^B) and divided by all downward lumens. If
// every kZonalB is positive, RCR = 0 makes each weight 1 and the ratio 1.
float DirectRatio(const Luminaire& lum, float RCR) {
    float weighted = 0;
    for (int z = 1; z <= kDownwardZones; ++z) {
        const float K = static_cast<float>(
            std::exp(-kZonalA[z - 1] * std::pow(static_cast<double>(RCR), static_cast<double>(kZonalB[z - 1]))));
        weighted += K * lum.Zonal(z);
    }
    return weighted / lum.DownwardLumens();
}

// The phi values are fractions of lamp lumens. The result sums wall-reflected, ceiling-reflected
// and direct parts.
float CU(const Luminaire& lum, float rhoW, float rhoCC, float rhoFC, float RCR) {
    const float phiL = lum.LampLumens();
    const float phiD = lum.DownwardLumens() / phiL;
    const float phiU = lum.UpwardLumens() / phiL;
    const float Dg = DirectRatio(lum, RCR);
    // A reflectance of exactly 1 returns 1000 instead of evaluating formulas whose denominators
    // hold (1 − ρ).
    if (rhoW == 1.0f || rhoCC == 1.0f || rhoFC == 1.0f) return 1000.0f;

    const float f = CavityFormFactor(RCR);
    const float C1 = (1 - f * f) * (1 - rhoW) * RCR / ((1 - f * f) * 2.5f * rhoW + f * RCR * (1 - rhoW));
    const float C2 = (1 - rhoCC) * (1 + f) / (1 + f * rhoCC);
    const float C3 = (1 + f) * (1 - rhoFC) / (1 + f * rhoFC);
    const float C0 = C1 + C2 + C3;
    const float walls = 2.5f * rhoW * C1 * C3 * (1 - Dg) * phiD / (RCR * (1 - rhoW) * (1 - rhoFC) * C0);
    const float ceiling = rhoCC * C2 * C3 * phiU / ((1 - rhoCC) * (1 - rhoFC) * C0);
    const float direct = (1 - rhoFC * C3 * (C1 + C2) / ((1 - rhoFC) * C0)) * Dg * phiD / (1 - rhoFC);
    return walls + ceiling + direct;
}

// Angles are in degrees from straight down: 0° gives zone 1 and 25° gives zone 3. Anything past
// the downward zones is clamped to the last downward zone.
int16_t ZoneOfAngle(float thetaDegrees) {
    const int zone = static_cast<int>(std::floor(thetaDegrees / kZoneWidthDegrees)) + 1;
    return static_cast<int16_t>(std::clamp(zone, 1, kDownwardZones));
}

// The step grows with the value and the scale is 1.25 × largest rounded down to a step. For 150
// the step is 20 and floor(187.5 / 20) × 20 = 180; at least one step is always returned.
float DistributionPlotScale(float largest) {
    const float step = largest <= 99 ? 10.0f : largest <= 199 ? 20.0f : largest <= 499 ? 50.0f : largest <= 999 ? 100.0f : 200.0f;
    const float s = std::floor(1.25f * largest / step) * step;
    return std::max(s, step);
}

// ---- the room ----------------------------------------------------------------------------------------

IlluminationModel::IlluminationModel(std::vector<Luminaire> catalogue) : catalogue_(std::move(catalogue)) {}

// candela_ is indexed by zone number, starting at 1.
void IlluminationModel::PrepareTables() {
    const Luminaire& lum = Selected();
    for (int z = 1; z <= kZones; ++z) candela_[z] = lum.Candela(z);
}

void IlluminationModel::UpdateGeometry() {
    PrepareTables();
    // Height of the room cavity, between the ceiling cavity and the work plane.
    hrc = H - kCeilingCavityDepth - WorkPlane;
    Area = W * L;
    WallArea = 2 * (W + L) * hrc;
    // Counts are clamped to 1..kMaxPerSide, so N is at least 1 and the positions fit X and Y.
    const int16_t across = std::clamp<int16_t>(AlongWidth, 1, kMaxPerSide);
    const int16_t along = std::clamp<int16_t>(AlongLength, 1, kMaxPerSide);
    N = static_cast<int16_t>(across * along);
    // Uniform spacing centred in the room: each luminaire at the middle of its own cell.
    const float dx = W / across, dy = L / along;
    for (int r = 0; r < along; ++r)
        for (int c = 1; c <= across; ++c) {
            const int i = c - 1 + r * across;
            // Coordinates have their origin at the room centre. For W = 20 and two across, dx = 10
            // and the X values are −5 and 5.
            X[i] = -W / 2 + dx / 2 + dx * (c - 1);
            Y[i] = -L / 2 + dy / 2 + dy * r;
        }
}

int IlluminationModel::HalfWidthPoints() const {
    // For W = 25, 12.5 rounds to 12 points each side of the centre, capped at kGridHalf.
    return std::clamp(static_cast<int>(RoundToWhole(W / 2.0)), 0, kGridHalf);
}
int IlluminationModel::HalfLengthPoints() const {
    return std::clamp(static_cast<int>(RoundToWhole(L / 2.0)), 0, kGridHalf);
}

float IlluminationModel::Ep(int x, int y, int i) const {
    const float dxl = x - X[i], dyl = y - Y[i];
    const float d2 = dxl * dxl + dyl * dyl + hrc * hrc;
    // Cosine of the angle from vertical between the luminaire and the point; it chooses the zone
    // and tilts the light onto the horizontal plane.
    const float cosine = static_cast<float>(hrc / std::sqrt(d2));
    const float degrees = static_cast<float>(core::ArcCos(cosine) * 180.0 / std::numbers::pi);
    // Inverse-square cosine law with the zone's average intensity in candela: fc at d in ft.
    return candela_[ZoneOfAngle(degrees)] * cosine / d2;
}

void IlluminationModel::Recalculate() {
    UpdateGeometry();
    CCR = cavity_ratio(W, L, kCeilingCavityDepth);
    FCR = cavity_ratio(W, L, WorkPlane);
    // cavity_ratio is linear in h, so this equals the ratio for the room cavity height hrc.
    RCR = cavity_ratio(W, L, H) - CCR - FCR;
    // Each cavity with its own walls (the wall-to-base area ratio of a cavity is 2 CR / 5).
    const float perimeter = 2 * (W + L);
    // Each cavity's base is the floor area and its walls are the perimeter times the cavity depth.
    RhoCC = effective_reflectance(Reflectance[0], Reflectance[1], CCR, Area, perimeter * kCeilingCavityDepth);
    RhoFC = effective_reflectance(Reflectance[2], Reflectance[1], FCR, Area, perimeter * WorkPlane);
    const Luminaire& lum = Selected();
    CUTotal = CU(lum, Reflectance[1], RhoCC, RhoFC, RCR);
    // With all reflectances zero only direct light remains, so CUTotal − CUDirect is the reflected
    // share.
    CUDirect = CU(lum, 0, 0, 0, RCR);
    // Reflected component, spread evenly over the work plane.
    Er = N * (CUTotal - CUDirect) * lum.LampLumens() * LightLossFactor / Area;

    // Clearing the whole grid drops points that a larger earlier room left outside the new
    // half-extents.
    for (auto& column : grid_) column.fill(0.0f);
    const int hx = HalfWidthPoints(), hy = HalfLengthPoints();
    auto at = [this](int x, int y) -> float& { return grid_[x + kGridHalf][y + kGridHalf]; };
    for (int x = -hx; x <= 0; ++x)
        for (int y = -hy; y <= 0; ++y) {
            float e = 0;
            for (int i = 0; i < N; ++i) e += Ep(x, y, i);
            at(x, y) = e * LightLossFactor + Er;
        }
    // The layout is symmetric about both centre lines: mirror the computed quadrant.
    for (int x = -hx; x <= 0; ++x)
        for (int y = 0; y <= hy; ++y) at(x, y) = at(x, -y);
    for (int x = 0; x <= hx; ++x)
        for (int y = 0; y <= hy; ++y) at(x, y) = at(-x, -y);
    for (int x = 0; x <= hx; ++x)
        for (int y = -hy; y <= 0; ++y) at(x, y) = at(-x, y);
    PlotNeeded = true;
}

// Lumen-method average using CUTotal from the last Recalculate.
float IlluminationModel::AverageIlluminance() const {
    const Luminaire& lum = Selected();
    return static_cast<float>(N * CUTotal * lum.LampsPerLuminaire * lum.LumensPerLamp * LightLossFactor / W / L);
}

// Scans E over the non-negative quadrant. The start value of 0 means the result is never negative.
float IlluminationModel::MaxIlluminance() const {
    float m = 0;
    for (int x = 0; x <= HalfWidthPoints(); ++x)
        for (int y = 0; y <= HalfLengthPoints(); ++y) m = std::max(m, E(x, y));
    return m;
}

} // namespace illum
