/*
 * Shared support for the command-line calculations: parsing numbers and options, collecting
 * results into tables, writing them as aligned text, CSV or JSON, and opening the reference
 * database on demand. Every error leaves by throwing CalcError with an exit code: UsageError for
 * bad input, NoResult for a non-finite answer, and the environment code when the database cannot
 * be read. Args sorts the words once, at construction, into positionals and options checked
 * against a spec; its accessors parse values only when asked. A cell made by Num is marked numeric
 * only when its text reduces to a plain number, and that mark decides right alignment in the text
 * form and unquoted values in CSV and JSON.
 */
#include "calc/CalcCommon.h"

#include "core/DataDirectory.h"
#include "core/Database.h"
#include "core/Format.h"
#include "core/Globals.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace calc {

// Both helpers always throw; the exit code tells a usage error apart from a calculation that has
// no finite answer.
void UsageError(const std::string& message) { throw CalcError(kExitUsage, message); }
void NoResult(const std::string& message) { throw CalcError(kExitNoResult, message); }

// ---- numbers --------------------------------------------------------------------------------

double ParseNumber(std::string_view text, const std::string& what) {
    std::string_view t = text;
    // from_chars does not accept a leading '+', so one is dropped here; a '-' is left for
    // from_chars to read.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // Rejected: empty text, text that does not parse, trailing characters ('12abc' stops at 'a'),
    // and the infinities and NaN that from_chars accepts; the message quotes the text as given.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        UsageError(what + " must be a number (got '" + std::string(text) + "')");
    return value;
}

int ParseInteger(std::string_view text, const std::string& what, int lo, int hi) {
    const double v = ParseNumber(text, what);
    // Whole-ness is checked on the parsed double, so '3.0' and '3e2' pass as 3 and 300 while '2.5'
    // fails; both bounds are inclusive.
    if (v != std::floor(v) || v < lo || v > hi)
        UsageError(what + " must be a whole number " + RangeText(lo, hi, "") + " (got " + std::string(text) + ")");
    return static_cast<int>(v);
}

std::string ShortNumber(double x) {
    if (std::abs(x) >= 1e7) return core::Format(x, "0.00E+00");
    // Four significant digits, whole numbers in full.
    const int magnitude = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(x))));
    const int decimals = std::clamp(3 - magnitude, 0, 6);
    std::string s = core::Format(x, decimals ? "0." + std::string(static_cast<size_t>(decimals), '#') : std::string("0"));
    // Drops a trailing point, should the optional-digit pattern leave one.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string RangeText(double lo, double hi, const std::string& unit) {
    // The bounds go through ShortNumber, so messages show them at four digits; the unit is
    // appended only when non-empty.
    return "between " + ShortNumber(lo) + " and " + ShortNumber(hi) + (unit.empty() ? "" : " " + unit);
}

// Relative distance from a range's bound within which a value counts as the bound.
constexpr double kBoundTolerance = 1e-3;

// ---- arguments ------------------------------------------------------------------------------

Args::Args(const std::string& command, const std::vector<std::string>& words, const std::vector<OptionSpec>& spec)
    : command_(command) {
    // Words are read left to right, and an option that takes values advances i past them, so its
    // values are never read as positionals or options.
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // A word starting "--" is an option; "-5" and "-.5" are negative numbers.
        if (w.size() < 3 || w.compare(0, 2, "--") != 0) {
            // Any word shorter than three characters or not starting "--" is positional, so a bare
            // "--" stays positional too.
            positional_.push_back(w);
            continue;
        }
        std::string name = w.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so an inline value may itself contain '='.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto it = std::find_if(spec.begin(), spec.end(), [&](const OptionSpec& s) { return s.name == name; });
        // The message lists every option the spec accepts, or says there are none.
        if (it == spec.end()) {
            std::string accepted;
            for (const OptionSpec& s : spec) accepted += (accepted.empty() ? "--" : ", --") + s.name;
            UsageError("unknown option --" + name + " (" + command + " accepts " +
                       (accepted.empty() ? std::string("no options") : accepted) + ")");
        }
        // Repeating an option is an error, not an override.
        if (options_.count(name)) UsageError("--" + name + " is given more than once");
        std::vector<std::string> values;
        if (inlineValue) {
            // The '=' form serves only options that take exactly one value; options taking none or
            // several are rejected.
            if (it->values != 1) UsageError("--" + name + " takes " + std::to_string(it->values) + " values, not --" + name + "=");
            values.push_back(*inlineValue);
        } else {
            for (int k = 0; k < it->values; ++k) {
                // Running out of words before every value is read is an error; the following words
                // are taken as they stand.
                if (i + 1 >= words.size())
                    UsageError("--" + name + " needs " + (it->values == 1 ? std::string("a value") : std::to_string(it->values) + " values"));
                values.push_back(words[++i]);
            }
        }
        options_[name] = std::move(values);
    }
}

const std::vector<std::string>& Args::Values(const std::string& name) const {
    // An absent option yields a reference to this function-local empty vector, which stays valid
    // after return.
    static const std::vector<std::string> none;
    const auto it = options_.find(name);
    return it == options_.end() ? none : it->second;
}

std::optional<double> Args::Number(const std::string& name) const {
    // An absent option gives nullopt; only the first value is parsed, and the message names the
    // option with its dashes.
    if (!Has(name)) return std::nullopt;
    return ParseNumber(Values(name).at(0), "--" + name);
}

std::optional<double> Args::NumberIn(const std::string& name, double lo, double hi, const std::string& unit) const {
    const auto v = Number(name);
    // Absent, or inside the inclusive range: returned unchanged.
    if (!v || (*v >= lo && *v <= hi)) return v;
    // A bound as the messages and help show it (four digits) is the bound itself.
    const double bound = *v < lo ? lo : hi;
    // Tolerance is relative, with a floor of 1e-3: for 0..100, 100.05 is within 0.1 of 100 and
    // becomes 100; for a bound of 0, -0.0005 becomes 0.
    if (std::abs(*v - bound) <= kBoundTolerance * std::max(std::abs(bound), 1.0)) return bound;
    // UsageError throws, so the function never falls off its end.
    UsageError("--" + name + " must be " + RangeText(lo, hi, unit) + " (got " + Values(name).at(0) + ")");
}

void Args::ExpectPositional(size_t min, size_t max, const std::string& what) const {
    if (positional_.size() < min) UsageError(command_ + " needs " + what);
    // The first surplus word, at index max, is named in the message.
    if (positional_.size() > max) UsageError("unexpected argument '" + positional_.at(max) + "' (" + command_ + " takes " + what + ")");
}

// ---- tables -----------------------------------------------------------------------------------

namespace {

// The number a shown text stands for, in a form CSV and JSON read: digit grouping and a leading
// currency sign dropped, a bare decimal point given its zero; empty when the text is no number.
std::string PlainNumber(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ',') s += c;
    // '$12' and '-$12' lose the dollar sign and keep the minus.
    if (!s.empty() && s.front() == '$') s.erase(0, 1);
    else if (s.size() > 1 && s[0] == '-' && s[1] == '$') s.erase(1, 1);
    // '.5' becomes '0.5' and '-.5' becomes '-0.5'.
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    // A trailing point goes as well: '12.' becomes '12'.
    if (!s.empty() && s.back() == '.') s.pop_back();
    double v = 0;
    // Fixed format reads no exponent, and with the full-length check '1e3' or '12 kPa' returns
    // empty.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return {};
    return s;
}

// Columns of the table form are measured in characters, not bytes (°, ², ³ are one each).
size_t Width(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Pad(const std::string& s, size_t width, bool right) {
    // Text as wide as the column or wider gets no fill and is never cut.
    const std::string fill(width > Width(s) ? width - Width(s) : 0, ' ');
    return right ? fill + s : s + fill;
}

std::string CsvField(const std::string& s) {
    // Quoting happens only for a comma, double quote or newline, inner quotes doubled: a"b is
    // written "a""b".
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string JsonString(const std::string& s) {
    std::string q = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': q += "\\\""; break;
        case '\\': q += "\\\\"; break;
        case '\n': q += "\\n"; break;
        case '\t': q += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                q += buf;
            } else {
                q += static_cast<char>(c);
            }
        }
    }
    return q + "\"";
}

std::string ColumnHeading(const Table& t, size_t c) {
    // at(c) requires a unit for every column; AddColumn keeps the two lists the same length.
    const std::string& unit = t.units.at(c);
    return unit.empty() ? t.columns[c] : t.columns[c] + " (" + unit + ")";
}

void WriteTable(std::FILE* out, const Table& t) {
    const size_t n = t.columns.size();
    std::vector<size_t> width(n, 0);
    // Each width covers the heading, the unit and every row's text, measured in characters.
    for (size_t c = 0; c < n; ++c) width[c] = std::max(Width(t.columns[c]), Width(t.units[c]));
    for (const auto& row : t.rows)
        for (size_t c = 0; c < n; ++c) width[c] = std::max(width[c], Width(row[c].text));
    std::vector<bool> right(n, false);
    // A column is right-aligned when any row holds a numeric cell in it.
    for (size_t c = 0; c < n; ++c)
        right[c] = std::any_of(t.rows.begin(), t.rows.end(), [&](const auto& row) { return row[c].number; });
    auto line = [&](auto cellText, bool heading) {
        std::string s;
        for (size_t c = 0; c < n; ++c) {
            if (c) s += "  ";
            // Headings and units take their column's alignment, so they sit over the numbers.
            s += Pad(cellText(c), width[c], right[c] && !heading ? true : right[c]);
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        std::fprintf(out, "%s\n", s.c_str());
    };
    if (!t.title.empty()) std::fprintf(out, "%s\n", t.title.c_str());
    line([&](size_t c) { return t.columns[c]; }, true);
    // The units line appears only when at least one column has a unit.
    if (std::any_of(t.units.begin(), t.units.end(), [](const std::string& u) { return !u.empty(); }))
        line([&](size_t c) { return t.units[c]; }, true);
    for (const auto& row : t.rows) line([&](size_t c) { return row[c].text; }, false);
}

void WriteCsv(std::FILE* out, const Table& t) {
    std::string s;
    // CSV has one heading row, each unit folded into its heading in parentheses.
    for (size_t c = 0; c < t.columns.size(); ++c) s += (c ? "," : "") + CsvField(ColumnHeading(t, c));
    std::fprintf(out, "%s\n", s.c_str());
    for (const auto& row : t.rows) {
        s.clear();
        for (size_t c = 0; c < row.size(); ++c) {
            // Numeric cells are written plain ('$1,200' as 1200), falling back to the shown text
            // when it does not reduce.
            const std::string plain = row[c].number ? PlainNumber(row[c].text) : std::string();
            s += (c ? "," : "") + CsvField(plain.empty() ? row[c].text : plain);
        }
        std::fprintf(out, "%s\n", s.c_str());
    }
}

void WriteJson(std::FILE* out, const Table& t) {
    // Each table is one object of the "tables" array that Output::Write opens and closes.
    std::fprintf(out, "    {\"title\": %s,\n     \"columns\": [", JsonString(t.title).c_str());
    for (size_t c = 0; c < t.columns.size(); ++c)
        std::fprintf(out, "%s{\"name\": %s, \"unit\": %s}", c ? ", " : "", JsonString(t.columns[c]).c_str(),
                     JsonString(t.units[c]).c_str());
    std::fprintf(out, "],\n     \"rows\": [");
    for (size_t r = 0; r < t.rows.size(); ++r) {
        std::fprintf(out, "%s\n       [", r ? "," : "");
        for (size_t c = 0; c < t.rows[r].size(); ++c) {
            const Cell& cell = t.rows[r][c];
            const std::string plain = cell.number ? PlainNumber(cell.text) : std::string();
            // Plain numbers go unquoted; everything else becomes a JSON string.
            std::fprintf(out, "%s%s", c ? ", " : "", plain.empty() ? JsonString(cell.text).c_str() : plain.c_str());
        }
        std::fprintf(out, "]");
    }
    std::fprintf(out, "]}");
}

} // namespace

Cell Num(std::string text) {
    // The formatter's text for a NaN or an infinity never reaches the output as an answer.
    std::string lower;
    // Lower-cased first, so 'NaN', '-Inf' and 'INF' are all caught.
    for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
        NoResult("a result of this calculation is not a finite number");
    Cell c{std::move(text), true};
    // The numeric mark stands only when PlainNumber can reduce the text.
    c.number = !PlainNumber(c.text).empty();
    return c;
}
Cell Text(std::string text) { return Cell{std::move(text), false}; }

void Table::AddColumn(std::string name, std::string unit) {
    // Unit labels come with the leading blank they carry for appending to numbers.
    const size_t first = unit.find_first_not_of(' ');
    columns.push_back(std::move(name));
    units.push_back(first == std::string::npos ? std::string() : unit.substr(first));
}

void Table::AddRow(std::vector<Cell> row) {
    // Short rows are padded with default cells and long ones cut, so writers can index every
    // column.
    row.resize(columns.size());
    rows.push_back(std::move(row));
}

void Output::Write(std::FILE* out, OutputForm form, const std::string& command, bool si) const {
    switch (form) {
    case OutputForm::Table:
        // Tables are separated by a blank line in the text and CSV forms.
        for (size_t i = 0; i < tables_.size(); ++i) {
            if (i) std::fprintf(out, "\n");
            WriteTable(out, tables_[i]);
        }
        break;
    case OutputForm::Csv:
        for (size_t i = 0; i < tables_.size(); ++i) {
            if (i) std::fprintf(out, "\n");
            WriteCsv(out, tables_[i]);
        }
        break;
    case OutputForm::Json:
        // The JSON form wraps every table in one object naming the command and the unit system.
        std::fprintf(out, "{\"command\": %s,\n \"units\": \"%s\",\n \"tables\": [\n", JsonString(command).c_str(),
                     si ? "SI" : "English");
        for (size_t i = 0; i < tables_.size(); ++i) {
            if (i) std::fprintf(out, ",\n");
            WriteJson(out, tables_[i]);
        }
        std::fprintf(out, "\n ]}\n");
        break;
    }
}

// ---- context ----------------------------------------------------------------------------------

Context::~Context() {
    // The global is cleared only while it still points at this context's database.
    if (gDatabase == db_.get()) gDatabase = nullptr;
}

const core::Database& Context::Database() {
    // The database is opened on first use and reused afterwards; when opening throws, db_ stays
    // empty, so a later call tries again.
    if (!db_) {
        const std::string path = dataDirectory_ + "/orvane.db";
        try {
            db_ = std::make_unique<core::Database>(path);
        } catch (const core::DatabaseError& e) {
            // The database error becomes a CalcError with the environment exit code and the path.
            throw CalcError(kExitEnvironment, "the reference database " + path + " cannot be read: " + e.what());
        }
        // Published through gDatabase for code that reads the database from there.
        gDatabase = db_.get();
    }
    return *db_;
}

} // namespace calc
