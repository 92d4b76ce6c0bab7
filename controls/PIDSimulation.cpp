#include "controls/PIDSimulation.h"

#include "core/Val.h"

#include <algorithm>
#include <cmath>

namespace controls {

float SliderQuantity(int index, int value) {
    const SliderSpec& s = kSliders.at(static_cast<size_t>(index));
    return static_cast<float>(static_cast<float>(value) * s.span / kSliderMax + s.offset);
}

PIDParameters ParametersFromSliders(const std::array<int, kSliderCount>& v) {
    PIDParameters p;
    p.TR = SliderQuantity(kCoilRise, v[kCoilRise]);
    p.tauC = SliderQuantity(kCoilTimeConstant, v[kCoilTimeConstant]);
    p.tauS = SliderQuantity(kSensorTimeConstant, v[kSensorTimeConstant]);
    p.Kp = SliderQuantity(kProportionalGain, v[kProportionalGain]);
    p.Ki = SliderQuantity(kIntegralGain, v[kIntegralGain]);
    p.Kd = SliderQuantity(kDerivativeGain, v[kDerivativeGain]);
    p.Tin = SliderQuantity(kInletTemperature, v[kInletTemperature]);
    p.SP = SliderQuantity(kSetpoint, v[kSetpoint]);
    p.L = SliderQuantity(kSensorLag, v[kSensorLag]);
    return p;
}

std::array<int, kSliderCount> InitialSliderValues() {
    std::array<int, kSliderCount> v{};
    for (int i = 0; i < kSliderCount; ++i) v[i] = kSliders[i].initialValue;
    return v;
}

void PIDSimulation::SetInitialOperatingPoint() {
    SetpointHistory.fill(0.0f);
    ValveHistory.fill(0.0f);
    AirHistory.fill(0.0f);
    Tm = 0;
    e = 0;
    ePrev = 0;
    Sum = 0;
    de = 0;
    Scroll = 0;
    // Proportional control at steady state: v = Kp (SP - T), T = Tin + v TR.
    const float v = (P.SP * P.Kp - P.Kp * P.Tin) / (P.Kp * P.TR + 1.0f);
    SetpointHistory[kHistorySeconds] = P.SP;
    ValveHistory[kHistorySeconds] = v;
    T = v * P.TR + P.Tin;
    AirHistory[kHistorySeconds] = T;
}

int PIDSimulation::LagSamples(float L) {
    const double n = core::RoundHalfEven(static_cast<double>(L));
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(kHistorySeconds)));
}

void PIDSimulation::Step(float setpoint) {
    if (++Scroll > kScrollWrap) Scroll = 0;

    // Every history moves one second into the past; sample 0 keeps the last value until it is
    // written below (the valve sample 0 is the position the coil sees in this step).
    for (auto* h : {&SetpointHistory, &ValveHistory, &AirHistory})
        std::copy(h->begin() + 1, h->end(), h->begin());
    SetpointHistory[kHistorySeconds] = setpoint;
    ePrev = e;

    // Coil, a first-order lag towards Tin + v TR; the coil can only heat.
    const float v = ValveHistory[kHistorySeconds];
    T = T + (v * P.TR + P.Tin - T) * static_cast<float>(1.0 - std::exp(-1.0 / P.tauC));
    if (T < P.Tin) T = P.Tin;
    AirHistory[kHistorySeconds] = T;

    // Sensor, a first-order lag on the air temperature L seconds ago (transport delay).
    const float seen = AirHistory[kHistorySeconds - LagSamples(P.L)];
    Tm = Tm + (seen - Tm) * static_cast<float>(1.0 - std::exp(-1.0 / P.tauS));

    // Controller: the PID equation with a 1 s step, every action scaled by Kp; the sum is the one
    // from before this step and is never limited.
    e = setpoint - Tm;
    float valve = P.Kp * ((e - ePrev) * P.Kd + e + P.Ki * Sum);
    valve = std::clamp(valve, 0.0f, 1.0f);
    ValveHistory[kHistorySeconds] = valve;
    Sum = Sum + e;
    de = std::clamp(e - ePrev, -kDerivativeDisplayLimit, kDerivativeDisplayLimit);
}

} // namespace controls
