// Read-only access to the reference database (SQLite).  Readers open a result set over one
// SELECT, move through its rows and read fields by name or ordinal, as the loaders expect.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace core {

// What went wrong with the reference database, so the program can give the matching remedy.
enum class DatabaseProblem {
    Other,          // a query failed (the message names the engine's reason)
    Missing,        // no file at the path
    NotAFile,       // a directory, pipe or device at the path
    Unreadable,     // the file cannot be opened for reading
    Empty,          // a file of zero bytes
    NotADatabase,   // damaged, or not an SQLite database
    Locked,         // another process holds a lock past the wait
    MissingTable,   // a reference table is missing
    OutOfRange,     // a value outside its column's physical range, or not a number
};

// A failure of the reference database.  The message is a sentence fit for the user: it never
// carries the statement, which is kept apart for diagnostics.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, DatabaseProblem problem = DatabaseProblem::Other,
                           std::string statement = {})
        : std::runtime_error(message), problem_(problem), statement_(std::move(statement)) {}
    DatabaseProblem Problem() const { return problem_; }
    const std::string& Statement() const { return statement_; }

private:
    DatabaseProblem problem_;
    std::string statement_;
};

// How long opening and reading wait for a lock another process holds on the database.
inline constexpr int kDatabaseLockWaitMilliseconds = 750;

// One field value as stored: NULL, integer, real or text.
class FieldValue {
public:
    FieldValue() = default;
    explicit FieldValue(int64_t v) : v_(v) {}
    explicit FieldValue(double v) : v_(v) {}
    explicit FieldValue(std::string v) : v_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsNumber() const { return std::holds_alternative<int64_t>(v_) || std::holds_alternative<double>(v_); }
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    int16_t AsInt16() const;   // halves to even
    int32_t AsInt32() const;   // halves to even
    std::string AsString() const;

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

// A bound parameter of a statement: an integer, a real or a text.
using Param = std::variant<int64_t, double, std::string>;

// A fully read result set.  Rows come in delivered order; the current row starts at the first.
class Recordset {
public:
    Recordset(std::vector<std::string> columns, std::vector<std::vector<FieldValue>> rows);

    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1; }
    void MoveNext() { ++pos_; }
    bool EOFReached() const { return pos_ >= static_cast<int>(rows_.size()); }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    int AbsolutePosition() const { return pos_; }
    void SetAbsolutePosition(int p) { pos_ = p; }
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int ordinal) const { return columns_.at(ordinal); }

    // Field of the current row; a missing column or a position outside the rows throws.
    const FieldValue& Field(const std::string& name) const;
    const FieldValue& Field(int ordinal) const;
    void Close() { rows_.clear(); pos_ = 0; }

private:
    const std::vector<FieldValue>& row() const;
    std::vector<std::string> columns_;
    std::vector<std::vector<FieldValue>> rows_;
    int pos_ = 0;
};

class Database {
public:
    // Opens the file read-only.  A missing, unreadable, empty, locked or non-database file, or a
    // path that is not a regular file (a pipe would block the open for ever), throws
    // DatabaseError naming the problem.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one SELECT with '?' placeholders bound to `params`.  A statement without ORDER BY gets
    // ORDER BY rowid, so rows always come back in stored order.
    Recordset OpenRecordset(const std::string& sql, const std::vector<Param>& params = {}) const;

    // True when the named table exists.
    bool HasTable(const std::string& name) const;

    const std::string& Path() const { return path_; }
    // A number no other database opened in this run carries: what was read from this one may be
    // kept under it (the file is opened read-only and never changes within a run).
    std::uint64_t Serial() const { return serial_; }

private:
    [[noreturn]] void queryFailed(int rc, const std::string& sql) const;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::uint64_t serial_;
};

// Directory of the running executable (the program finds its data beside itself).
std::string ExecutableDirectory();

} // namespace core
