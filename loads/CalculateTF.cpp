// clsBuilding::CalculateTF — design-day hourly cooling loads by the transfer function method
// (ASHRAE Handbook of Fundamentals, 1981–1993 editions): clear-sky irradiance and sol-air
// temperatures, conduction through roof and walls by conduction transfer functions, window
// conduction and solar gain, internal gains on fixed schedules, infiltration; each heat gain is
// split into a convective part (cooling load at once) and a radiant part that the room transfer
// function delays.
//
// The run works on its own arrays (TFRun) and stores them only when it completes, so a failing run
// leaves the previous results (and the raised flag) as they were.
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

// The working arrays of one run (hours 1..24 at index t, or t − 1 in the 24-element arrays).
struct clsBuilding::TFRun {
    float w1 = 0;
    loads::CTFCoefficients roofCTF{}, wallCTF[4]{};
    double sensiblePerPerson = 0;
    loads::InfiltrationInputs infiltration;
    float outdoor[25];
    double irradiance[5][25];   // surface 0 roof, 1..4 walls
    float solAir[5][24];
    float gain[kComponents][24] = {};
    float infiltrationGain[24];
    float convectiveFraction[kComponents];
    float v0[kComponents];
    float v0Conduction = 0;
    float convective[24];
    float cooling[kComponents][24];
    float total[24] = {};
};

void clsBuilding::CalculateTF() {
    if (!needTF_) return;
    refreshWeather();
    classify(true);
    TFRun run;
    tfCoefficients(run);
    tfSolAir(run);
    tfHeatGains(run);
    tfRoomResponse(run);
    tfStore(run);
    needTF_ = 0;
}

// Room transfer coefficient w1, conduction transfer coefficients of the roof and the four walls,
// and the inputs of the internal and infiltration gains.
void clsBuilding::tfCoefficients(TFRun& run) const {
    // w1 by construction row and circulation column (an uncarpeted floor moves one column toward
    // higher circulation).
    const int row = FloorType_ == 1 ? 1 : FloorType_ - 1;
    const int column = Carpet_ != 0 ? CirculationRate_ : CirculationRate_ + 1;
    run.w1 = loads::RoomW1(column, row);

    const clsRoofType& roofs = *gRoofTypes;
    const clsWallType& walls = *gWallTypes;
    for (int16_t n = 0; n <= 6; ++n) run.roofCTF.b[n] = roofs.B(RoofType_, SuspendedCeiling_, n);
    for (int16_t n = 1; n <= 6; ++n) run.roofCTF.d[n] = roofs.D(RoofType_, SuspendedCeiling_, n);
    run.roofCTF.C = roofs.C(RoofType_, SuspendedCeiling_);
    for (int w = 0; w < 4; ++w) {
        const int16_t type = Wall_[w].ConstructionType;
        for (int16_t n = 0; n <= 6; ++n) run.wallCTF[w].b[n] = walls.B(type, n);
        for (int16_t n = 1; n <= 6; ++n) run.wallCTF[w].d[n] = walls.D(type, n);
        run.wallCTF[w].C = walls.C(type);
    }
    run.sensiblePerPerson = loads::SensibleGainOfActivity(Activity_);
    run.infiltration = infiltrationInputs();
}

// Outdoor temperature, irradiance on every surface and sol-air temperatures.  The shading
// coefficient belongs to the window's glass only; the opaque wall takes its full irradiance.
void clsBuilding::tfSolAir(TFRun& run) const {
    for (int t = 1; t <= 24; ++t) {
        run.outdoor[t] = outdoorTempAt(t);
        run.irradiance[0][t] = loads::SolarIrradiance(t, 0, DesignMonth_, latitude_, longitude_, meridian_);
        run.solAir[0][t - 1] =
            static_cast<float>(loads::SolAirTemperature(run.outdoor[t], run.irradiance[0][t], 0, RoofColor_));
        for (int w = 0; w < 4; ++w) {
            const WallRecord& r = Wall_[w];
            run.irradiance[w + 1][t] =
                loads::SolarIrradiance(t, r.Orientation, DesignMonth_, latitude_, longitude_, meridian_);
            run.solAir[w + 1][t - 1] = static_cast<float>(
                loads::SolAirTemperature(run.outdoor[t], run.irradiance[w + 1][t], r.Orientation, r.Color));
        }
    }
}

// Heat gains of every component, Btu/hr.
void clsBuilding::tfHeatGains(TFRun& run) const {
    auto& gain = run.gain;
    // Roof and walls: conduction transfer function q = A·(Σ b·Te,sol-air − Σ d·q/A − Ti·Σ c),
    // settled over three days (loads::ConductionTransferPasses).
    loads::ConductionTransferPasses(run.roofCTF, run.solAir[0], IndoorTemp_, RoofArea_, gain[kRoof]);
    for (int w = 0; w < 4; ++w)
        loads::ConductionTransferPasses(run.wallCTF[w], run.solAir[w + 1], IndoorTemp_, Wall_[w].Area, gain[kWall1 + w]);
    const float lights = static_cast<float>(loads::WattsToBtuPerHour(LightsPower_));
    const float people = static_cast<float>(Occupants_ * run.sensiblePerPerson);
    const float equipment = static_cast<float>(loads::WattsToBtuPerHour(EquipmentPower_));
    for (int t = 1; t <= 24; ++t) {
        for (int w = 0; w < 4; ++w) {
            const WallRecord& r = Wall_[w];
            // Glass conduction: q = U·A·(To − Ti).
            gain[kGlassConduction1 + w][t - 1] =
                static_cast<float>((run.outdoor[t] - static_cast<double>(IndoorTemp_)) * r.GlassU * r.GlassArea);
            // Glass solar: q = SC·A·I, I the irradiance on the window's plane.
            gain[kGlassSolar1 + w][t - 1] =
                static_cast<float>(r.ShadingCoeff * static_cast<double>(r.GlassArea) * run.irradiance[w + 1][t]);
        }
        // Lights and equipment q = 3.412·W, people q = N·qs, each while its schedule runs.
        gain[kLights][t - 1] = loads::GainScheduled(t, LightsOn_, LightsHours_) ? lights : 0.0f;
        gain[kPeople][t - 1] = loads::GainScheduled(t, OccupantsIn_, OccupantsHours_) ? people : 0.0f;
        gain[kEquipment][t - 1] = loads::GainScheduled(t, EquipmentOn_, EquipmentHours_) ? equipment : 0.0f;
        // Infiltration (sensible) at the hour's outdoor temperature.
        run.infiltrationGain[t - 1] =
            static_cast<float>(loads::InfiltrationLoad(run.infiltration, run.outdoor[t], IndoorTemp_));
    }
}

// Convective parts are cooling load at once; the radiant parts go through the room transfer
// function with the coefficient set of their kind.
void clsBuilding::tfRoomResponse(TFRun& run) const {
    run.v0Conduction = loads::RoomV0(core::CInt(2.0 * ZoneScore_ + 4));
    const float v0Solar = loads::RoomV0(core::CInt(2.0 * ZoneScore_ + 1));
    const float v0Lights = static_cast<float>(0.1 * AIndex_ + 0.35);
    for (int c = 0; c < kComponents; ++c) {
        if (c < kPeople) {
            run.convectiveFraction[c] = kConductionConvective;
            run.v0[c] = run.v0Conduction;
        } else if (c == kLights) {
            run.convectiveFraction[c] = kLightsConvective;
            run.v0[c] = v0Lights;
        } else {
            run.convectiveFraction[c] =
                c == kPeople ? kPeopleConvective : c == kEquipment ? kEquipmentConvective : 0.0f;
            run.v0[c] = v0Solar;
        }
    }
    float radiant[kComponents][24];
    for (int t = 0; t < 24; ++t) {
        double sum = run.infiltrationGain[t];
        for (int c = 0; c < kComponents; ++c) {
            sum += run.convectiveFraction[c] * static_cast<double>(run.gain[c][t]);
            radiant[c][t] = static_cast<float>((1.0 - run.convectiveFraction[c]) * run.gain[c][t]);
        }
        run.convective[t] = static_cast<float>(sum);
    }
    std::memcpy(run.cooling, radiant, sizeof run.cooling);
    loads::RoomTransferPasses(kComponents, radiant, run.v0, run.w1, run.convective, run.cooling, run.total);
}

// Store: each component's cooling load is its convective part plus its delayed radiant part.
void clsBuilding::tfStore(const TFRun& run) {
    auto store = [&](loads::HourlySeries& out, int c) {
        for (int t = 1; t <= 24; ++t)
            out(t) = static_cast<float>(run.convectiveFraction[c] * static_cast<double>(run.gain[c][t - 1]) +
                                        run.cooling[c][t - 1]);
    };
    W1_ = run.w1;
    V0_ = run.v0Conduction;
    V1_ = static_cast<float>(run.w1 + 1.0 - run.v0Conduction);
    for (int s = 0; s < 5; ++s)
        for (int t = 1; t <= 24; ++t) SolAirTemp_[s](t) = run.solAir[s][t - 1];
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
        TFInfiltrationLoad_(t) = run.infiltrationGain[t - 1];
        TFConvectiveLoad_(t) = run.convective[t - 1];
        TFTotalLoad_(t) = run.total[t - 1];
    }
}
