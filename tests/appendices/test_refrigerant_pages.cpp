// The refrigerant pages of the appendices at round temperatures and pressures: every refrigerant
// has them in both unit systems, and their numbers agree with interpolation by hand in the
// property tables of data/ (and, where a handbook fixes them, with the handbook).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString kPages = QStringLiteral(ORVANE_PAGES);
const QString kData = QStringLiteral(ORVANE_SOURCE_DIR "/data/");

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One CSV line, with double-quoted fields holding commas.
QStringList csvFields(const QString& line) {
    QStringList out;
    QString field;
    bool quoted = false;
    for (QChar c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) out << field, field.clear();
        else field += c;
    }
    return out << field;
}

std::vector<QStringList> csvRows(const QString& file) {
    std::vector<QStringList> rows;
    const QStringList lines = readText(kData + file).split('\n', Qt::SkipEmptyParts);
    for (int k = 1; k < lines.size(); ++k) rows.push_back(csvFields(lines[k].trimmed()));
    return rows;
}

// The refrigerants of data/Refrigerants.csv: name -> the row's fields.
std::map<QString, QStringList> refrigerants() {
    std::map<QString, QStringList> out;
    for (const QStringList& row : csvRows("Refrigerants.csv")) out[row[1]] = row;
    return out;
}

// Hand interpolation in one refrigerant's saturation table (kPa, °C, m³/kg, kJ/kg, kJ/kg·K, its
// stored reference).
struct SatState {
    double p, vf, vg, hf, hg, sf, sg;
};

SatState saturatedAt(int index, double t) {
    std::vector<std::vector<double>> rows;  // PSat, TSat, Vf, Vg, Hf, Hg, Sf, Sg
    for (const char* file : {"Sat.csv", "Sat_modern.csv"})
        for (const QStringList& r : csvRows(file))
            if (r[0].toInt() == index) {
                std::vector<double> v;
                for (int c = 1; c <= 8; ++c) v.push_back(r[c].toDouble());
                rows.push_back(v);
            }
    size_t i = 1;
    while (i + 1 < rows.size() && !(rows[i][1] > t)) ++i;
    const auto& a = rows[i - 1];
    const auto& b = rows[i];
    // Between the two rows ln p is straight in 1/T (Clausius-Clapeyron), ln vg straight in ln p,
    // the liquid volume, enthalpies and entropies straight in temperature.
    const double g = (1 / (t + 273.15) - 1 / (a[1] + 273.15)) / (1 / (b[1] + 273.15) - 1 / (a[1] + 273.15));
    const double f = (t - a[1]) / (b[1] - a[1]);
    auto lin = [&](int c) { return a[c] + f * (b[c] - a[c]); };
    return {a[0] * std::pow(b[0] / a[0], g), lin(2), a[3] * std::pow(b[3] / a[3], g), lin(4), lin(5), lin(6), lin(7)};
}

// Bilinear interpolation in the superheat grid of refrigerant `index` at (t °C, p kPa); the four
// corners must be superheated vapour.  {v, h, s}.
std::optional<std::array<double, 3>> superheatedAt(int index, const QString& columnName, double t, double p) {
    const bool modern = index > 9;
    const auto range = csvRows(modern ? "SupRange_modern.csv" : "SupRange.csv");
    const QStringList header = csvFields(readText(kData + (modern ? "SupRange_modern.csv" : "SupRange.csv")).section('\n', 0, 0).trimmed());
    const int col = header.indexOf(columnName);
    if (col < 0) return std::nullopt;
    std::vector<double> P, T;
    for (int k = 0; k < 95; ++k) (k < 54 ? P : T).push_back(range[k][col].toDouble());
    std::vector<std::vector<double>> grid;  // 162 rows: v, s, h blocks of 54 pressures
    for (const QStringList& r : csvRows(modern ? "Sup_modern.csv" : "Sup.csv"))
        if (r[0].toInt() == index) {
            std::vector<double> v;
            for (int c = 1; c <= 41; ++c) v.push_back(r[c].toDouble());
            grid.push_back(v);
        }
    size_t i = 1, j = 1;
    while (i + 1 < P.size() && !(P[i] > p)) ++i;
    while (j + 1 < T.size() && !(T[j] > t)) ++j;
    const double fp = (p - P[i - 1]) / (P[i] - P[i - 1]), ft = (t - T[j - 1]) / (T[j] - T[j - 1]);
    std::array<double, 3> out{};
    const int block[3] = {0, 108, 54};  // v, h, s
    for (int q = 0; q < 3; ++q) {
        const auto& lo = grid[block[q] + i - 1];
        const auto& hi = grid[block[q] + i];
        if (lo[j - 1] < 0 || lo[j] < 0 || hi[j - 1] < 0 || hi[j] < 0) return std::nullopt;
        const double A = lo[j - 1] + (hi[j - 1] - lo[j - 1]) * fp, B = lo[j] + (hi[j] - lo[j]) * fp;
        out[q] = A + (B - A) * ft;
    }
    return out;
}

// A page's table rows as cell texts (header and data cells alike), every table of the page in turn.
std::vector<QStringList> tableRows(const QString& html) {
    static const QRegularExpression row(R"(<tr>(.*?)</tr>)"), cell(R"(<t[hd][^>]*>(.*?)</t[hd]>)"), tag(R"(<[^>]*>)");
    std::vector<QStringList> rows;
    for (auto m = row.globalMatch(html); m.hasNext();) {
        QStringList cells;
        const QString r = m.next().captured(1);
        for (auto c = cell.globalMatch(r); c.hasNext();) cells << c.next().captured(1).remove(tag);
        rows.push_back(cells);
    }
    return rows;
}

// The row whose first cell is `first`.
QStringList rowStarting(const std::vector<QStringList>& rows, const QString& first) {
    for (const QStringList& r : rows)
        if (!r.isEmpty() && r[0] == first) return r;
    return {};
}

// The links of the refrigerant's row of the list of tables: saturated SI and English, superheated
// SI and English, the stored table, P-h and T-s.
QStringList refrigerantLinks(const QString& name) {
    const QString list = readText(kPages + "/tablist.htm");
    static const QRegularExpression row(R"(<tr>(.*?)</tr>)"), href(R"re(href="([^"]*)")re");
    for (auto m = row.globalMatch(list); m.hasNext();) {
        const QString r = m.next().captured(1);
        if (!r.contains(QStringLiteral(">") + name.toHtmlEscaped() + QStringLiteral(" &middot;")) &&
            !r.contains(QStringLiteral(">") + name.toHtmlEscaped() + QStringLiteral(" ·")))
            continue;
        QStringList links;
        for (auto h = href.globalMatch(r); h.hasNext();) links << h.next().captured(1);
        return links;
    }
    return {};
}

double number(const QString& text) { return text.trimmed().toDouble(); }

} // namespace

// Each of the refrigerants has its four round-value pages, its stored table and both diagrams,
// all linked from the list of tables; the saturated pages run every 5 °C or 10 °F over the whole
// saturation table.
TEST(RefrigerantPages, EveryRefrigerantHasItsPagesInBothUnitSystems) {
    const auto all = refrigerants();
    ASSERT_EQ(all.size(), 22u);
    for (const auto& [name, row] : all) {
        SCOPED_TRACE(name.toStdString());
        const QStringList links = refrigerantLinks(name);
        ASSERT_EQ(links.size(), 7);
        for (const QString& link : links)
            EXPECT_TRUE(QFileInfo(kPages + "/" + link.section('#', 0, 0)).isFile()) << link.toStdString();
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(readText(kPages + "/" + links[k]).contains("<h1>" + name.toHtmlEscaped())) << k;
        EXPECT_TRUE(links[5].contains("#P_h_diagram_of_R")) << links[5].toStdString();
        EXPECT_TRUE(links[6].contains("#T_s_diagram_of_R")) << links[6].toStdString();

        // The first and last rows: the round values just inside the saturation table's ends.
        const int index = row[0].toInt();
        std::vector<double> tsat;
        for (const char* file : {"Sat.csv", "Sat_modern.csv"})
            for (const QStringList& r : csvRows(file))
                if (r[0].toInt() == index) tsat.push_back(r[2].toDouble());
        ASSERT_EQ(tsat.size(), 60u);
        const struct {
            QString link;
            double (*shown)(double);
            double step;
        } systems[] = {{links[0], [](double c) { return c; }, 5}, {links[1], [](double c) { return 1.8 * c + 32; }, 10}};
        for (const auto& s : systems) {
            std::vector<double> temperatures;
            for (const QStringList& r : tableRows(readText(kPages + "/" + s.link)))
                if (r.size() == 10 && !r[0].isEmpty() && (r[0][0].isDigit() || r[0][0] == '-')) temperatures.push_back(number(r[0]));
            ASSERT_GE(temperatures.size(), 5u) << s.link.toStdString();
            EXPECT_DOUBLE_EQ(temperatures.front(), std::ceil(s.shown(tsat.front()) / s.step - 1e-6) * s.step);
            EXPECT_DOUBLE_EQ(temperatures.back(), std::floor(s.shown(tsat.back()) / s.step + 1e-6) * s.step);
            for (size_t k = 1; k < temperatures.size(); ++k) EXPECT_DOUBLE_EQ(temperatures[k] - temperatures[k - 1], s.step);
        }
    }
}

// Saturated rows against interpolation by hand in data/'s tables, and against handbook values:
// R134a's IIR reference (200 kJ/kg and 1 kJ/kg·K for the liquid at 0 °C), and pressures and
// latent heats at 0 °C of the reference equations of state (within the half percent that a straight
// line between rows some 5 K apart leaves in the pressure).
TEST(RefrigerantPages, SaturatedRowsAgreeWithHandInterpolationAndHandbooks) {
    const auto all = refrigerants();
    struct Case {
        const char* name;
        double t;          // °C, a round row of the SI page
        double handbookP;  // kPa at t, 0 if not checked
        double handbookHfg;
    } cases[] = {
        {"R134a", 0, 292.8, 198.6}, {"R134a", -40, 51.25, 0}, {"R22", 35, 1355, 0},   {"R410A", 0, 800.5, 0},
        {"R32", 0, 812.9, 0},       {"R717", 0, 429.0, 1261.7}, {"R744", 0, 3485, 0},  {"R290", 0, 474.4, 0},
        {"R1234yf", 0, 315.8, 0},   {"R123", 25, 0, 0},          {"R14", -100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        const QStringList row = all.at(c.name);
        const int index = row[0].toInt();
        const double hOff = row[6].toDouble(), sOff = row[8].toDouble();
        const SatState hand = saturatedAt(index, c.t);
        const QStringList shown = rowStarting(tableRows(readText(kPages + "/" + refrigerantLinks(c.name)[0])),
                                              QString::number(c.t));
        ASSERT_EQ(shown.size(), 10);
        EXPECT_NEAR(number(shown[1]), hand.p, hand.p * 6e-4);
        EXPECT_NEAR(number(shown[2]), hand.vf, hand.vf * 6e-4);
        EXPECT_NEAR(number(shown[3]), hand.vg, hand.vg * 6e-4);
        EXPECT_NEAR(number(shown[4]), hand.hf - hOff, 0.006);
        EXPECT_NEAR(number(shown[5]), hand.hg - hand.hf, 0.011);
        EXPECT_NEAR(number(shown[6]), hand.hg - hOff, 0.006);
        EXPECT_NEAR(number(shown[7]), hand.sf - sOff, 6e-5);
        EXPECT_NEAR(number(shown[9]), hand.sg - sOff, 6e-5);
        if (c.handbookP > 0) EXPECT_NEAR(number(shown[1]), c.handbookP, c.handbookP * 5e-3);
        if (c.handbookHfg > 0) EXPECT_NEAR(number(shown[5]), c.handbookHfg, c.handbookHfg * 2e-3);
    }
    // The IIR reference state of R134a, and ASHRAE's (0 at −40 °F) on the English page.
    const QStringList si = rowStarting(tableRows(readText(kPages + "/" + refrigerantLinks("R134a")[0])), "0");
    ASSERT_EQ(si.size(), 10);
    EXPECT_NEAR(number(si[4]), 200.0, 0.05);
    EXPECT_NEAR(number(si[7]), 1.0, 0.0005);
    const QStringList en = rowStarting(tableRows(readText(kPages + "/" + refrigerantLinks("R134a")[1])), "-40");
    ASSERT_EQ(en.size(), 10);
    EXPECT_NEAR(number(en[4]), 0.0, 0.2);
    EXPECT_NEAR(number(en[7]), 0.0, 0.001);
    const SatState hand = saturatedAt(all.at("R134a")[0].toInt(), -40.0);
    EXPECT_NEAR(number(en[1]), hand.p * 0.1450377, hand.p * 0.1450377 * 1e-3);                     // psia
    EXPECT_NEAR(number(en[5]), (hand.hg - hand.hf) / 2.326, (hand.hg - hand.hf) / 2.326 * 1e-3);  // Btu/lb
}

// Superheated states well away from saturation are the plain bilinear interpolation of the grid.
TEST(RefrigerantPages, SuperheatedStatesAgreeWithBilinearInterpolationOfTheGrid) {
    const auto all = refrigerants();
    struct Case {
        const char* name;
        const char* column;  // its SupRange column
        bool si;
        double p;            // shown pressure
        double t;            // shown temperature
    } cases[] = {
        {"R134a", "R134a", true, 500, 60},  {"R744", "R744", true, 3000, 80},
        {"R717", "R717", false, 50, 200},   {"R1234ze(E)", "R1234zeE", true, 300, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.p) + " " + std::to_string(c.t));
        const QStringList row = all.at(c.name);
        const double hOff = row[c.si ? 6 : 7].toDouble(), sOff = row[c.si ? 8 : 9].toDouble();
        const double pKPa = c.si ? c.p : c.p / 0.14504, tC = c.si ? c.t : (c.t - 32) / 1.8;
        const auto hand = superheatedAt(row[0].toInt(), c.column, tC, pKPa);
        ASSERT_TRUE(hand.has_value());
        // The program's English factors: 35.38 ft³ and 2.2046 lb per m³ and kg, 0.43 Btu/lb per kJ/kg.
        const double v = c.si ? (*hand)[0] : (*hand)[0] * 35.38 / 2.2046;
        const double h = c.si ? (*hand)[1] - hOff : (*hand)[1] * 0.43 - hOff;
        const double s = c.si ? (*hand)[2] - sOff : (*hand)[2] * 0.23884 - sOff;

        // The block of the pressure: its column in the band's heading row, then the row of t.
        const auto rows = tableRows(readText(kPages + "/" + refrigerantLinks(c.name)[c.si ? 2 : 3]));
        const QString heading = QString::number(c.p) + (c.si ? " kPa (" : " psia (");
        bool found = false;
        for (size_t k = 0; k < rows.size() && !found; ++k) {
            const int block = static_cast<int>(std::find_if(rows[k].begin(), rows[k].end(),
                                                            [&](const QString& x) { return x.startsWith(heading); }) -
                                               rows[k].begin()) - 1;
            if (block + 1 >= rows[k].size()) continue;
            for (size_t r = k + 1; r < rows.size() && !rows[r].isEmpty() && !rows[r][0].startsWith("Temperature"); ++r) {
                if (rows[r][0] != QString::number(c.t)) continue;
                found = true;
                EXPECT_NEAR(number(rows[r][1 + 3 * block]), v, v * 6e-4);
                EXPECT_NEAR(number(rows[r][2 + 3 * block]), h, 0.006);
                EXPECT_NEAR(number(rows[r][3 + 3 * block]), s, 6e-5);
            }
        }
        EXPECT_TRUE(found);
    }
}

// Along every isobar of every superheated page volume, enthalpy and entropy rise with temperature
// from the saturated vapour on: a wrong cell, bracket or offset shows as a step back.  A row just
// above saturation may print the saturated value again.
TEST(RefrigerantPages, SuperheatedPropertiesRiseAlongEveryIsobar) {
    for (const auto& [name, row] : refrigerants()) {
        const QStringList links = refrigerantLinks(name);
        ASSERT_EQ(links.size(), 7) << name.toStdString();
        for (int page = 2; page <= 3; ++page) {
            const auto rows = tableRows(readText(kPages + "/" + links[page]));
            struct Previous {
                double value;
                bool saturated;
            };
            std::vector<std::optional<Previous>> last;
            int checked = 0;
            for (const QStringList& r : rows) {
                if (r.isEmpty()) continue;
                if (r[0].startsWith("Temperature")) {
                    last.assign(3 * (r.size() - 1), std::nullopt);  // three columns per block of the band
                    continue;
                }
                if (r[0].startsWith("v,") || r.size() != 1 + static_cast<int>(last.size())) continue;
                const bool saturated = r[0] == "Sat.";
                for (int c = 1; c < r.size(); ++c) {
                    if (r[c].isEmpty()) continue;
                    const double x = number(r[c]);
                    if (last[c - 1]) {
                        const std::string where = name.toStdString() + " " + links[page].toStdString() + " at " +
                                                  r[0].toStdString() + " column " + std::to_string(c);
                        if (last[c - 1]->saturated) EXPECT_GE(x, last[c - 1]->value) << where;
                        else EXPECT_GT(x, last[c - 1]->value) << where;
                        ++checked;
                    }
                    last[c - 1] = Previous{x, saturated};
                }
            }
            EXPECT_GT(checked, 100) << links[page].toStdString();
        }
    }
}
