#include "loads/BuildingFile.h"

#include "core/Globals.h"
#include "loads/BuildingRanges.h"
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
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loads {
namespace {

constexpr const char* kFormatName = "Orvane building";
constexpr int kHPBins = 15;

// One input of the building: its key in the group, its range (the building screen's, from the
// one table of ranges) and how it is read from and written to the building.
struct Field {
    const char* key;
    const BuildingRange* range;
    std::function<double(const clsBuilding&)> get;
    std::function<void(clsBuilding&, double)> set;
    bool whole() const { return range->whole; }
};

Field F(const char* group, const char* key, std::function<double(const clsBuilding&)> get,
        std::function<void(clsBuilding&, double)> set) {
    return {key, &BuildingRangeOf(group, key), std::move(get), std::move(set)};
}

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
         {F("location", "site", loc(1), setLoc(1)),
          F("location", "designMonth", loc(2), setLoc(2)),
          F("location", "indoorTemp", loc(3), setLoc(3))}},
        {"roof",
         {F("roof", "area", roof(1), setRoof(1)),
          F("roof", "color", roof(3), setRoof(3)),
          F("roof", "type", roof(4), setRoof(4)),
          F("roof", "suspendedCeiling", roof(5), setRoof(5)),
          F("roof", "u", roof(2), setRoof(2))}},
        {"floor",
         {F("floor", "type", [](const clsBuilding& b) { return b.GetFloorData(1).AsDouble(); },
           [](clsBuilding& b, double v) { b.SetFloorData(1, I(v)); }),
          F("floor", "carpet", [](const clsBuilding& b) { return b.GetFloorData(2).AsDouble(); },
           [](clsBuilding& b, double v) { b.SetFloorData(2, I(v)); })}},
        {"circulation",
         {F("circulation", "rate", circ(1), setCircCode(1)),
          F("circulation", "infiltrationMethod", circ(2), setCircCode(2)),
          F("circulation", "volume", circ(3), setCircReal(3)),
          F("circulation", "airChanges", circ(4), setCircReal(4)),
          F("circulation", "leakageArea", circ(5), setCircReal(5)),
          F("circulation", "shieldingClass", circ(6), setCircCode(6)),
          F("circulation", "windSpeed", circ(7), setCircReal(7))}},
        {"loads",
         {F("loads", "lightsOn", load(1), setLoadCode(1)),
          F("loads", "lightsHours", load(2), setLoadCode(2)),
          F("loads", "lightsPower", load(3), setLoadReal(3)),
          F("loads", "fixture", load(4), setLoadCode(4)),
          F("loads", "occupantsIn", load(5), setLoadCode(5)),
          F("loads", "occupantsHours", load(6), setLoadCode(6)),
          F("loads", "occupants", load(7), setLoadCode(7)),
          F("loads", "activity", load(8), setLoadCode(8)),
          F("loads", "equipmentOn", load(9), setLoadCode(9)),
          F("loads", "equipmentHours", load(10), setLoadCode(10)),
          F("loads", "equipmentPower", load(11), setLoadReal(11))}},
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
    return {F("walls", "orientation", get(1), setCode(1)),
            F("walls", "area", get(2), setReal(2)),
            F("walls", "construction", get(4), setCode(4)),
            F("walls", "u", get(3), setReal(3)),
            F("walls", "color", get(5), setCode(5)),
            F("walls", "glassArea", get(6), setReal(6)),
            F("walls", "glassU", get(7), setReal(7)),
            F("walls", "shadingCoeff", get(8), setReal(8))};
}

// The shortest decimal that reads back (as a double, then rounded to 32 bits) to the same value.
std::string realText(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != f) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f));
        s.assign(buf, r.ptr);
    }
    return s;
}

std::string valueText(const Field& f, double v) {
    if (f.whole()) return std::to_string(static_cast<long>(v));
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

// The highest value of a field: a construction type is bounded by its catalogue.
double highestOf(const BuildingRange& r) {
    if (!r.catalogue) return r.highest;
    return std::string_view(r.group) == "roof" ? roofTypes() : wallTypes();
}

// Checks one value's type and range; `name` names it for the message.
double readValue(const QJsonValue& v, const BuildingRange& r, const std::string& name) {
    if (v.isUndefined()) fail(name, "is missing");
    if (!v.isDouble()) fail(name, "is not a number");
    const double x = v.toDouble();
    if (!std::isfinite(x)) fail(name, "is not a finite number");
    if (r.whole && x != std::trunc(x)) fail(name, "is not a whole number");
    if (x < r.lowest || x > highestOf(r) || (r.step && std::fmod(x, r.step) != 0)) {
        std::ostringstream range;
        range << "(" << x << ") is outside the range the building screen accepts (" << r.lowest << " to "
              << highestOf(r) << ")";
        fail(name, range.str());
    }
    return x;
}

double readField(const QJsonObject& obj, const Field& f, const std::string& where) {
    return readValue(obj.value(QString::fromLatin1(f.key)), *f.range, where + "." + f.key);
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
            const double v = readValue(a[k - 1], BuildingRangeOf("heatPump", hpKeys[kind - 1]), "heatPump." + key);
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

namespace {

// The cause of a failed write or read as the message names it.
std::string causeText(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "disk full";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "read-only file system";
    default: return std::strerror(err);
    }
}

// Closes a descriptor on every path out of a scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `text` to a new file beside `path`, flushes it to the disk and renames it over `path`:
// a failure at any step (a full disk, a read-only file system, no permission) leaves whatever was
// at `path` untouched.  Returns 0 or the errno of the failed step.
int replaceAtomically(const std::string& path, const std::string& text) {
    // Save through a symbolic link to the file it names, as editors do.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    std::string tmp = target + ".XXXXXX";
    Descriptor out{::mkstemp(tmp.data())};
    if (out.fd < 0) return errno;
    // The new file gets the old one's permissions, or the usual ones of a new file.
    struct stat old {};
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (::fchmod(out.fd, mode) != 0 || !writeAll(out.fd, text) || ::fsync(out.fd) != 0) err = errno;
    if (!err) {
        const int fd = out.fd;
        out.fd = -1;
        if (::close(fd) != 0) err = errno;
    }
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return err;
    }
    // The rename itself reaches the disk with the folder.
    Descriptor folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0) ::fsync(folder.fd);
    return 0;
}

} // namespace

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
    if (const int err = replaceAtomically(path, text))
        throw BuildingFileError("The building file " + path + " could not be saved: " + causeText(err) +
                                ". A file already there is unchanged.");
}

void OpenBuildingFile(const std::string& path, clsBuilding& b) {
    // Opened without waiting (a pipe would block for ever) and checked before a byte is read: a
    // building is a few kilobytes, so only a regular file of bounded size is read.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) throw BuildingFileError("The building file " + path + " cannot be read: " + causeText(errno) + ".");
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        throw BuildingFileError("The building file " + path + " cannot be read: " + causeText(errno) + ".");
    if (S_ISDIR(st.st_mode)) throw BuildingFileError(path + " is a folder, not a building file.");
    if (!S_ISREG(st.st_mode))
        throw BuildingFileError(path + " is not a regular file (" + (S_ISFIFO(st.st_mode) ? "a pipe" : S_ISSOCK(st.st_mode) ? "a socket" : "a device") +
                                "), so it is not a building file.");
    if (st.st_size > kMaxBuildingFileBytes)
        throw BuildingFileError("The file " + path + " is too large to be a building file (" +
                                std::to_string(st.st_size / 1024) + " kB; a building file is a few kB, at most " +
                                std::to_string(kMaxBuildingFileBytes / (1024 * 1024)) + " MB).");
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw BuildingFileError("The building file " + path + " cannot be read: " + causeText(errno) + ".");
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > static_cast<size_t>(kMaxBuildingFileBytes))
            throw BuildingFileError("The file " + path + " is too large to be a building file.");
    }
    BuildingFromJson(text, b);
}

} // namespace loads
