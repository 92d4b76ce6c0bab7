/*
 * Checks the database file on disk, opens it read-only through SQLite and probes its schema, so
 * every problem is reported at construction as a classified DatabaseError. OpenRecordset prepares
 * one statement, binds its parameters, and reads every row into FieldValue vectors at once. The
 * Recordset returned holds those rows with no link back to the database and moves a position
 * through them. Statement failures go through queryFailed, which separates lock errors from all
 * others and keeps the SQL apart from the message.
 */
#include "core/Database.h"

#include "core/Format.h"
#include "core/Val.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace core {

// Text is parsed by Val; NULL reads as 0.
double FieldValue::AsDouble() const {
    if (auto i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto s = std::get_if<std::string>(&v_)) return Val(*s);
    return 0.0;
}

int16_t FieldValue::AsInt16() const {
    // Integers are rounded directly; other values go through AsDouble first.
    if (auto i = std::get_if<int64_t>(&v_)) return CInt(static_cast<double>(*i));
    return CInt(AsDouble());
}

int32_t FieldValue::AsInt32() const {
    if (auto i = std::get_if<int64_t>(&v_)) return CLng(static_cast<double>(*i));
    return CLng(AsDouble());
}

std::string FieldValue::AsString() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v_)) {
        return ShortText(*d, 15);
    }
    return {};
}

Recordset::Recordset(std::vector<std::string> columns, std::vector<std::vector<FieldValue>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

// Throws both past the end and on an empty set, where position 0 of 0 rows has no record.
const std::vector<FieldValue>& Recordset::row() const {
    if (pos_ < 0 || pos_ >= static_cast<int>(rows_.size()))
        throw DatabaseError("No current record (position " + std::to_string(pos_) + " of " +
                            std::to_string(rows_.size()) + " rows)");
    return rows_[pos_];
}

const FieldValue& Recordset::Field(const std::string& name) const {
    // A linear search: with duplicate column names the first one wins.
    for (size_t k = 0; k < columns_.size(); ++k)
        if (columns_[k] == name) return row()[k];
    throw DatabaseError("Item not found in this collection: column '" + name + "'");
}

const FieldValue& Recordset::Field(int ordinal) const {
    const auto& r = row();
    if (ordinal < 0 || ordinal >= static_cast<int>(r.size()))
        throw DatabaseError("Column ordinal " + std::to_string(ordinal) + " out of range");
    return r[ordinal];
}

namespace {
// The mask keeps the primary code, so extended codes such as SQLITE_BUSY_RECOVERY also count as
// locks.
bool isLockCode(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
} // namespace

namespace {
// Pre-incremented, so the first database gets serial 1 and no two databases ever share one.
std::atomic<std::uint64_t> lastSerial{0};
}

Database::Database(const std::string& path) : path_(path), serial_(++lastSerial) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error-code overloads keep a missing path from throwing a filesystem exception; it is
    // reported below instead.
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        throw DatabaseError("The reference database " + path + " was not found.", DatabaseProblem::Missing);
    if (!fs::is_regular_file(status))
        throw DatabaseError("The reference database " + path + " is not a regular file (it is a " +
                                (fs::is_directory(status) ? "directory" : fs::is_fifo(status) ? "pipe" : "device") +
                                ").",
                            DatabaseProblem::NotAFile);
    if (::access(path.c_str(), R_OK) != 0)
        throw DatabaseError("The reference database " + path + " cannot be read (" + std::strerror(errno) + ").",
                            DatabaseProblem::Unreadable);
    // SQLite would open a zero-byte file as a new, empty database and the schema probe would
    // succeed, so the empty file is caught here.
    if (fs::file_size(path, ec) == 0 && !ec)
        throw DatabaseError("The reference database " + path + " is empty.", DatabaseProblem::Empty);

    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // db_ stays null only when SQLite could not allocate the handle; sqlite3_close accepts
        // null.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("The reference database " + path + " cannot be opened (" + msg + ").",
                            DatabaseProblem::Unreadable);
    }
    // SQLite retries a locked database for this long before returning SQLITE_BUSY.
    sqlite3_busy_timeout(db_, kDatabaseLockWaitMilliseconds);
    // Opening is lazy in SQLite: touch the schema so a corrupt, foreign or locked file fails here.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        // A lock that outlasted the wait is reported as Locked; every other failure counts as a
        // damaged or foreign file.
        if (isLockCode(rc))
            throw DatabaseError("The reference database " + path + " is locked by another program.",
                                DatabaseProblem::Locked);
        throw DatabaseError("The reference database " + path + " is damaged or is not an Orvane database (" + msg +
                                ").",
                            DatabaseProblem::NotADatabase);
    }
}

Database::~Database() {
    if (db_) sqlite3_close(db_);
}

namespace {
bool hasOrderBy(const std::string& sql) {
    std::string up(sql.size(), ' ');
    std::transform(sql.begin(), sql.end(), up.begin(), [](unsigned char c) {
        // ASCII only: the C library's toupper leaves 'i' alone under tr_TR.
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    // A plain substring search on the upper-cased copy of the statement.
    return up.find("ORDER BY") != std::string::npos;
}
} // namespace

Recordset Database::OpenRecordset(const std::string& sql, const std::vector<Param>& params) const {
    std::string text = sql;
    if (!hasOrderBy(text)) text += " ORDER BY rowid";
    sqlite3_stmt* st = nullptr;
    // Errors report the caller's statement, not the one extended with ORDER BY.
    if (int rc = sqlite3_prepare_v2(db_, text.c_str(), -1, &st, nullptr); rc != SQLITE_OK) queryFailed(rc, sql);
    // The guard finalizes the statement on every exit, including the throws from queryFailed.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers placeholders from 1.
        int idx = static_cast<int>(i) + 1;
        int rc;
        if (auto v = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(st, idx, *v);
        else if (auto d = std::get_if<double>(&params[i])) rc = sqlite3_bind_double(st, idx, *d);
        else {
            const auto& s = std::get<std::string>(params[i]);
            // SQLITE_TRANSIENT makes SQLite copy the text before the call returns.
            rc = sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) queryFailed(rc, sql);
    }
    int n = sqlite3_column_count(st);
    std::vector<std::string> cols;
    for (int k = 0; k < n; ++k) cols.emplace_back(sqlite3_column_name(st, k));
    std::vector<std::vector<FieldValue>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<FieldValue> r;
        r.reserve(n);
        for (int k = 0; k < n; ++k) {
            switch (sqlite3_column_type(st, k)) {
            case SQLITE_INTEGER: r.emplace_back(static_cast<int64_t>(sqlite3_column_int64(st, k))); break;
            case SQLITE_FLOAT: r.emplace_back(sqlite3_column_double(st, k)); break;
            case SQLITE_NULL: r.emplace_back(); break;
            default:
                // Covers text and blobs. The length is taken after the text pointer, as SQLite
                // requires, so embedded null bytes are kept.
                r.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                           static_cast<size_t>(sqlite3_column_bytes(st, k))));
            }
        }
        rows.push_back(std::move(r));
    }
    // A step that ends in an error discards the rows already read and throws.
    if (rc != SQLITE_DONE) queryFailed(rc, sql);
    return Recordset(std::move(cols), std::move(rows));
}

void Database::queryFailed(int rc, const std::string& sql) const {
    if (isLockCode(rc))
        throw DatabaseError("The reference database is locked by another program.", DatabaseProblem::Locked, sql);
    throw DatabaseError("The reference database could not answer a query (" + std::string(sqlite3_errmsg(db_)) + ").",
                        DatabaseProblem::Other, sql);
}

bool Database::HasTable(const std::string& name) const {
    auto rs = OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {name});
    return rs.RecordCount() > 0;
}

std::string ExecutableDirectory() {
    std::error_code ec;
    // Linux only; when the link cannot be read, the current directory is used instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

} // namespace core
