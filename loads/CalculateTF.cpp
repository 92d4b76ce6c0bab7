// clsBuilding::CalculateTF — design-day hourly cooling loads by the transfer function method
// (ASHRAE Handbook of Fundamentals, 1981–1993 editions): clear-sky irradiance and sol-air
// temperatures, conduction through roof and walls by conduction transfer functions, window
// conduction and solar gain, internal gains on fixed schedules, infiltration; each heat gain is
// split into a convective part (cooling load at once) and a radiant part that the room transfer
// function delays.
//
// The run works on local arrays and stores them only when it completes, so a failing run leaves
// the previous results (and the raised flag) as they were.
#include "core/Globals.h"
#include "core/Val.h"
#include "loads/LoadFunctions.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"

#include <cmath>
#include <cstring>

namespace {
// Convective fractions of the heat gains; the rest is radiant.
constexpr double kConductionConvective = 0.4;   // roof, walls, window conduction
constexpr double kPeopleConvective = 0.67;
constexpr double kEquipmentConvective = 0.5;
constexpr double kLightsConvective = 0.35;
// Window solar gain is wholly radiant, infiltration wholly convective.

// Radiant components passed through the room transfer function together.
enum Component { kRoof = 0, kWall1 = 1, kGlassConduction1 = 5, kPeople = 9, kEquipment = 10, kGlassSolar1 = 11,
                 kLights = 15, kComponents = 16 };
} // namespace

void clsBuilding::CalculateTF() {
    if (!needTF_) return;
    refreshWeather();
    classify(true);

    // Room transfer coefficient w1 by construction row and circulation column (an uncarpeted
    // floor moves one column toward higher circulation).
    const int row = FloorType_ == 1 ? 1 : FloorType_ - 1;
    const int column = Carpet_ != 0 ? CirculationRate_ : CirculationRate_ + 1;
    const float w1 = loads::RoomW1(column, row);

    // Conduction transfer coefficients of the roof and the four walls.
    const clsRoofType& roofs = *gRoofTypes;
    const clsWallType& walls = *gWallTypes;
    loads::CTFCoefficients roofCTF{}, wallCTF[4]{};
    for (int16_t n = 0; n <= 6; ++n) roofCTF.b[n] = roofs.B(RoofType_, SuspendedCeiling_, n);
    for (int16_t n = 1; n <= 6; ++n) roofCTF.d[n] = roofs.D(RoofType_, SuspendedCeiling_, n);
    roofCTF.C = roofs.C(RoofType_, SuspendedCeiling_);
    for (int w = 0; w < 4; ++w) {
        const int16_t type = Wall_[w].ConstructionType;
        for (int16_t n = 0; n <= 6; ++n) wallCTF[w].b[n] = walls.B(type, n);
        for (int16_t n = 1; n <= 6; ++n) wallCTF[w].d[n] = walls.D(type, n);
        wallCTF[w].C = walls.C(type);
    }
    const double sensiblePerPerson = loads::SensibleGainOfActivity(Activity_);
    const loads::InfiltrationInputs infiltration = infiltrationInputs();

    // Outdoor temperature, irradiance on every surface and sol-air temperatures.  The shading
    // coefficient belongs to the window's glass only; the opaque wall takes its full irradiance.
    float outdoor[25];
    double irradiance[5][25];   // surface 0 roof, 1..4 walls
    float solAir[5][24];
    for (int t = 1; t <= 24; ++t) {
        outdoor[t] = outdoorTempAt(t);
        irradiance[0][t] = loads::SolarIrradiance(t, 0, DesignMonth_, latitude_, longitude_, meridian_);
        solAir[0][t - 1] = static_cast<float>(loads::SolAirTemperature(outdoor[t], irradiance[0][t], 0, RoofColor_));
        for (int w = 0; w < 4; ++w) {
            const WallRecord& r = Wall_[w];
            irradiance[w + 1][t] = loads::SolarIrradiance(t, r.Orientation, DesignMonth_, latitude_, longitude_, meridian_);
            solAir[w + 1][t - 1] =
                static_cast<float>(loads::SolAirTemperature(outdoor[t], irradiance[w + 1][t], r.Orientation, r.Color));
        }
    }

    // Heat gains.  Conduction through roof and walls settles over three days.
    float gain[kComponents][24] = {};
    float infiltrationGain[24];
    loads::ConductionTransferPasses(roofCTF, solAir[0], IndoorTemp_, RoofArea_, gain[kRoof]);
    for (int w = 0; w < 4; ++w)
        loads::ConductionTransferPasses(wallCTF[w], solAir[w + 1], IndoorTemp_, Wall_[w].Area, gain[kWall1 + w]);
    for (int t = 1; t <= 24; ++t) {
        for (int w = 0; w < 4; ++w) {
            const WallRecord& r = Wall_[w];
            gain[kGlassConduction1 + w][t - 1] =
                static_cast<float>((outdoor[t] - static_cast<double>(IndoorTemp_)) * r.GlassU * r.GlassArea);
            gain[kGlassSolar1 + w][t - 1] = static_cast<float>(r.ShadingCoeff * static_cast<double>(r.GlassArea) * irradiance[w + 1][t]);
        }
        gain[kLights][t - 1] = loads::GainScheduled(t, LightsOn_, LightsHours_) ? static_cast<float>(loads::WattsToBtuPerHour(LightsPower_)) : 0.0f;
        gain[kPeople][t - 1] = loads::GainScheduled(t, OccupantsIn_, OccupantsHours_) ? static_cast<float>(Occupants_ * sensiblePerPerson) : 0.0f;
        gain[kEquipment][t - 1] =
            loads::GainScheduled(t, EquipmentOn_, EquipmentHours_) ? static_cast<float>(loads::WattsToBtuPerHour(EquipmentPower_)) : 0.0f;
        infiltrationGain[t - 1] = static_cast<float>(loads::InfiltrationLoad(infiltration, outdoor[t], IndoorTemp_));
    }

    // Convective parts are cooling load at once; the radiant parts go through the room transfer
    // function with the coefficient set of their kind.
    float convective[24];
    float radiant[kComponents][24];
    float convectiveFraction[kComponents];
    float v0[kComponents];
    const float v0Conduction = loads::RoomV0(core::CInt(2.0 * ZoneScore_ + 4));
    const float v0Solar = loads::RoomV0(core::CInt(2.0 * ZoneScore_ + 1));
    const float v0Lights = static_cast<float>(0.1 * AIndex_ + 0.35);
    for (int c = 0; c < kComponents; ++c) {
        if (c < kPeople) {
            convectiveFraction[c] = kConductionConvective;
            v0[c] = v0Conduction;
        } else if (c == kLights) {
            convectiveFraction[c] = kLightsConvective;
            v0[c] = v0Lights;
        } else {
            convectiveFraction[c] = c == kPeople ? kPeopleConvective : c == kEquipment ? kEquipmentConvective : 0.0f;
            v0[c] = v0Solar;
        }
    }
    for (int t = 0; t < 24; ++t) {
        double sum = infiltrationGain[t];
        for (int c = 0; c < kComponents; ++c) {
            sum += convectiveFraction[c] * static_cast<double>(gain[c][t]);
            radiant[c][t] = static_cast<float>((1.0 - convectiveFraction[c]) * gain[c][t]);
        }
        convective[t] = static_cast<float>(sum);
    }
    float cooling[kComponents][24];
    float total[24] = {};
    std::memcpy(cooling, radiant, sizeof cooling);
    loads::RoomTransferPasses(kComponents, radiant, v0, w1, convective, cooling, total);

    // Store: each component's cooling load is its convective part plus its delayed radiant part.
    auto store = [&](loads::HourlySeries& out, int c) {
        for (int t = 1; t <= 24; ++t)
            out(t) = static_cast<float>(convectiveFraction[c] * static_cast<double>(gain[c][t - 1]) + cooling[c][t - 1]);
    };
    W1_ = w1;
    V0_ = v0Conduction;
    V1_ = static_cast<float>(w1 + 1.0 - v0Conduction);
    for (int s = 0; s < 5; ++s)
        for (int t = 1; t <= 24; ++t) SolAirTemp_[s](t) = solAir[s][t - 1];
    store(TFRoofLoad_, kRoof);
    for (int w = 0; w < 4; ++w) {
        store(TFWallLoad_[w], kWall1 + w);
        store(TFGlassConductionLoad_[w], kGlassConduction1 + w);
        store(TFGlassSolarLoad_[w], kGlassSolar1 + w);
    }
    store(TFPeopleLoad_, kPeople);
    store(TFEquipmentLoad_, kEquipment);
    store(TFLightsLoad_, kLights);
    for (int t = 1; t <= 24; ++t) {
        TFInfiltrationLoad_(t) = infiltrationGain[t - 1];
        TFConvectiveLoad_(t) = convective[t - 1];
        TFTotalLoad_(t) = total[t - 1];
    }
    needTF_ = 0;
}
