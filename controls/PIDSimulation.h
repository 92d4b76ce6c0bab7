// The PID teaching loop: a heating coil with a modulating valve heats an air stream, a sensor with
// a time constant and a transport lag measures the leaving air, and a PID controller positions the
// valve.  One Step advances the loop by one second.  All temperatures are in degF.
#pragma once
#include <array>
#include <cstdint>

namespace controls {

// The nine user parameters, each set by a slider running over the whole numbers 0 to 1000:
// quantity = slider value x span / 1000 + offset.
enum PIDSlider : int {
    kCoilRise = 0,        // TR, air temperature rise at a fully open valve (degF)
    kCoilTimeConstant,    // tau_c (s)
    kSensorTimeConstant,  // tau_s (s)
    kProportionalGain,    // Kp (valve fraction per degF)
    kIntegralGain,        // Ki (1/s)
    kDerivativeGain,      // Kd (s)
    kInletTemperature,    // Tin (degF)
    kSetpoint,            // SP (degF)
    kSensorLag,           // L (s)
    kSliderCount
};

struct SliderSpec {
    float span;
    float offset;
    int initialValue;
};

inline constexpr int kSliderMax = 1000;
inline constexpr std::array<SliderSpec, kSliderCount> kSliders = {{
    {50.0f, 0.0f, 1000},   // TR 0..50 degF, opens at 50
    {165.0f, 15.0f, 636},  // tau_c 15..180 s, opens at 119.94
    {55.0f, 5.0f, 182},    // tau_s 5..60 s, opens at 15.01
    {5.0f, 0.0f, 200},     // Kp 0..5, opens at 1
    {0.1f, 0.0f, 0},       // Ki 0..0.1 1/s
    {10.0f, 0.0f, 0},      // Kd 0..10 s
    {50.0f, 25.0f, 400},   // Tin 25..75 degF, opens at 45
    {50.0f, 25.0f, 600},   // SP 25..75 degF, opens at 55
    {30.0f, 0.0f, 333},    // L 0..30 s, opens at 9.99
}};

// The quantity of slider `index` at slider position `value` (32-bit, as stored).
float SliderQuantity(int index, int value);

struct PIDParameters {
    float TR = 0, tauC = 15, tauS = 5, Kp = 0, Ki = 0, Kd = 0, Tin = 25, SP = 25, L = 0;
};

// All nine parameters from the nine slider positions.
PIDParameters ParametersFromSliders(const std::array<int, kSliderCount>& values);
// The slider positions the screen opens with.
std::array<int, kSliderCount> InitialSliderValues();

class PIDSimulation {
public:
    // Strip-chart history: samples -180 ... 0 seconds (0 = now), stored at index k + 180.
    static constexpr int kHistorySeconds = 180;
    static constexpr int kSamples = kHistorySeconds + 1;
    // The grid of the strip charts moves one unit per step and repeats every 10 units; the counter
    // runs 0 ... 120 and then starts again.
    static constexpr int16_t kScrollWrap = 120;
    // The derivative read-out is clipped to this magnitude (degF/s); the controller is not.
    static constexpr float kDerivativeDisplayLimit = 2.5f;

    PIDParameters P;

    // State.
    float T = 0;       // actual air temperature leaving the coil (degF)
    float Tm = 0;      // sensor reading (degF)
    float e = 0;       // process error SP - Tm (degF)
    float ePrev = 0;   // error one step earlier
    float Sum = 0;     // controller error sum (degF.s); no anti-windup
    float de = 0;      // error derivative as displayed (degF/s), clipped
    int16_t Scroll = 0;
    std::array<float, kSamples> SetpointHistory{};
    std::array<float, kSamples> ValveHistory{};
    std::array<float, kSamples> AirHistory{};

    // Sample k (-180 ... 0) of a history.
    static float At(const std::array<float, kSamples>& h, int k) { return h[k + kHistorySeconds]; }
    float Valve() const { return ValveHistory[kHistorySeconds]; }
    float Setpoint() const { return SetpointHistory[kHistorySeconds]; }

    // The opening state: the steady state of proportional control with the current parameters
    // (v = Kp (SP - Tin) / (Kp TR + 1), T = Tin + v TR) for the newest samples; every older sample,
    // the sensor reading, the error, the sum and the scroll counter at zero, so the loop starts with
    // the sensor climbing from 0 degF.
    void SetInitialOperatingPoint();

    // One second.  `setpoint` is the setpoint the controller works with (degF): the screen passes
    // the setpoint as displayed, in whole display degrees.
    void Step(float setpoint);

    // Whole seconds of transport lag for L seconds (halves to even), bounded by the history.
    static int LagSamples(float L);
};

} // namespace controls
