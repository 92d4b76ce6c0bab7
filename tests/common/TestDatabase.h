// Shared set-up of the tests that read the reference database: the database itself, opened once
// per test program, and scoped assignments of the shared globals that put the previous value
// back when the scope ends.
#pragma once
#include "core/Database.h"
#include "core/Globals.h"

namespace testdb {

// The reference database built for the tests (read-only, so one connection serves every test).
inline core::Database& Reference() {
    static core::Database d(ORVANE_DB);
    return d;
}

// Sets a shared global for the life of the object; the previous value comes back afterwards.
template <typename T>
class ScopedGlobal {
public:
    ScopedGlobal(T& global, T value) : global_(global), saved_(global) { global_ = value; }
    ~ScopedGlobal() { global_ = saved_; }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

private:
    T& global_;
    T saved_;
};

// gDatabase on the reference database for the life of the object.
struct ReferenceDatabase : ScopedGlobal<core::Database*> {
    ReferenceDatabase() : ScopedGlobal(gDatabase, &Reference()) {}
};

} // namespace testdb
