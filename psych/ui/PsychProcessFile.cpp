/*
 * Converts a psychrometric-process Case to and from a versioned JSON document, and reads and
 * writes that document as a file. Saving builds the text with CaseToJson and runs it through the
 * same parse that opening uses before any file is touched. Opening reads the whole file and passes
 * it to CaseFromJson. Inside parse, small readers (member, real, whole, text, list, object) each
 * check one value and throw a Fault carrying a dotted path such as "states[2].values[1]". The
 * public functions turn a Fault into a ProcessFileError worded as a full sentence. State indices
 * are 0-based in a Case and 1-based in the file.
 */
#include "psych/ui/PsychProcessFile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace psychprocess {
namespace {

// Opening requires this exact text in "format"; any other text, or none, is refused.
constexpr const char* kFormatName = "Orvane psychrometric processes";
constexpr int kMaxEntries = 10000;   // states or processes: far beyond any case, short of any harm

// The decimal whose shortest form reads back to f, as the JSON writer will print it.
double Decimal(float f) {
    // to_chars without a precision gives the shortest text that reads back as the same float, e.g.
    // 0.1f gives "0.1". Its double 0.1 rounds back to 0.1f, so 0.1 is returned and written instead
    // of the long expansion of the float's exact value. The fallback keeps the float's exact value
    // if the round trip ever misses.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    const double d = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

QString K(const char* key) { return QString::fromLatin1(key); }

// Thrown only inside this file; CaseFromJson and SaveCaseFile catch it and wrap its text.
struct Fault {
    std::string text;
};
// The two parts form one clause, e.g. "states[3].name" and "is missing" give "states[3].name is
// missing".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Fault{where + " " + what}; }

// Only an absent key fails here; a present null or wrong type is left to the caller's typed
// reader.
QJsonValue member(const QJsonObject& o, const char* key, const std::string& where) {
    const QJsonValue v = o.value(K(key));
    if (v.isUndefined()) fail(where + "." + key, "is missing");
    return v;
}

// Only JSON numbers pass, and a value beyond float's range such as 1e39 fails here instead of
// turning into infinity on the cast.
float real(const QJsonValue& v, const std::string& name) {
    if (!v.isDouble()) fail(name, "is not a number");
    const double x = v.toDouble();
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) fail(name, "is not a finite number");
    return static_cast<float>(x);
}

// The range is inclusive: with lo 1, the value 3 passes, while 2.5 or 0 fail.
int whole(const QJsonValue& v, const std::string& name, int lo, int hi) {
    if (!v.isDouble()) fail(name, "is not a number");
    const double x = v.toDouble();
    if (x != std::trunc(x) || x < lo || x > hi)
        fail(name, "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(x);
}

std::string text(const QJsonValue& v, const std::string& name) {
    if (!v.isString()) fail(name, "is not a text");
    return v.toString().toStdString();
}

// A size of -1 accepts any length; otherwise the count must match exactly, as the two-entry
// "values" lists need. The entry cap applies either way.
QJsonArray list(const QJsonValue& v, const std::string& name, int size) {
    if (!v.isArray()) fail(name, "is not a list");
    const QJsonArray a = v.toArray();
    if (size >= 0 && a.size() != size) fail(name, "does not hold " + std::to_string(size) + " entries");
    if (a.size() > kMaxEntries) fail(name, "holds too many entries");
    return a;
}

QJsonObject object(const QJsonValue& v, const std::string& name) {
    if (!v.isObject()) fail(name, "is not an object");
    return v.toObject();
}

Case parse(const std::string& content) {
    // Whitespace-only content gets its own message instead of a parser error at character 0.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) fail("the file", "is empty");
    QJsonParseError err{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(content.data(), static_cast<qsizetype>(content.size())), &err);
    if (err.error != QJsonParseError::NoError)
        fail("the file", "is not valid JSON (" + err.errorString().toStdString() + " at character " +
                             std::to_string(err.offset) + "; it may be truncated)");
    if (!doc.isObject()) fail("the file", "does not hold a case");
    const QJsonObject root = doc.object();
    // A missing or non-string "format" reads as empty text and fails this test.
    if (root.value("format").toString() != QLatin1String(kFormatName))
        fail("the file", "is not an Orvane psychrometric process file");
    const QJsonValue ver = root.value("version");
    // Accepts 1, 2, and so on; rejects 0, negatives, fractions and non-numbers.
    if (!ver.isDouble() || ver.toDouble() != std::trunc(ver.toDouble()) || ver.toDouble() < 1)
        fail("the format version", "is missing or not a positive whole number");
    if (ver.toDouble() > kProcessFileVersion)
        fail("the file", "was written in format version " + std::to_string(static_cast<long long>(ver.toDouble())) +
                             " by a newer Orvane; this one reads version " + std::to_string(kProcessFileVersion));

    Case c;
    c.altitude = real(member(root, "altitude", "case"), "altitude");
    const QJsonArray states = list(member(root, "states", "case"), "states", -1);
    // The state count n sets the range of every reference below, so states are read before the air
    // flow and the processes.
    const int n = static_cast<int>(states.size());
    for (int i = 0; i < n; ++i) {
        const std::string where = "states[" + std::to_string(i + 1) + "]";
        const QJsonObject o = object(states[i], where);
        StateDef s;
        s.name = text(member(o, "name", where), where + ".name");
        const std::string defined = text(member(o, "defined", where), where + ".defined");
        if (defined == "process") {
            s.fromProcess = true;
        } else if (defined == "pair") {
            const QJsonArray keys = list(member(o, "properties", where), where + ".properties", 2);
            const QJsonArray values = list(member(o, "values", where), where + ".values", 2);
            // PropertyOfKey fills s.a and s.b from the two keys; if either key is unknown, the
            // state fails.
            if (!PropertyOfKey(text(keys[0], where + ".properties[1]"), s.a) ||
                !PropertyOfKey(text(keys[1], where + ".properties[2]"), s.b))
                fail(where + ".properties", "names an unknown property");
            s.va = real(values[0], where + ".values[1]");
            s.vb = real(values[1], where + ".values[2]");
        } else {
            fail(where + ".defined", "is neither \"pair\" nor \"process\"");
        }
        c.states.push_back(s);
    }
    const QJsonObject flow = object(member(root, "airFlow", "case"), "airFlow");
    c.airFlow = real(member(flow, "volume", "airFlow"), "airFlow.volume");
    // With states, the file must name 1 to n. With none, only 0 is accepted; it gives -1, which
    // the next line replaces by 0, so the stored index is never negative.
    c.airFlowState = whole(member(flow, "state", "airFlow"), "airFlow.state", n > 0 ? 1 : 0, n) - 1;
    if (n == 0) c.airFlowState = 0;

    const QJsonArray processes = list(member(root, "processes", "case"), "processes", -1);
    for (int k = 0; k < processes.size(); ++k) {
        const std::string where = "processes[" + std::to_string(k + 1) + "]";
        const QJsonObject o = object(processes[k], where);
        ProcessDef p;
        if (!ProcessOfKey(text(member(o, "kind", where), where + ".kind"), p.kind)) fail(where + ".kind", "is unknown");
        // The inlet must name a state. Second and outlet also accept 0, which becomes -1, meaning
        // no such state.
        p.in = whole(member(o, "inlet", where), where + ".inlet", 1, n) - 1;
        p.second = whole(member(o, "second", where), where + ".second", 0, n) - 1;
        p.out = whole(member(o, "outlet", where), where + ".outlet", 0, n) - 1;
        p.mode = whole(member(o, "mode", where), where + ".mode", 0, 1);
        const QJsonArray values = list(member(o, "values", where), where + ".values", 2);
        p.a = real(values[0], where + ".values[1]");
        p.b = real(values[1], where + ".values[2]");
        c.processes.push_back(p);
    }
    // CheckCase returns an empty string for a consistent case, otherwise a description that is
    // appended to the message.
    if (const std::string fault = CheckCase(c); !fault.empty()) fail("the case", "is inconsistent: " + fault);
    // Every entered state must exist, as the screen admits only states that do.
    for (int i = 0; i < n; ++i) {
        const StateDef& s = c.states[i];
        // Only entered pairs are solved here; states defined by a process are skipped.
        if (s.fromProcess) continue;
        // Solved at the file's altitude. A failure reports the state's 1-based number and
        // SolveState's own error text.
        const StateResult r = SolveState(s.a, s.va, s.b, s.vb, c.altitude);
        if (!r.ok) fail("state " + std::to_string(i + 1), "does not exist (" + r.error + ")");
    }
    return c;
}

} // namespace

// Mirrors parse: indices get +1, so -1 is written as 0, and reals go through Decimal. The air-flow
// state is 0 for an empty list, the only value parse then accepts. Process-defined states carry
// just a name and "defined".
std::string CaseToJson(const Case& c) {
    QJsonObject root;
    root.insert("format", K(kFormatName));
    root.insert("version", kProcessFileVersion);
    root.insert("altitude", Decimal(c.altitude));
    QJsonObject flow;
    flow.insert("volume", Decimal(c.airFlow));
    flow.insert("state", c.states.empty() ? 0 : c.airFlowState + 1);
    root.insert("airFlow", flow);
    QJsonArray states;
    for (const StateDef& s : c.states) {
        QJsonObject o;
        o.insert("name", QString::fromStdString(s.name));
        o.insert("defined", s.fromProcess ? QStringLiteral("process") : QStringLiteral("pair"));
        if (!s.fromProcess) {
            o.insert("properties", QJsonArray{K(PropertyKey(s.a)), K(PropertyKey(s.b))});
            o.insert("values", QJsonArray{Decimal(s.va), Decimal(s.vb)});
        }
        states.append(o);
    }
    root.insert("states", states);
    QJsonArray processes;
    for (const ProcessDef& p : c.processes) {
        QJsonObject o;
        o.insert("kind", K(ProcessKey(p.kind)));
        o.insert("inlet", p.in + 1);
        o.insert("second", p.second + 1);
        o.insert("outlet", p.out + 1);
        o.insert("mode", p.mode);
        o.insert("values", QJsonArray{Decimal(p.a), Decimal(p.b)});
        processes.append(o);
    }
    root.insert("processes", processes);
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// Only a Fault is translated. Because parse returns a Case only after every check passes, the
// caller's case stays unchanged on failure.
Case CaseFromJson(const std::string& content) {
    try {
        return parse(content);
    } catch (const Fault& f) {
        throw ProcessFileError("This case file cannot be opened: " + f.text + ". The case on the screen is unchanged.");
    }
}

void SaveCaseFile(const std::string& path, const Case& c) {
    const std::string content = CaseToJson(c);
    // A case that a file could not bring back is refused here, so every saved file opens again.
    try {
        // The check runs before the file is opened with trunc, so a refused case leaves any
        // existing file as it was.
        parse(content);
    } catch (const Fault& f) {
        throw ProcessFileError("This case cannot be saved: " + f.text + ".");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ProcessFileError("The case file " + path + " cannot be written.");
    out << content;
    // Closing flushes the stream, and a failed flush shows in the state tested next.
    out.close();
    if (!out) throw ProcessFileError("The case file " + path + " could not be written completely.");
}

Case OpenCaseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProcessFileError("The case file " + path + " cannot be read.");
    std::ostringstream content;
    // The whole file is read in one pass; bad() catches a read error, and any fault in the content
    // itself is reported by CaseFromJson.
    content << in.rdbuf();
    if (in.bad()) throw ProcessFileError("The case file " + path + " cannot be read.");
    return CaseFromJson(content.str());
}

} // namespace psychprocess
