/*
 * Builds HTML property tables for one refrigerant: a saturated table at round temperatures, and
 * superheated tables at round pressures set side by side in bands. Shown converts the stored SI
 * values into the units chosen by the global UseSIUnits, and shifts enthalpy and entropy by the
 * refrigerant's offsets for those units. Significant and Fixed turn numbers into text through
 * core::Format. Checked adds any non-finite value to the caller's problem list but still returns
 * the cell text. The round-value functions choose the rows, and the table functions then query
 * clsRefrigerant once per cell. Each Shown reads UseSIUnits when it is built, so the units must be
 * set before any of these functions is called.
 */
#include "tools/mkpages/RefrigerantPages.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "refrig/clsRefrigerant.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace mkpages {

namespace {

constexpr double kSiTemperatureStep = 5.0;        // °C
constexpr double kEnglishTemperatureStep = 10.0;  // °F
constexpr int kBlocksPerBand = 3;                 // pressures side by side in one superheated table

// Round pressures of the superheated tables, in kPa and in psia.
const double kSiPressures[] = {1, 2, 5, 10, 20, 50, 100, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 4000, 5000, 7000};
const double kEnglishPressures[] = {0.2, 0.5, 1, 2, 5, 10, 20, 30, 50, 75, 100, 150, 200, 300, 400, 500, 700, 1000};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Stored values (SI, the program's own reference) in the units in force, on the displayed
// reference for enthalpy and entropy.
struct Shown {
    // The unit system is read once, when the object is built. The offsets match that system, so
    // the shown h and s use the reference chosen for those units.
    explicit Shown(const clsRefrigerant& r)
        : si(UseSIUnits != 0), hOff(si ? r.HoffsetSI() : r.HoffsetUCSU()), sOff(si ? r.SoffsetSI() : r.SoffsetUCSU()) {}
    // TStored is the exact inverse of T, which turns a round shown temperature back into a stored
    // one.
    double T(double t) const { return u.Tconv() * t + u.Toff(); }
    double TStored(double shown) const { return (shown - u.Toff()) / u.Tconv(); }
    double P(double p) const { return u.Pconv() * p; }
    double V(double v) const { return u.Vconv() * v; }
    // H subtracts the offset; Hdiff does not, because the offset cancels in differences such as hg
    // - hf. S and Sdiff work the same way.
    double H(double h) const { return u.Hconv() * h - hOff; }
    double Hdiff(double dh) const { return u.Hconv() * dh; }
    double S(double s) const { return u.Sconv() * s - sOff; }
    double Sdiff(double ds) const { return u.Sconv() * ds; }
    double Step() const { return si ? kSiTemperatureStep : kEnglishTemperatureStep; }
    QString Unit(const std::string& label) const { return Q(label).trimmed(); }

    const clsRefUnits u{};
    const bool si;
    const float hOff, sOff;
};

// A value with `digits` significant digits (no thousands separator, so the tables read back
// into a spreadsheet as they are).
QString Significant(double v, int digits) {
    // Zero and non-finite values have no usable log10, so they are formatted with the plain "0"
    // pattern.
    if (v == 0 || !std::isfinite(v)) return Q(core::Format(static_cast<float>(v), "0"));
    // For example, with 4 digits: 123.456 has floor(log10) = 2, so 1 decimal gives "123.5".
    // 0.012345 has floor(log10) = -2, so 5 decimals. 98765 would need -1 decimals, which is
    // clamped to 0, so it shows as a whole number.
    const int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    return Q(core::Format(static_cast<float>(v), decimals ? "0." + std::string(decimals, '0') : std::string("0")));
}

QString Fixed(double v, const char* pattern) { return Q(core::Format(static_cast<float>(v), pattern)); }

struct Checked {
    QStringList* problems;
    QString where;
    QString operator()(double v, const QString& text, const char* what) const {
        // The problem is recorded but the text is returned unchanged, so the table is still
        // complete and the caller decides what to do.
        if (!std::isfinite(v)) problems->append(where + QStringLiteral(": no finite ") + QLatin1String(what));
        return text;
    }
};

} // namespace

std::vector<float> RoundSaturationTemperatures(const clsRefrigerant& r) {
    const Shown d(r);
    // The table ends are taken in shown units. For example, a first entry of -61.2 with step 5
    // gives ceil(-12.24) = -12, so the first row is -60, and a last entry of 63.4 gives a last row
    // of 60.
    const double first = d.T(r.TSat(1)), last = d.T(r.TSat(clsRefrigerant::kSatEntries));
    std::vector<float> out;
    // Shown temperatures are whole multiples of the step; a row that rounds onto a table end
    // (-60.00 °C) is kept.
    for (double k = std::ceil(first / d.Step() - 1e-6); k * d.Step() <= last + 1e-6; ++k)
        out.push_back(static_cast<float>(d.TStored(k * d.Step())));
    return out;
}

std::vector<float> RoundSuperheatPressures(const clsRefrigerant& r) {
    const Shown d(r);
    // Only pressures covered by both the saturation table and the superheat grid are usable.
    const double low = std::max(r.PSat(1), r.P(1)), high = std::min(r.PSat(clsRefrigerant::kSatEntries), r.P(clsRefrigerant::kGridPressures));
    std::vector<float> out;
    for (double shown : d.si ? std::vector<double>(std::begin(kSiPressures), std::end(kSiPressures))
                             : std::vector<double>(std::begin(kEnglishPressures), std::end(kEnglishPressures))) {
        // The round value is given in shown units. Dividing by Pconv gives the stored pressure,
        // and only those inside [low, high] are kept.
        const double p = shown / d.u.Pconv();
        if (p >= low && p <= high) out.push_back(static_cast<float>(p));
    }
    return out;
}

QString SaturatedRoundTable(const clsRefrigerant& r, QStringList* problems) {
    const Shown d(r);
    const clsRefUnits& u = d.u;
    const QString v = d.Unit(u.Vunits()), h = d.Unit(u.Hunits()), s = d.Unit(u.Sunits());
    QString html = QStringLiteral(
                       "<table>\n<tr><th>Temperature</th><th>Pressure</th><th colspan=\"2\">Volume, %1</th>"
                       "<th colspan=\"3\">Enthalpy, %2</th><th colspan=\"3\">Entropy, %3</th></tr>\n"
                       "<tr><th>%4</th><th>%5</th><th>vf</th><th>vg</th><th>hf</th><th>hfg</th><th>hg</th>"
                       "<th>sf</th><th>sfg</th><th>sg</th></tr>\n")
                       .arg(v, h, s, d.Unit(u.Tunits()), d.Unit(u.Punits()));
    // One row per round temperature. Every property is then looked up at that temperature's
    // saturation pressure.
    for (float t : RoundSaturationTemperatures(r)) {
        const float p = r.SaturatedPressure(t);
        const float hf = r.FluidEnthalpy(p), hg = r.VaporEnthalpy(p), sf = r.FluidEntropy(p), sg = r.VaporEntropy(p);
        const float vf = r.FluidVolume(p), vg = r.VaporVolume(p);
        const QString shownT = Fixed(d.T(t), "0");
        const Checked c{problems, Q(r.Name()) + QStringLiteral(" saturated at ") + shownT};
        html += QStringLiteral("<tr><th>%1</th>").arg(shownT);
        // Each cell passes the raw value to Checked, so a non-finite value is reported even though
        // its formatted text still goes into the table.
        for (const QString& cell :
             {c(p, Significant(d.P(p), 4), "pressure"), c(vf, Significant(d.V(vf), 4), "vf"),
              c(vg, Significant(d.V(vg), 4), "vg"), c(hf, Fixed(d.H(hf), "0.00"), "hf"),
              c(hg - hf, Fixed(d.Hdiff(hg - hf), "0.00"), "hfg"), c(hg, Fixed(d.H(hg), "0.00"), "hg"),
              c(sf, Fixed(d.S(sf), "0.0000"), "sf"), c(sg - sf, Fixed(d.Sdiff(sg - sf), "0.0000"), "sfg"),
              c(sg, Fixed(d.S(sg), "0.0000"), "sg")})
            html += QStringLiteral("<td>%1</td>").arg(cell);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

QString SuperheatedRoundTables(const clsRefrigerant& r, QStringList* problems) {
    const Shown d(r);
    const clsRefUnits& u = d.u;
    const std::vector<float> pressures = RoundSuperheatPressures(r);
    const double top = d.T(r.T(clsRefrigerant::kGridTemperatures));
    QString html;
    // Pressures are grouped into bands of up to kBlocksPerBand tables side by side: 7 pressures
    // give bands of 3, 3 and 1.
    for (size_t first = 0; first < pressures.size(); first += kBlocksPerBand) {
        const size_t last = std::min(pressures.size(), first + kBlocksPerBand);
        std::vector<float> tsat;
        for (size_t k = first; k < last; ++k) tsat.push_back(r.SaturatedTemperature(pressures[k]));

        html += QStringLiteral("<table>\n<tr><th rowspan=\"2\">Temperature, %1</th>").arg(d.Unit(u.Tunits()));
        for (size_t k = first; k < last; ++k)
            html += QStringLiteral("<th colspan=\"3\">%1 %2 (saturation %3 %4)</th>")
                        .arg(Q(core::ShortText(d.P(pressures[k]), 4)), d.Unit(u.Punits()), Fixed(d.T(tsat[k - first]), "0.00"),
                             d.Unit(u.Tunits()));
        html += QStringLiteral("</tr>\n<tr>");
        for (size_t k = first; k < last; ++k)
            html += QStringLiteral("<th>v, %1</th><th>h, %2</th><th>s, %3</th>")
                        .arg(d.Unit(u.Vunits()), d.Unit(u.Hunits()), d.Unit(u.Sunits()));
        // The first data row gives each pressure's saturated vapour state.
        html += QStringLiteral("</tr>\n<tr><th>Sat.</th>");
        for (size_t k = first; k < last; ++k) {
            const float p = pressures[k];
            const float vg = r.VaporVolume(p), hg = r.VaporEnthalpy(p), sg = r.VaporEntropy(p);
            const Checked c{problems, Q(r.Name()) + QStringLiteral(" saturated vapour at ") + Q(core::ShortText(d.P(p), 4))};
            html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>")
                        .arg(c(vg, Significant(d.V(vg), 4), "v"), c(hg, Fixed(d.H(hg), "0.00"), "h"),
                             c(sg, Fixed(d.S(sg), "0.0000"), "s"));
        }
        html += QStringLiteral("</tr>\n");

        // From the first round temperature above the lowest saturation temperature of the band.
        const double lowest = d.T(*std::min_element(tsat.begin(), tsat.end()));
        // For example, with lowest = -12.3 and step 5: floor(-2.46) + 1 = -2, so the rows start at
        // -10 and rise to the grid's top temperature.
        for (double k = std::floor(lowest / d.Step()) + 1; k * d.Step() <= top + 1e-6; ++k) {
            const double shown = k * d.Step();
            const float t = static_cast<float>(d.TStored(shown));
            html += QStringLiteral("<tr><th>%1</th>").arg(Fixed(shown, "0"));
            for (size_t b = first; b < last; ++b) {
                // A cell at or below that pressure's saturation temperature stays blank, since the
                // vapour there is not superheated. This form of the test also blanks the cell when
                // the saturation temperature is NaN.
                if (!(t > tsat[b - first])) {
                    html += QStringLiteral("<td></td><td></td><td></td>");
                    continue;
                }
                const float p = pressures[b];
                const float v = r.Gaseous_Volume(t, p), h = r.Gaseous_Enthalpy(t, p), s = r.Gaseous_Entropy(t, p);
                const Checked c{problems, Q(r.Name()) + QStringLiteral(" superheated at ") + Q(core::ShortText(d.P(p), 4)) +
                                              QStringLiteral(", ") + Fixed(shown, "0")};
                html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>")
                            .arg(c(v, Significant(d.V(v), 4), "v"), c(h, Fixed(d.H(h), "0.00"), "h"),
                                 c(s, Fixed(d.S(s), "0.0000"), "s"));
            }
            html += QStringLiteral("</tr>\n");
        }
        // The empty paragraph separates one band's table from the next.
        html += QStringLiteral("</table>\n<p></p>\n");
    }
    return html;
}

} // namespace mkpages
