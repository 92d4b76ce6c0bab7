// Building files: a saved building reopens bit for bit (inputs and both methods' results), and a
// file that is empty, truncated, of the wrong types, of an unknown version or with values the
// building screen would not accept is refused without touching the building in memory.
#include "LoadsTestSupport.h"
#include "loads/BuildingFile.h"
#include "loads/BuildingRanges.h"
#include "loads/clsBuilding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using loads::BuildingFileError;

namespace {

class BuildingFile : public loadstest::ReferenceSuite {};

// Every input as raw bits, read through the property groups (independently of the file code).
std::vector<uint32_t> inputBits(const clsBuilding& b) {
    std::vector<uint32_t> v;
    auto put = [&](const loads::Variant& x) {
        const float f = x.AsFloat();
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        v.push_back(u);
        v.push_back(static_cast<uint32_t>(x.GetKind()));
    };
    for (int16_t i = 1; i <= 3; ++i) put(b.GetLocationData(i));
    for (int16_t i = 1; i <= 5; ++i) put(b.GetRoofData(i));
    for (int16_t i = 1; i <= 2; ++i) put(b.GetFloorData(i));
    for (int16_t i = 1; i <= 7; ++i) put(b.GetCirculationData(i));
    for (int16_t w = 1; w <= 4; ++w)
        for (int16_t i = 1; i <= 8; ++i) put(b.GetWallData(w, i));
    for (int16_t i = 1; i <= 11; ++i) put(b.GetLoadData(i));
    for (int16_t k = 1; k <= 2; ++k)
        for (int16_t bin = 1; bin <= 15; ++bin) put(b.GetHPData(k, bin));
    return v;
}

// Every result array of both methods, as raw bits.
std::vector<uint32_t> resultBits(const clsBuilding& b) {
    const std::vector<float> f = loadstest::HourlyResultValues(b);
    std::vector<uint32_t> v(f.size());
    std::memcpy(v.data(), f.data(), f.size() * sizeof(float));
    return v;
}

// A building far from the example: another site and month, the leakage-area method, values that
// have no short decimal form, U-values that differ from their catalogue entries.
void makeUnusual(clsBuilding& b) {
    b.SetLocationData(1, 23);
    b.SetLocationData(2, 8);
    b.SetLocationData(3, 75);
    b.SetRoofData(4, 3);
    b.SetRoofData(5, 1);
    b.SetRoofData(2, 0.0731f);   // not the catalogue value for type 3 with a ceiling
    b.SetRoofData(1, 1234.567f);
    b.SetRoofData(3, 3);
    b.SetFloorData(1, 5);
    b.SetFloorData(2, 0);
    b.SetCirculationData(1, 4);
    b.SetCirculationData(2, 2);
    b.SetCirculationData(3, 9876.5f);
    b.SetCirculationData(4, 0.1f + 0.2f);
    b.SetCirculationData(5, 123.456f);
    b.SetCirculationData(6, 4);
    b.SetCirculationData(7, 11.1f);
    for (int16_t w = 1; w <= 4; ++w) {
        b.SetWallData(w, 1, static_cast<int16_t>(2 * w));
        b.SetWallData(w, 4, static_cast<int16_t>(w + 2));
        b.SetWallData(w, 3, 0.1f / static_cast<float>(w + 2));
        b.SetWallData(w, 2, 300.3f + static_cast<float>(w));
        b.SetWallData(w, 5, static_cast<int16_t>(w % 3 + 1));
        b.SetWallData(w, 6, 40.25f / static_cast<float>(w));
        b.SetWallData(w, 7, 0.49f + 0.01f * static_cast<float>(w));
        b.SetWallData(w, 8, 1.0f / 3.0f);
    }
    const int16_t loadsCodes[11] = {6, 12, 0, 2, 9, 8, 0, 4, 7, 16, 0};
    for (int16_t i = 1; i <= 11; ++i)
        if (loadsCodes[i - 1]) b.SetLoadData(i, loadsCodes[i - 1]);
    b.SetLoadData(3, 1777.7f);
    b.SetLoadData(7, 17);
    b.SetLoadData(11, 333.33f);
    for (int16_t bin = 1; bin <= 15; ++bin) {
        b.SetHPData(1, bin, 20000.0f + 1000.0f / static_cast<float>(bin));
        b.SetHPData(2, bin, 2.0f + 1.0f / static_cast<float>(bin + 6));
    }
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `text` with the field `key` of `group` set to `value`: in every wall, in every heat-pump bin.
std::string withField(const std::string& text, const char* group, const char* key, double value) {
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const QString g = QString::fromLatin1(group), k = QString::fromLatin1(key);
    if (g == "walls") {
        QJsonArray walls = root[g].toArray();
        for (int w = 0; w < walls.size(); ++w) {
            QJsonObject wall = walls[w].toObject();
            wall[k] = value;
            walls[w] = wall;
        }
        root[g] = walls;
    } else if (g == "heatPump") {
        QJsonObject hp = root[g].toObject();
        QJsonArray bins = hp[k].toArray();
        for (int i = 0; i < bins.size(); ++i) bins[i] = value;
        hp[k] = bins;
        root[g] = hp;
    } else {
        QJsonObject obj = root[g].toObject();
        obj[k] = value;
        root[g] = obj;
    }
    return QJsonDocument(root).toJson().toStdString();
}

// A scratch folder removed with everything in it when the test ends.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        char name[] = "/tmp/orvane-files-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string openMessage(const std::string& path, clsBuilding& b) {
    try {
        loads::OpenBuildingFile(path, b);
    } catch (const BuildingFileError& e) {
        return e.what();
    }
    return "opened";
}

} // namespace

TEST_F(BuildingFile, SavedBuildingReopensBitIdentical) {
    clsBuilding saved;
    makeUnusual(saved);
    saved.CalculateCLTD();
    saved.CalculateTF();

    clsBuilding opened;   // the example building
    ASSERT_NE(inputBits(opened), inputBits(saved));
    const auto exampleResults = resultBits(opened);

    const std::string path = (std::filesystem::temp_directory_path() / ("orvane-building-" + std::to_string(getpid()) + ".json")).string();
    loads::SaveBuildingFile(path, saved);
    loads::OpenBuildingFile(path, opened);
    std::filesystem::remove(path);

    EXPECT_EQ(inputBits(opened), inputBits(saved));
    // Opening marks the results stale; recalculated they match the saved building's bit for bit.
    EXPECT_EQ(opened.NeedCLTD(), -1);
    EXPECT_EQ(opened.NeedTF(), -1);
    opened.CalculateCLTD();
    opened.CalculateTF();
    EXPECT_EQ(resultBits(opened), resultBits(saved));
    EXPECT_NE(resultBits(opened), exampleResults);
    // The derived location values (mean and range of the new site and month) follow as well.
    EXPECT_EQ(opened.GetLocationData(4), saved.GetLocationData(4));
    EXPECT_EQ(opened.GetLocationData(5), saved.GetLocationData(5));
}

TEST_F(BuildingFile, DocumentCarriesFormatVersionAndStoredUnits) {
    clsBuilding b;
    const std::string text = loads::BuildingToJson(b);
    EXPECT_NE(text.find("\"format\": \"Orvane building\""), std::string::npos);
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
    // English stored units: the example's 1500 ft² roof, 78 °F inside, 0.528 Btu/hr·ft²·°F glass.
    EXPECT_NE(text.find("\"area\": 1500"), std::string::npos);
    EXPECT_NE(text.find("\"indoorTemp\": 78"), std::string::npos);
    EXPECT_NE(text.find("\"glassU\": 0.528"), std::string::npos);
}

TEST_F(BuildingFile, MalformedFilesLeaveTheBuildingUnchanged) {
    clsBuilding source;
    const std::string good = loads::BuildingToJson(source);
    const std::string wall1 = "\"walls\": [{\n      \"orientation\": 1";

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"blank", "  \n"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at the last brace", good.substr(0, good.rfind('}'))},
        {"not JSON", "site = 6\n"},
        {"a list", "[1, 2, 3]"},
        {"another format", replaced(good, "Orvane building", "Something else")},
        {"future version", replaced(good, "\"version\": 1", "\"version\": 2")},
        {"version zero", replaced(good, "\"version\": 1", "\"version\": 0")},
        {"version as text", replaced(good, "\"version\": 1", "\"version\": \"1\"")},
        {"area as text", replaced(good, "\"area\": 1500", "\"area\": \"1500\"")},
        {"area null", replaced(good, "\"area\": 1500", "\"area\": null")},
        {"site not whole", replaced(good, "\"site\": 6", "\"site\": 6.5")},
        {"site missing", replaced(good, "\"site\": 6,", "")},
        {"roof group a number", replaced(good, "\"roof\": {", "\"roof\": 5, \"x\": {")},
        {"three walls", replaced(good, wall1, "\"walls\": [{\"orientation\": 1}],\"w\": [{\n \"orientation\": 1")},
        {"wall not an object", replaced(good, wall1, "\"walls\": [7, {\n      \"orientation\": 1")},
        {"heat pump bin short", replaced(good, "\"capacity\": [", "\"capacity\": [1, ")},
        {"heat pump value as text", replaced(good, "\"power\": [", "\"power\": [\"2\", ")},
        {"site 61", replaced(good, "\"site\": 6", "\"site\": 61")},
        {"month 13", replaced(good, "\"designMonth\": 7", "\"designMonth\": 13")},
        {"negative roof area", replaced(good, "\"area\": 1500", "\"area\": -1500")},
        {"huge roof area", replaced(good, "\"area\": 1500", "\"area\": 1e300")},
        {"shading coefficient above 1", replaced(good, "\"shadingCoeff\": 0.8", "\"shadingCoeff\": 1.5")},
        {"odd lighting hours", replaced(good, "\"lightsHours\": 14", "\"lightsHours\": 13")},
        {"lighting hours beyond the list", replaced(good, "\"lightsHours\": 14", "\"lightsHours\": 18")},
        {"hour 25", replaced(good, "\"occupantsIn\": 8", "\"occupantsIn\": 25")},
        {"roof type beyond the catalogue", replaced(good, "\"type\": 1,", "\"type\": 999,")},
        {"infiltration method 3", replaced(good, "\"infiltrationMethod\": 1", "\"infiltrationMethod\": 3")},
    };

    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A building that differs from the file's in every field, with fresh results.
        clsBuilding b;
        makeUnusual(b);
        b.CalculateCLTD();
        b.CalculateTF();
        const auto inputs = inputBits(b);
        const auto results = resultBits(b);

        try {
            loads::BuildingFromJson(text, b);
            ADD_FAILURE() << "accepted";
        } catch (const BuildingFileError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("This building file cannot be opened: ", 0), 0u) << msg;
            EXPECT_NE(msg.find("The building is unchanged."), std::string::npos) << msg;
        }
        EXPECT_EQ(inputBits(b), inputs);
        EXPECT_EQ(resultBits(b), results);
        EXPECT_EQ(b.NeedCLTD(), 0);
        EXPECT_EQ(b.NeedTF(), 0);
    }
}

TEST_F(BuildingFile, MessagesNameTheFault) {
    clsBuilding b;
    const std::string good = loads::BuildingToJson(b);
    auto message = [&](const std::string& text) {
        try {
            loads::BuildingFromJson(text, b);
        } catch (const BuildingFileError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(message("").find("the file is empty"), std::string::npos);
    EXPECT_NE(message(good.substr(0, 100)).find("truncated"), std::string::npos);
    EXPECT_NE(message(replaced(good, "\"version\": 1", "\"version\": 7")).find("format version 7"), std::string::npos);
    EXPECT_NE(message(replaced(good, "\"site\": 6", "\"site\": 61")).find("location.site (61) is outside"),
              std::string::npos);
    EXPECT_NE(message(replaced(good, "\"area\": 1500", "\"area\": \"x\"")).find("roof.area is not a number"),
              std::string::npos);
    EXPECT_EQ(message(good), "accepted");
}

TEST_F(BuildingFile, SaveRefusesWhatCouldNotBeReopened) {
    clsBuilding b;
    b.SetRoofData(1, -5.0f);   // the screen's text box lets a negative area through
    const std::string path = (std::filesystem::temp_directory_path() / ("orvane-refused-" + std::to_string(getpid()) + ".json")).string();
    try {
        loads::SaveBuildingFile(path, b);
        ADD_FAILURE() << "saved";
    } catch (const BuildingFileError& e) {
        EXPECT_NE(std::string(e.what()).find("This building cannot be saved: roof.area"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_THROW(loads::OpenBuildingFile("/nonexistent-dir/none.json", b), BuildingFileError);
    EXPECT_THROW(loads::SaveBuildingFile("/nonexistent-dir/none.json", clsBuilding{}), BuildingFileError);
}

// The one table of ranges at both ends of every field: the end itself opens and every result of
// the building is finite; a value just beyond it is refused and leaves the building as it was.
TEST_F(BuildingFile, EveryFieldIsCheckedAtBothEndsOfItsRange) {
    const std::string good = loads::BuildingToJson(clsBuilding{});
    for (const loads::BuildingRange& r : loads::BuildingRanges()) {
        const double highest = !r.catalogue                        ? r.highest
                               : std::string(r.group) == "roof" ? gRoofTypes->Num_Of_Roof_Types()
                                                                 : gWallTypes->Num_Of_Wall_Types();
        const double beyond = r.whole ? (r.step ? r.step : 1) : std::max(1.0, std::fabs(highest)) * 1e-6;
        for (const double end : {r.lowest, highest}) {
            SCOPED_TRACE(std::string(r.group) + "." + r.key + " = " + std::to_string(end));
            clsBuilding b;
            ASSERT_NO_THROW(loads::BuildingFromJson(withField(good, r.group, r.key, end), b));
            std::string where;
            EXPECT_TRUE(loadstest::AllResultsFinite(b, *gWeatherSite, &where)) << where;
        }
        for (const double outside : {r.lowest - beyond, highest + beyond}) {
            SCOPED_TRACE(std::string(r.group) + "." + r.key + " = " + std::to_string(outside));
            clsBuilding b;
            makeUnusual(b);
            const auto inputs = inputBits(b);
            try {
                loads::BuildingFromJson(withField(good, r.group, r.key, outside), b);
                ADD_FAILURE() << "accepted";
            } catch (const BuildingFileError& e) {
                EXPECT_NE(std::string(e.what()).find(std::string(r.key)), std::string::npos) << e.what();
            }
            EXPECT_EQ(inputBits(b), inputs);
        }
    }
}

// Only a regular file of at most 1 MB is read, and nothing waits: a pipe with no writer, a device
// that never ends, a folder and an oversized file are all refused at once.
TEST_F(BuildingFile, OnlyBoundedRegularFilesAreRead) {
    ScratchDir dir;
    const std::string fifo = (dir.path / "building.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir.path / "big.json").string();
    std::filesystem::resize_file((std::ofstream(big), big), 50u << 20);   // sparse, 50 MB

    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {fifo, "is not a regular file (a pipe)"},
        {"/dev/zero", "is not a regular file (a device)"},
        {dir.path.string(), "is a folder"},
        {big, "is too large to be a building file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        clsBuilding b;
        makeUnusual(b);
        const auto inputs = inputBits(b);
        const auto start = std::chrono::steady_clock::now();
        const std::string msg = openMessage(c.path, b);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));   // a block would hang here
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        EXPECT_EQ(inputBits(b), inputs);
    }
}

// A failed save leaves the file already there byte for byte and names the cause.  The cases need
// a small file system of their own; where one cannot be mounted (no privilege) they are skipped.
TEST_F(BuildingFile, AFailedSaveLeavesTheOldFileIntactAndNamesTheCause) {
    ScratchDir dir;
    if (::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); run as root to test a full disk";
    struct Unmount {
        const char* at;
        ~Unmount() { ::umount2(at, MNT_DETACH); }
    } unmount{dir.path.c_str()};

    clsBuilding old;
    const std::string path = (dir.path / "house.json").string();
    loads::SaveBuildingFile(path, old);
    const std::string before = fileText(path);
    clsBuilding changed;
    makeUnusual(changed);

    // Fill every remaining block.
    {
        const int fd = ::open((dir.path / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        ::close(fd);
    }
    try {
        loads::SaveBuildingFile(path, changed);
        ADD_FAILURE() << "saved onto a full disk";
    } catch (const BuildingFileError& e) {
        EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileText(path), before);
    // No half-written temporary is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);

    // Read-only: the same.
    std::filesystem::remove(dir.path / "filler");
    ASSERT_EQ(::mount("tmpfs", dir.path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    try {
        loads::SaveBuildingFile(path, changed);
        ADD_FAILURE() << "saved onto a read-only file system";
    } catch (const BuildingFileError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only file system"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileText(path), before);
}

// A save replaces the file as a whole and keeps its permissions.
TEST_F(BuildingFile, ASaveReplacesTheFileAndKeepsItsMode) {
    ScratchDir dir;
    const auto path = dir.path / "house.json";
    { std::ofstream(path) << std::string(100000, ' '); }   // longer than any building
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    clsBuilding b;
    loads::SaveBuildingFile(path.string(), b);
    EXPECT_EQ(fileText(path), loads::BuildingToJson(b));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}
