#include "loads/BuildingFile.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Val.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

namespace loads {
namespace {

constexpr const char* kFormatName = "Orvane building";
constexpr int kSites = 60;
constexpr int kHPBins = 15;
constexpr double kHuge = std::numeric_limits<double>::max();

// One input of the building: its key in the group, whether it is a whole-number code, the range
// the building screen offers, a step the value must be a multiple of (0 for none) and how it is
// read from and written to the building.
struct Field {
    const char* key;
    bool whole;
    double lo, hi;
    int step;
    std::function<double(const clsBuilding&)> get;
    std::function<void(clsBuilding&, double)> set;
};

struct Group {
    const char* key;
    std::vector<Field> fields;
};

int16_t I(double v) { return static_cast<int16_t>(v); }

int roofTypes() { return gRoofTypes ? gRoofTypes->Num_Of_Roof_Types() : 0; }
int wallTypes() { return gWallTypes ? gWallTypes->Num_Of_Wall_Types() : 0; }

// Fields are listed in the order they are stored: a construction type before its U-value (storing
// a type brings the catalogue U-value, which the saved U-value then replaces) and the suspended
// ceiling before the roof U-value for the same reason.
std::vector<Group> scalarGroups() {
    auto roof = [](int i) {
        return [i](const clsBuilding& b) { return b.GetRoofData(static_cast<int16_t>(i)).AsDouble(); };
    };
    auto setRoof = [](int i) {
        return [i](clsBuilding& b, double v) {
            if (i <= 2) b.SetRoofData(static_cast<int16_t>(i), static_cast<float>(v));   // area, U
            else b.SetRoofData(static_cast<int16_t>(i), I(v));
        };
    };
    auto circ = [](int i) {
        return [i](const clsBuilding& b) { return b.GetCirculationData(static_cast<int16_t>(i)).AsDouble(); };
    };
    auto setCircReal = [](int i) {
        return [i](clsBuilding& b, double v) { b.SetCirculationData(static_cast<int16_t>(i), static_cast<float>(v)); };
    };
    auto setCircCode = [](int i) {
        return [i](clsBuilding& b, double v) { b.SetCirculationData(static_cast<int16_t>(i), I(v)); };
    };
    auto load = [](int i) {
        return [i](const clsBuilding& b) { return b.GetLoadData(static_cast<int16_t>(i)).AsDouble(); };
    };
    auto setLoadReal = [](int i) {
        return [i](clsBuilding& b, double v) { b.SetLoadData(static_cast<int16_t>(i), static_cast<float>(v)); };
    };
    auto setLoadCode = [](int i) {
        return [i](clsBuilding& b, double v) { b.SetLoadData(static_cast<int16_t>(i), I(v)); };
    };
    auto loc = [](int i) { return [i](const clsBuilding& b) { return double(b.GetLocationData(static_cast<int16_t>(i))); }; };
    auto setLoc = [](int i) { return [i](clsBuilding& b, double v) { b.SetLocationData(static_cast<int16_t>(i), I(v)); }; };

    return {
        {"location",
         {{"site", true, 1, kSites, 0, loc(1), setLoc(1)},
          {"designMonth", true, 1, 12, 0, loc(2), setLoc(2)},
          {"indoorTemp", true, -100, 200, 0, loc(3), setLoc(3)}}},
        {"roof",
         {{"area", false, 0, kHuge, 0, roof(1), setRoof(1)},
          {"color", true, 1, 3, 0, roof(3), setRoof(3)},
          {"type", true, 1, double(roofTypes()), 0, roof(4), setRoof(4)},
          {"suspendedCeiling", true, 0, 1, 0, roof(5), setRoof(5)},
          {"u", false, 0, kHuge, 0, roof(2), setRoof(2)}}},
        {"floor",
         {{"type", true, 1, 6, 0, [](const clsBuilding& b) { return b.GetFloorData(1).AsDouble(); },
           [](clsBuilding& b, double v) { b.SetFloorData(1, I(v)); }},
          {"carpet", true, 0, 1, 0, [](const clsBuilding& b) { return b.GetFloorData(2).AsDouble(); },
           [](clsBuilding& b, double v) { b.SetFloorData(2, I(v)); }}}},
        {"circulation",
         {{"rate", true, 1, 4, 0, circ(1), setCircCode(1)},
          {"infiltrationMethod", true, 1, 2, 0, circ(2), setCircCode(2)},
          {"volume", false, 0, kHuge, 0, circ(3), setCircReal(3)},
          {"airChanges", false, 0, kHuge, 0, circ(4), setCircReal(4)},
          {"leakageArea", false, 0, kHuge, 0, circ(5), setCircReal(5)},
          {"shieldingClass", true, 1, 5, 0, circ(6), setCircCode(6)},
          {"windSpeed", false, 0, kHuge, 0, circ(7), setCircReal(7)}}},
        {"loads",
         {{"lightsOn", true, 1, 24, 0, load(1), setLoadCode(1)},
          {"lightsHours", true, 8, 16, 2, load(2), setLoadCode(2)},
          {"lightsPower", false, 0, kHuge, 0, load(3), setLoadReal(3)},
          {"fixture", true, 1, 3, 0, load(4), setLoadCode(4)},
          {"occupantsIn", true, 1, 24, 0, load(5), setLoadCode(5)},
          {"occupantsHours", true, 2, 18, 2, load(6), setLoadCode(6)},
          {"occupants", true, 0, 32767, 0, load(7), setLoadCode(7)},
          {"activity", true, 1, 10, 0, load(8), setLoadCode(8)},
          {"equipmentOn", true, 1, 24, 0, load(9), setLoadCode(9)},
          {"equipmentHours", true, 2, 18, 2, load(10), setLoadCode(10)},
          {"equipmentPower", false, 0, kHuge, 0, load(11), setLoadReal(11)}}},
    };
}

// The fields of one wall (w = 1..4), construction type before its U-value.
std::vector<Field> wallFields(int w) {
    const auto wall = static_cast<int16_t>(w);
    auto get = [wall](int i) {
        return [wall, i](const clsBuilding& b) { return b.GetWallData(wall, static_cast<int16_t>(i)).AsDouble(); };
    };
    auto setReal = [wall](int i) {
        return [wall, i](clsBuilding& b, double v) { b.SetWallData(wall, static_cast<int16_t>(i), static_cast<float>(v)); };
    };
    auto setCode = [wall](int i) {
        return [wall, i](clsBuilding& b, double v) { b.SetWallData(wall, static_cast<int16_t>(i), I(v)); };
    };
    return {{"orientation", true, 1, 8, 0, get(1), setCode(1)},
            {"area", false, 0, kHuge, 0, get(2), setReal(2)},
            {"construction", true, 1, double(wallTypes()), 0, get(4), setCode(4)},
            {"u", false, 0, kHuge, 0, get(3), setReal(3)},
            {"color", true, 1, 3, 0, get(5), setCode(5)},
            {"glassArea", false, 0, kHuge, 0, get(6), setReal(6)},
            {"glassU", false, 0, kHuge, 0, get(7), setReal(7)},
            {"shadingCoeff", false, 0, 1, 0, get(8), setReal(8)}};
}

// The shortest decimal that reads back (as a double, then rounded to 32 bits) to the same value.
std::string realText(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    if (static_cast<float>(core::ReadDecimal(s)) != f) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f));
        s.assign(buf, r.ptr);
    }
    return s;
}

std::string valueText(const Field& f, double v) {
    if (f.whole) return std::to_string(static_cast<long>(v));
    return realText(static_cast<float>(v));
}

std::string quoted(const char* s) { return std::string("\"") + s + "\""; }

std::string objectText(const std::vector<Field>& fields, const clsBuilding& b, const std::string& indent) {
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? ",\n" : "\n") + indent + "  " + quoted(fields[i].key) + ": " + valueText(fields[i], fields[i].get(b));
    }
    return out + "\n" + indent + "}";
}

// The fault found, without the sentence's opening (opening and saving word it differently).
struct Fault {
    std::string text;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Fault{where + " " + what}; }

// Checks one value's type and range; `name` names it for the message.
double readValue(const QJsonValue& v, const Field& f, const std::string& name) {
    if (v.isUndefined()) fail(name, "is missing");
    if (!v.isDouble()) fail(name, "is not a number");
    const double x = v.toDouble();
    if (!std::isfinite(x)) fail(name, "is not a finite number");
    if (f.whole && x != std::trunc(x)) fail(name, "is not a whole number");
    if (!f.whole && (std::fabs(x) > std::numeric_limits<float>::max())) fail(name, "is too large");
    if (x < f.lo || x > f.hi || (f.step && std::fmod(x, f.step) != 0)) {
        fail(name, "(" + core::ShortText(x, 6) + ") is outside the range the building screen accepts");
    }
    return x;
}

double readField(const QJsonObject& obj, const Field& f, const std::string& where) {
    return readValue(obj.value(QString::fromLatin1(f.key)), f, where + "." + f.key);
}

QJsonObject objectAt(const QJsonObject& parent, const char* key) {
    const QJsonValue v = parent.value(QString::fromLatin1(key));
    if (v.isUndefined()) fail(key, "is missing");
    if (!v.isObject()) fail(key, "is not an object");
    return v.toObject();
}

QJsonArray arrayAt(const QJsonObject& parent, const char* key, int size, const std::string& where) {
    const QJsonValue v = parent.value(QString::fromLatin1(key));
    const std::string name = where.empty() ? key : where + "." + key;
    if (v.isUndefined()) fail(name, "is missing");
    if (!v.isArray()) fail(name, "is not a list");
    const QJsonArray a = v.toArray();
    if (a.size() != size) fail(name, "does not hold " + std::to_string(size) + " entries");
    return a;
}

// A checked value waiting to be stored.
struct Pending {
    std::function<void(clsBuilding&, double)> set;
    double value;
};

} // namespace

std::string BuildingToJson(const clsBuilding& b) {
    std::string out = "{\n  \"format\": " + quoted(kFormatName) + ",\n  \"version\": " +
                      std::to_string(kBuildingFileVersion);
    for (const Group& g : scalarGroups()) out += ",\n  " + quoted(g.key) + ": " + objectText(g.fields, b, "  ");
    out += ",\n  \"walls\": [";
    for (int w = 1; w <= 4; ++w) out += (w > 1 ? ", " : "") + objectText(wallFields(w), b, "    ");
    out += "],\n  \"heatPump\": {\n    \"capacity\": [";
    for (int k = 1; k <= kHPBins; ++k) out += (k > 1 ? ", " : "") + realText(b.GetHPData(1, static_cast<int16_t>(k)));
    out += "],\n    \"power\": [";
    for (int k = 1; k <= kHPBins; ++k) out += (k > 1 ? ", " : "") + realText(b.GetHPData(2, static_cast<int16_t>(k)));
    out += "]\n  }\n}\n";
    return out;
}

namespace {

void checkAndStore(const std::string& text, clsBuilding& b) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) fail("the file", "is empty");
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &err);
    if (err.error != QJsonParseError::NoError)
        fail("the file", "is not valid JSON (" + err.errorString().toStdString() + " at character " +
                             std::to_string(err.offset) + "; it may be truncated)");
    if (!doc.isObject()) fail("the file", "does not hold a building");
    const QJsonObject root = doc.object();
    if (root.value("format").toString() != QLatin1String(kFormatName)) fail("the file", "is not an Orvane building file");
    const QJsonValue ver = root.value("version");
    if (!ver.isDouble() || ver.toDouble() != std::trunc(ver.toDouble()) || ver.toDouble() < 1)
        fail("the format version", "is missing or not a positive whole number");
    if (ver.toDouble() > kBuildingFileVersion)
        fail("the file", "was written in format version " + std::to_string(static_cast<long long>(ver.toDouble())) +
                             " by a newer Orvane; this one reads version " + std::to_string(kBuildingFileVersion));

    // Check everything first ...
    std::vector<Pending> pending;
    for (const Group& g : scalarGroups()) {
        const QJsonObject obj = objectAt(root, g.key);
        for (const Field& f : g.fields) pending.push_back({f.set, readField(obj, f, g.key)});
    }
    const QJsonArray walls = arrayAt(root, "walls", 4, "");
    for (int w = 1; w <= 4; ++w) {
        const std::string where = "walls[" + std::to_string(w) + "]";
        if (!walls[w - 1].isObject()) fail(where, "is not an object");
        const QJsonObject obj = walls[w - 1].toObject();
        for (const Field& f : wallFields(w)) pending.push_back({f.set, readField(obj, f, where)});
    }
    const QJsonObject hp = objectAt(root, "heatPump");
    const char* hpKeys[2] = {"capacity", "power"};
    for (int kind = 1; kind <= 2; ++kind) {
        const QJsonArray a = arrayAt(hp, hpKeys[kind - 1], kHPBins, "heatPump");
        for (int k = 1; k <= kHPBins; ++k) {
            const std::string key = std::string(hpKeys[kind - 1]) + "[" + std::to_string(k) + "]";
            const Field f{"", false, 0, kHuge, 0, nullptr, nullptr};
            const double v = readValue(a[k - 1], f, "heatPump." + key);
            const auto bin = static_cast<int16_t>(k);
            const auto kd = static_cast<int16_t>(kind);
            pending.push_back({[kd, bin](clsBuilding& bb, double x) { bb.SetHPData(kd, bin, static_cast<float>(x)); }, v});
        }
    }

    // ... then store it all.  Nothing below can fail: every code is within its catalogue.
    for (const Pending& p : pending) p.set(b, p.value);
}

} // namespace

void BuildingFromJson(const std::string& text, clsBuilding& b) {
    try {
        checkAndStore(text, b);
    } catch (const Fault& f) {
        throw BuildingFileError("This building file cannot be opened: " + f.text + ". The building is unchanged.");
    }
}

void SaveBuildingFile(const std::string& path, const clsBuilding& b) {
    const std::string text = BuildingToJson(b);
    // A building the screen let through but a file could not bring back is refused here, so every
    // saved file opens again.
    try {
        clsBuilding scratch = b;
        checkAndStore(text, scratch);
    } catch (const Fault& f) {
        throw BuildingFileError("This building cannot be saved: " + f.text + ".");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw BuildingFileError("The building file " + path + " cannot be written.");
    out << text;
    out.close();
    if (!out) throw BuildingFileError("The building file " + path + " could not be written completely.");
}

void OpenBuildingFile(const std::string& path, clsBuilding& b) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildingFileError("The building file " + path + " cannot be read.");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw BuildingFileError("The building file " + path + " cannot be read.");
    BuildingFromJson(text.str(), b);
}

} // namespace loads
