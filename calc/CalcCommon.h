// What every subcommand of orvane-calc shares: the failures and their exit statuses, the reading
// of options and numbers, the result tables and their three written forms, and the run context
// (units, output form, the reference database).
#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Database.h"

namespace calc {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitEnvironment = 1;   // the reference database or a named file cannot be read
inline constexpr int kExitUsage = 2;         // a bad argument: unknown, missing, malformed or out of range
inline constexpr int kExitNoResult = 3;      // a state outside the tables, a relation that does not converge

// A failure that ends the run with `status` and the one-line `message` on stderr.
class CalcError : public std::runtime_error {
public:
    CalcError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};
[[noreturn]] void UsageError(const std::string& message);
[[noreturn]] void NoResult(const std::string& message);

// A number as the command line gives it: the whole text must be one finite decimal number (the C
// locale's form, whatever the user's locale); otherwise a usage error naming `what`.
double ParseNumber(std::string_view text, const std::string& what);
// A whole number in [lo, hi].
int ParseInteger(std::string_view text, const std::string& what, int lo, int hi);

// The options a subcommand accepts: each name (without the dashes) with the number of values it
// takes (0 for a flag).
struct OptionSpec {
    std::string name;
    int values = 1;
};

// The words after the subcommand, split into positional words and options.  The output options
// (--csv, --json, --si, --help) are taken by the caller before this sees the words.
class Args {
public:
    Args(const std::string& command, const std::vector<std::string>& words, const std::vector<OptionSpec>& spec);

    const std::string& Command() const { return command_; }
    const std::vector<std::string>& Positional() const { return positional_; }
    bool Has(const std::string& name) const { return options_.count(name) != 0; }
    // The values of an option given once (a repeated option is a usage error).
    const std::vector<std::string>& Values(const std::string& name) const;
    // A numeric option: its value, or nullopt when absent.
    std::optional<double> Number(const std::string& name) const;
    // A numeric option that must lie in [lo, hi] (shown values, in `unit`); the message names the
    // range.  A value within a thousandth of a bound (as shown rounded) is taken as that bound.
    std::optional<double> NumberIn(const std::string& name, double lo, double hi, const std::string& unit) const;
    // At most `n` positional words; more is a usage error.
    void ExpectPositional(size_t min, size_t max, const std::string& what) const;

private:
    std::string command_;
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> options_;
};

// The range text of a message: "between -76 and 158 °F".
std::string RangeText(double lo, double hi, const std::string& unit);
// A number as messages show it: up to six significant digits, never an exponent for the
// program's ranges ("158", "-76", "0.1", "1e+06" only far outside them).
std::string ShortNumber(double x);

// One cell: the text as the screens show it, and whether it is a number (written as a JSON
// number and, without its digit grouping, as a CSV field).
struct Cell {
    std::string text;
    bool number = false;
};
Cell Num(std::string text);
Cell Text(std::string text);

// A result table: a title, column names with their units, rows of cells.
struct Table {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::string> units;   // "" where a column has none
    std::vector<std::vector<Cell>> rows;
    void AddColumn(std::string name, std::string unit = {});
    void AddRow(std::vector<Cell> row);
};

enum class OutputForm { Table, Csv, Json };

// What a run writes: tables and, in the table form, lines of text between them.
class Output {
public:
    void Add(Table t) { tables_.push_back(std::move(t)); }
    void Write(std::FILE* out, OutputForm form, const std::string& command, bool si) const;

private:
    std::vector<Table> tables_;
};

// The run's settings and the reference database, opened read-only on first use.
class Context {
public:
    explicit Context(std::string dataDirectory, bool si) : dataDirectory_(std::move(dataDirectory)), si_(si) {}
    ~Context();
    bool SI() const { return si_; }
    const core::Database& Database();

private:
    std::string dataDirectory_;
    bool si_;
    std::unique_ptr<core::Database> db_;
};

// The subcommands.  Each reads its arguments, computes and adds its tables to `out`.
struct Command {
    const char* name;
    const char* summary;
    const char* help;   // the text of `orvane-calc NAME --help`
    std::vector<OptionSpec> options;
    void (*run)(Context& ctx, const Args& args, Output& out);
    // Help that needs the reference database (the names it holds), written after `help`.
    void (*helpTail)(Context& ctx, std::FILE* out) = nullptr;
};
const std::vector<Command>& Commands();

// Per-subject commands (one file each).
Command PsychCommand();
Command RefrigerantCommand();
Command CycleCommand();
Command LoadsCommand();
Command PartLoadCommand();
Command EconCommand();
Command SolarCommand();
Command SitesCommand();

} // namespace calc
