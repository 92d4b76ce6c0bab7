/*
 * Implements Variant's integer read and the bounds-checked reads of HourlyArray. An HourlyArray
 * keeps up to five rows of 24 hours in one fixed buffer, row after row. It records whether it was
 * built from one series or several, and each accessor refuses the other shape.
 */
#include "loads/LoadsTypes.h"

#include "core/Val.h"

namespace loads {

int16_t Variant::AsInt16() const { return core::CInt(value_); }

HourlyArray::HourlyArray(const HourlySeries& s) : dims_(1), rows_(1) {
    for (int h = 1; h <= 24; ++h) v_[h - 1] = s(h);
}

// The count must fit the fixed buffer of kMaxRows rows. Row r and hour h are stored at index r·24
// + h − 1.
HourlyArray::HourlyArray(const HourlySeries* rows, int count) : dims_(2), rows_(count) {
    if (count < 1 || count > kMaxRows) throw std::out_of_range("HourlyArray: bad row count");
    for (int r = 0; r < count; ++r)
        for (int h = 1; h <= 24; ++h) v_[r * 24 + h - 1] = rows[r](h);
}

float HourlyArray::operator()(int hour) const {
    if (dims_ != 1) throw std::logic_error("HourlyArray: not a one-dimensional array");
    if (hour < 1 || hour > 24) throw std::out_of_range("hour outside 1..24");
    return v_[hour - 1];
}

float HourlyArray::operator()(int row, int hour) const {
    if (dims_ != 2) throw std::logic_error("HourlyArray: not a two-dimensional array");
    if (row < 1 || row > rows_ || hour < 1 || hour > 24) throw std::out_of_range("HourlyArray: index outside the array");
    return v_[(row - 1) * 24 + hour - 1];
}

} // namespace loads
