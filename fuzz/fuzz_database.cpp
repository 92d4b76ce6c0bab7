// The loaders of the reference data on mutated databases: the real orvane.db with bytes changed
// at places the input chooses, then every loader that start-up runs (construction catalogues,
// refrigerant, weather site with bins, the example building with both load calculations).  A
// loader may refuse the data with an exception; it must not crash or misbehave.
#include "core/Database.h"
#include "core/Globals.h"
#include "loads/clsBuilding.h"
#include "loads/clsRoofType.h"
#include "loads/clsWallType.h"
#include "climate/clsWeatherSite.h"
#include "refrig/clsRefrigerant.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const std::vector<char>& Image() {
    static const std::vector<char> image = [] {
        std::ifstream in(ORVANE_DB, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }();
    return image;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> image = Image();
    if (image.empty() || size < 1) return 0;
    // Five bytes per change: a 32-bit offset into the file and the new byte.
    for (size_t k = 1; k + 5 <= size; k += 5) {
        uint32_t offset = 0;
        for (int b = 0; b < 4; ++b) offset = offset << 8 | data[k + b];
        image[offset % image.size()] = static_cast<char>(data[k + 4]);
    }
    static const std::string path = "/dev/shm/orvane-fuzz-" + std::to_string(::getpid()) + ".db";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
    }
    try {
        core::Database db(path);
        gDatabase = &db;
        auto roofs = std::make_unique<clsRoofType>();
        gRoofTypes = roofs.get();
        auto walls = std::make_unique<clsWallType>();
        gWallTypes = walls.get();
        clsRefrigerant refrigerant;
        const auto catalogue = RefrigerantCatalogue(db);
        if (!catalogue.empty()) refrigerant.GetRefrigerantData(catalogue[data[0] % catalogue.size()].name, db);
        auto site = std::make_unique<clsWeatherSite>();
        gWeatherSite = site.get();
        site->Read_Weather_Data_From_File(static_cast<int16_t>(data[0] % 60 + 1), true);
        clsBuilding building;
    } catch (const std::exception&) {
    }
    gDatabase = nullptr;
    gRoofTypes = nullptr;
    gWallTypes = nullptr;
    gWeatherSite = nullptr;
    return 0;
}
