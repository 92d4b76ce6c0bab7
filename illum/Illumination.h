// The zonal-cavity (lumen) method for the average illuminance of a rectangular room's work plane,
// and a point-by-point map of the direct illuminance plus a uniform reflected component.
// Lengths are in feet, illuminances in lumens per square foot (footcandles).
//
// Source of the method: IES Lighting Handbook, zonal-cavity method (cavity ratios, effective
// cavity reflectances, zonal multipliers, coefficient of utilization).
#pragma once
#include "core/Database.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace illum {

inline constexpr int kZones = 18;          // 10-degree zones from the nadir, 1..9 down, 10..18 up
inline constexpr int kDownwardZones = 9;

// One row of table Luminaires.
struct Luminaire {
    std::string LuminaireName;
    int16_t LampsPerLuminaire = 0;
    float LumensPerLamp = 0;
    std::array<int16_t, kZones> ll{};   // zonal lumens, ll[0] = zone 1

    int16_t Zonal(int zone) const { return ll.at(static_cast<size_t>(zone - 1)); }
    // Rated lamp lumens of one luminaire, lamps x lumens per lamp.
    float LampLumens() const;
    float DownwardLumens() const;   // zones 1..9
    float UpwardLumens() const;     // zones 10..18
    // Average luminous intensity of a zone (cd): its lumens over its solid angle.
    float Candela(int zone) const;
};

// Every luminaire of the reference database, in stored order.  A catalogue the calculations cannot
// use (fewer than two rows, a row without downward light) throws core::DatabaseError.
std::vector<Luminaire> GetAllLuminaireData(const core::Database& db);

// Solid angle of zone z, 2 pi (cos theta1 - cos theta2), steradians.
float ZoneSolidAngle(int zone);

// Zonal-multiplier constants: K_N = exp(-a_N RCR^b_N), N = 1..9 (published IES constants).
inline constexpr std::array<float, kDownwardZones> kZonalA = {0.0f, 0.041f, 0.07f, 0.1f, 0.136f,
                                                              0.19f, 0.315f, 0.64f, 2.1f};
inline constexpr std::array<float, kDownwardZones> kZonalB = {0.0f, 0.98f, 1.05f, 1.12f, 1.16f,
                                                              1.25f, 1.25f, 1.25f, 0.8f};

// Cavity ratio of a cavity h deep in a w by l room: 5 h (w + l) / (w l).
float cavity_ratio(float w, float l, float h);
// Form factor of a cavity from its cavity ratio:
// f = 0.503 exp(-0.27 CR) + 0.026 + 0.47 exp(-0.119 CR).
float CavityFormFactor(float CR);
// Effective reflectance of a cavity with base reflectance rhoBase, wall reflectance rhoWall,
// cavity ratio CR, base area baseArea and wall area wallArea.
float effective_reflectance(float rhoBase, float rhoWall, float CR, float baseArea, float wallArea);
// Fraction of the downward lumens that reach the work plane directly, sum K_N ll_N / sum ll_N.
float DirectRatio(const Luminaire& lum, float RCR);
// Coefficient of utilization for wall reflectance rhoW, effective ceiling and floor cavity
// reflectances rhoCC and rhoFC, room cavity ratio RCR.  A reflectance of exactly 1 (no losses)
// returns 1000.
float CU(const Luminaire& lum, float rhoW, float rhoCC, float rhoFC, float RCR);

// The downward zone that contains an angle from the nadir in degrees: zone N covers
// 10(N - 1) to 10N degrees, a boundary angle starts the next zone, and 90 degrees (the horizontal)
// closes zone 9.
int16_t ZoneOfAngle(float thetaDegrees);

// Scale of the distribution plot: 1.25 m rounded down to a whole step (10 up to 99, 20 up to 199,
// 50 up to 499, 100 up to 999, else 200), and never less than one step, so that a luminaire
// whose largest value is small still gets a finite plot scale.
float DistributionPlotScale(float largest);

class IlluminationModel {
public:
    static constexpr int kGridHalf = 25;                 // grid points -25 ... 25 ft
    static constexpr int kGridSize = 2 * kGridHalf + 1;
    static constexpr int kMaxPerSide = 9;
    static constexpr int kMaxLuminaires = kMaxPerSide * kMaxPerSide;
    static constexpr float kCeilingCavityDepth = 1.0f;   // luminaire suspension, ft

    explicit IlluminationModel(std::vector<Luminaire> catalogue);

    const std::vector<Luminaire>& Catalogue() const { return catalogue_; }
    const Luminaire& Selected() const { return catalogue_.at(static_cast<size_t>(LuminaireIndex)); }

    // Inputs.
    float W = 30, L = 40, H = 14, WorkPlane = 2.5f;   // ft
    std::array<float, 3> Reflectance{0.45f, 0.55f, 0.20f};   // ceiling, wall, floor (base)
    int16_t AlongWidth = 5, AlongLength = 7;
    int16_t LuminaireIndex = 1;   // 0-based index into the catalogue (the second luminaire)
    // Light loss (maintenance) factor: lamp lumen depreciation, dirt and the like; 1 = new and clean.
    float LightLossFactor = 1.0f;
    static constexpr float kLowestLightLossFactor = 0.5f;

    // Derived.
    float hrc = 0, Area = 0, WallArea = 0;   // WallArea: the room cavity's walls
    int16_t N = 0;
    std::array<float, kMaxLuminaires> X{}, Y{};   // positions from the room centre, ft
    float CCR = 0, FCR = 0, RCR = 0;
    float RhoCC = 0, RhoFC = 0;
    float CUTotal = 0, CUDirect = 0, Er = 0;
    bool RecalculationNeeded = true;
    bool PlotNeeded = false;

    // Geometry: cavity height, areas, the number and positions of the luminaires.
    void UpdateGeometry();
    // Cavity ratios, effective reflectances (each cavity with its own walls), CU, reflected
    // component and the point map; the light loss factor scales the average and the map.
    void Recalculate();
    // Direct illuminance (fc) at the grid point (x, y) ft from luminaire i (0-based), new and
    // clean, for the luminaire selected at the last UpdateGeometry or Recalculate: the intensity
    // of the zone that contains the angle from the nadir, by the inverse-square cosine law.
    float Ep(int x, int y, int i) const;
    // Lumen-method average illuminance, N CU lamps lumens LLF / area (fc).
    float AverageIlluminance() const;
    // The point map, E(x, y) for x, y = -25 ... 25 ft.
    float E(int x, int y) const { return grid_[x + kGridHalf][y + kGridHalf]; }
    // Largest value of the point map in the quadrant x, y >= 0 (the map is symmetric).
    float MaxIlluminance() const;
    // The extent of the map: x from -HalfWidthPoints() to HalfWidthPoints() ft (W/2 rounded,
    // halves to even), likewise y with the length.
    int HalfWidthPoints() const;
    int HalfLengthPoints() const;

private:
    // The intensity per zone (cd) of the selected luminaire, so the map's inner loop takes no
    // solid angles.
    void PrepareTables();

    std::vector<Luminaire> catalogue_;
    std::array<float, kZones + 1> candela_{};   // index = zone
    std::array<std::array<float, kGridSize>, kGridSize> grid_{};
};

} // namespace illum
