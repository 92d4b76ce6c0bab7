// The processes' explanation text walks through the summer and winter examples the screen opens
// with; every figure it quotes must be what the model gives for them.
#include "../common/TestDatabase.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/ScreenText.h"
#include "psych/PsychProcess.h"

#include <gtest/gtest.h>

using namespace psychprocess;

namespace {

// Each figure goes through core::Format with the same pattern the text uses, so a quote matches
// only if the model's value rounds to exactly the printed digits.
std::string F(double v, const char* pattern) { return core::Format(v, pattern); }

// Passes when the quote appears anywhere in the text as a plain substring; order and position in
// the text are not checked.
void ExpectQuoted(const std::string& text, const std::string& quote) {
    EXPECT_NE(text.find(quote), std::string::npos) << "the text should say \"" << quote << "\"";
}

} // namespace

TEST(PsychProcessText, SummerAndWinterExamplesQuoteTheScreensNumbers) {
    // The quoted figures are all SI (kJ/kg, kW, kg/h), so SI units are switched on before the
    // screen text is read.
    UseSIUnits = 1;
    const std::string text = core::GetScreenText(testdb::Reference(), "PsychProc");

    // The summer case: states 0 to 3 end with the supply air at 13.0 °C, and processes 1 and 2 are
    // the room line and the coil.
    const Evaluation s = Evaluate(SummerExample());
    const auto& st = s.states;
    ExpectQuoted(text, "50 %, W = " + F(st[0].p.w, "0.00000") + " kg/kg, h = " + F(st[0].p.h, "0.00") + " kJ/kg");
    ExpectQuoted(text, "so W = " + F(st[1].p.w, "0.00000") + " kg/kg and h = " + F(st[1].p.h, "0.00") + " kJ/kg");
    // Each density in kg/m³ is multiplied by a constant and quoted as kg/s of dry air, so those
    // constants act as volume flows in m³/s.
    ExpectQuoted(text, "the densities " + F(st[0].p.density, "0.0000") + " and " + F(st[1].p.density, "0.0000") +
                           " kg/m³ give " + F(2.4f * st[0].p.density, "0.000") + " and " + F(0.6f * st[1].p.density, "0.000") +
                           " kg/s of dry air");
    ExpectQuoted(text, "(state 3) is " + F(st[2].p.tdb, "0.0") + " °C with W = " + F(st[2].p.w, "0.00000") +
                           " kg/kg and h = " + F(st[2].p.h, "0.00") + " kJ/kg");
    // RH is held as a fraction, so it is scaled by 100 to match the whole-number percent in the
    // text.
    ExpectQuoted(text, "13.0 °C, W = " + F(st[3].p.w, "0.00000") + " kg/kg, " + F(st[3].p.rh * 100, "0") +
                           " % relative humidity, h = " + F(st[3].p.h, "0.00") + " kJ/kg");
    const ProcessResult& room = s.processes[1];
    ExpectQuoted(text, "takes up " + F(room.qs, "0.00") + " kJ sensible and " + F(room.ql, "0.00") + " kJ latent heat");
    ExpectQuoted(text, "(" + F(s.massFlow, "0.000") + " kg/s of dry air) the room's loads are " + F(room.qSensible, "0.00") +
                           " kW sensible and " + F(room.qTotal, "0.00") + " kW in all, with " +
                           F(room.moisture * 3600, "0.00") + " kg/h of moisture");
    const ProcessResult& coil = s.processes[2];
    ExpectQuoted(text, "ADP of " + F(coil.adp, "0.0") + " °C, with a bypass factor of " + F(coil.bypass, "0.00"));
    // The coil's load and moisture come out negative because it takes heat and water from the air,
    // so they are negated to match the text's "removes" and "condenses".
    ExpectQuoted(text, "It removes " + F(-coil.qTotal, "0.00") + " kW, of which " + F(-coil.qSensible, "0.00") +
                           " kW sensible (SHR " + F(coil.shr, "0.00") + "), and condenses " +
                           F(-coil.moisture * 3600, "0.00") + " kg/h of water");

    // The winter case has five states; processes 1 and 2 are the heating coil and the steam
    // humidifier quoted below.
    const Evaluation w = Evaluate(WinterExample());
    const auto& wt = w.states;
    ExpectQuoted(text, "21.0 °C and 35 %, W = " + F(wt[0].p.w, "0.00000") + " kg/kg");
    ExpectQuoted(text, "70 %, W = " + F(wt[1].p.w, "0.00000") + " kg/kg, h = " + F(wt[1].p.h, "0.00") + " kJ/kg");
    ExpectQuoted(text, "(state 3) is " + F(wt[2].p.tdb, "0.0") + " °C, W = " + F(wt[2].p.w, "0.00000") + " kg/kg, h = " +
                           F(wt[2].p.h, "0.00") + " kJ/kg");
    ExpectQuoted(text, "(state 4): Δh = " + F(w.processes[1].dh, "0.00") + " kJ/kg");
    ExpectQuoted(text, "(" + F(w.massFlow, "0.000") + " kg/s of dry air) the coil adds " + F(w.processes[1].qTotal, "0.00") + " kW");
    ExpectQuoted(text, "rises to " + F(wt[4].p.tdb, "0.0") + " °C, the relative humidity to " + F(wt[4].p.rh * 100, "0.0") +
                           " %, Δh = " + F(w.processes[2].dh, "0.00") + " kJ/kg");
    ExpectQuoted(text, "adds " + F(w.processes[2].qTotal, "0.00") + " kW with " + F(w.processes[2].moisture * 3600, "0.00") +
                           " kg/h of steam");
}
