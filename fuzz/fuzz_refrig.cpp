// The refrigerant interpolations of every refrigerant on arbitrary temperatures and pressures:
// no crash, no undefined behaviour (indices, casts); finite arguments give finite results.
#include "core/Database.h"
#include "refrig/clsRefrigerant.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
core::Database& Db() {
    static core::Database db(ORVANE_DB);
    return db;
}
const std::vector<RefrigerantInfo>& Catalogue() {
    static const std::vector<RefrigerantInfo> all = RefrigerantCatalogue(Db());
    return all;
}
const clsRefrigerant& Refrigerant(size_t k) {
    static std::vector<std::unique_ptr<clsRefrigerant>> loaded(Catalogue().size());
    if (!loaded[k]) {
        loaded[k] = std::make_unique<clsRefrigerant>();
        loaded[k]->GetRefrigerantData(Catalogue()[k].name, Db());
    }
    return *loaded[k];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    float tp[2];
    std::memcpy(tp, data + 1, sizeof tp);
    const clsRefrigerant& r = Refrigerant(data[0] % Catalogue().size());
    const float t = tp[0], p = tp[1];
    const float results[] = {r.SaturatedPressure(t), r.SaturatedTemperature(p), r.FluidEnthalpy(p),
                             r.VaporEnthalpy(p),     r.FluidEntropy(p),         r.VaporEntropy(p),
                             r.Gaseous_Enthalpy(t, p), r.Gaseous_Entropy(t, p), r.Gaseous_Volume(t, p)};
    // Inside the tables' own span (the screens' range) every value is a number.
    if (std::isfinite(t) && std::isfinite(p) && std::fabs(t) < 500.0f && p > 0.0f && p < 1e8f)
        for (float v : results)
            if (std::isnan(v)) std::abort();
    return 0;
}
