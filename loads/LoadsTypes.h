// Small value types shared by the building-loads model: the error raised when reference data or
// stored codes break what the calculations need, the property value passed in and out of the
// building's numbered property groups, and the copy of a result array handed to the screens.
#pragma once
#include "core/DataError.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace loads {

// The data error of the shared model (core/DataError.h).  Index arguments outside the documented
// ranges (wall 1..4, heat-pump bin 1..15, month 1..13) raise std::out_of_range.
using core::DataError;

// A property value: empty, an integer or a real.  Any numeric type converts implicitly, so
// callers write SetRoofData(1, 1500) or SetLoadData(2, 14.5).  Reading converts like the
// storage of the field: to a 16-bit integer by rounding halves to even, to a real unchanged.
// Empty reads as 0.  A Boolean true counts as -1 (the 16-bit Boolean True).
class Variant {
public:
    enum class Kind { Empty, Integer, Real };

    Variant() = default;
    Variant(bool v) : kind_(Kind::Integer), value_(v ? -1.0 : 0.0) {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Variant(T v) : kind_(Kind::Integer), value_(static_cast<double>(v)) {}
    template <typename T>
        requires std::is_floating_point_v<T>
    Variant(T v) : kind_(Kind::Real), value_(static_cast<double>(v)) {}

    Kind GetKind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    double AsDouble() const { return value_; }
    float AsFloat() const { return static_cast<float>(value_); }
    int16_t AsInt16() const;   // halves to even; saturates at the 16-bit limits

private:
    Kind kind_ = Kind::Empty;
    double value_ = 0.0;
};

// 24 hourly values indexed by hour 1..24 (hour 24 is midnight).
class HourlySeries {
public:
    float& operator()(int hour) { return v_[index(hour)]; }
    float operator()(int hour) const { return v_[index(hour)]; }
    void Clear() { v_.fill(0.0f); }
    const std::array<float, 24>& Values() const { return v_; }

private:
    static size_t index(int hour) {
        if (hour < 1 || hour > 24) throw std::out_of_range("hour " + std::to_string(hour) + " outside 1..24");
        return static_cast<size_t>(hour - 1);
    }
    std::array<float, 24> v_{};
};

// A copy of one result array, as clsBuilding::HourlyValues returns it: empty, one-dimensional
// (hour 1..24) or two-dimensional (row 1..Rows(), hour 1..24; rows are surfaces or walls).
class HourlyArray {
public:
    static constexpr int kMaxRows = 5;

    HourlyArray() = default;   // empty
    explicit HourlyArray(const HourlySeries& s);
    HourlyArray(const HourlySeries* rows, int count);

    bool IsEmpty() const { return dims_ == 0; }
    int Dimensions() const { return dims_; }   // 0 empty, 1 hourly, 2 per row and hour
    int Rows() const { return rows_; }         // 1 for a one-dimensional array

    float operator()(int hour) const;            // one-dimensional arrays
    float operator()(int row, int hour) const;   // two-dimensional arrays

private:
    int dims_ = 0;
    int rows_ = 0;
    std::array<float, kMaxRows * 24> v_{};
};

} // namespace loads
