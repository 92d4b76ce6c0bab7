// The load calculations over random buildings: the input is a list of property writes (group,
// index, value) made to the example building before both calculations run.  A write outside a
// group's documented indices may be refused with an exception; nothing may crash or misbehave.
#include "FuzzSharedObjects.h"
#include "loads/clsBuilding.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SharedObjects();
    try {
        clsBuilding b;
        // Eight bytes per write: group, wall, index (two bytes) and a 32-bit float value.
        for (size_t k = 0; k + 8 <= size; k += 8) {
            const int group = data[k] % 8;
            const auto wall = static_cast<int16_t>(data[k + 1] % 6);
            int16_t index;
            std::memcpy(&index, data + k + 2, sizeof index);
            index = static_cast<int16_t>(index % 40);
            float value;
            std::memcpy(&value, data + k + 4, sizeof value);
            try {
                switch (group) {
                case 0: b.SetLocationData(index, static_cast<int16_t>(static_cast<int>(data[k + 4]) - 20)); break;
                case 1: b.SetRoofData(index, value); break;
                case 2: b.SetFloorData(index, value); break;
                case 3: b.SetCirculationData(index, value); break;
                case 4: b.SetWallData(wall, index, value); break;
                case 5: b.SetLoadData(index, value); break;
                case 6: b.SetHPData(static_cast<int16_t>(data[k + 1] % 4), index, value); break;
                default: b.SetLoadData(index, static_cast<int>(data[k + 4])); break;
                }
            } catch (const std::exception&) {
            }
        }
        try { b.CalculateCLTD(); } catch (const std::exception&) {}
        try { b.CalculateTF(); } catch (const std::exception&) {}
        for (int16_t g = 1; g <= 8; ++g)
            try { (void)b.HourlyValues(g, 1); } catch (const std::exception&) {}
    } catch (const std::exception&) {
    }
    return 0;
}
