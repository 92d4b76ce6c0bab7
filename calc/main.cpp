// orvane-calc: the calculations of Orvane from the command line, for problem sets, answer keys
// and scripts.  It links the model libraries only and runs without a display.
#include "calc/CalcCommon.h"

#include "core/DataDirectory.h"
#include "core/Database.h"
#include "core/Globals.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifndef ORVANE_VERSION
// The version printed by --version when the build does not define one.
#define ORVANE_VERSION "0"
#endif

namespace {

// The command being run, for the messages ("orvane-calc psych: ...").
std::string gCommand;

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: orvane-calc [--si] [--csv | --json] COMMAND [ARGUMENTS]\n"
                 "The calculations of Orvane from the command line, with the numbers its screens show.\n\n"
                 "Commands:\n");
    // The command list comes from Commands(), so it shows every registered command with its name
    // padded to 12 characters.
    for (const calc::Command& c : calc::Commands()) std::fprintf(out, "  %-12s %s\n", c.name, c.summary);
    std::fprintf(out,
                 "\nOptions (anywhere on the line):\n"
                 "  --si        SI units (default: English units)\n"
                 "  --csv       comma-separated values, one header row per table\n"
                 "  --json      one JSON document\n"
                 "  --help      this text, or with a command that command's help\n"
                 "  --version   show the version and exit\n\n"
                 "Exit status: 0 done, 1 the reference database or a named file cannot be read,\n"
                 "2 a bad argument, 3 a state outside the tables or a relation that does not converge.\n"
                 "See orvane-calc(1).\n");
}

int Run(int argc, char** argv) {
    bool si = false, help = false;
    calc::OutputForm form = calc::OutputForm::Table;
    std::vector<std::string> words;
    // Global options are taken anywhere on the line, and every other word keeps its order for the
    // command.
    for (int i = 1; i < argc; ++i) {
        const std::string w = argv[i];
        if (w == "--si") si = true;
        else if (w == "--csv" || w == "--json") {
            const calc::OutputForm f = w == "--csv" ? calc::OutputForm::Csv : calc::OutputForm::Json;
            // Giving the same form twice is allowed; only a mix of --csv and --json is refused.
            if (form != calc::OutputForm::Table && form != f) calc::UsageError("--csv and --json exclude each other");
            form = f;
        } else if (w == "--help" || w == "-h") help = true;
        else if (w == "--version" && words.empty()) {
            std::printf("orvane-calc %s\n", ORVANE_VERSION);
            return calc::kExitOk;
        } else words.push_back(w);
    }
    // With no command, --help prints usage to stdout with status ok, and anything else prints it
    // to stderr with the usage status.
    if (words.empty()) {
        if (help) {
            PrintUsage(stdout);
            return calc::kExitOk;
        }
        PrintUsage(stderr);
        return calc::kExitUsage;
    }
    const std::string name = words.front();
    words.erase(words.begin());
    for (const calc::Command& c : calc::Commands()) {
        if (name != c.name) continue;
        // Set before anything that can throw, so main's error messages name the command.
        gCommand = name;
        // Set before the Context and the command run, because Shown reads UseSIUnits when it is
        // built.
        UseSIUnits = si ? kTrue : kFalse;
        calc::Context ctx(core::DataDirectory(core::ExecutableDirectory()), si);
        if (help) {
            std::fputs(c.help, stdout);
            // The help tail needs the context, because the refrigerant list is read from the
            // database.
            if (c.helpTail) c.helpTail(ctx, stdout);
            return calc::kExitOk;
        }
        const calc::Args args(name, words, c.options);
        calc::Output out;
        c.run(ctx, args, out);
        // Output is written only after run returns, so a command that throws writes none of its
        // tables.
        out.Write(stdout, form, name, si);
        // A failed flush of stdout turns a finished run into the environment status.
        return std::fflush(stdout) == 0 ? calc::kExitOk : calc::kExitEnvironment;
    }
    std::string names;
    for (const calc::Command& c : calc::Commands()) names += (names.empty() ? "" : ", ") + std::string(c.name);
    // There is no return after this, so an unknown command relies on UsageError throwing into
    // main.
    calc::UsageError("unknown command '" + name + "' (one of " + names + ")");
}

} // namespace

namespace calc {
const std::vector<Command>& Commands() {
    // Built once, on the first call, and kept in this order for the usage listing and the lookup
    // of commands.
    static const std::vector<Command> all{PsychCommand(), RefrigerantCommand(), CycleCommand(), LoadsCommand(),
                                          PartLoadCommand(), EconCommand(), SolarCommand(), SitesCommand()};
    return all;
}
} // namespace calc

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const calc::CalcError& e) {
        // CalcError carries its own exit status; the command's name is added only once Run has
        // recognised it.
        std::fprintf(stderr, "orvane-calc%s%s: %s\n", gCommand.empty() ? "" : " ", gCommand.c_str(), e.what());
        return e.Status();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane-calc%s%s: %s\n", gCommand.empty() ? "" : " ", gCommand.c_str(), e.what());
        // Any other standard exception is reported with the environment status.
        return calc::kExitEnvironment;
    }
}
