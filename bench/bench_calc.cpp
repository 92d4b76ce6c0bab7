// orvane-calc as scripts use it: one psychrometric state from process start to exit (goal
// 20 ms), and 10 000 states through `psych --batch` on standard input (goal 1 s).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs orvane-calc with `args`, standard input from `input` (or /dev/null), output discarded;
// the exit status, or -1 when it could not be started.
int RunCalc(std::vector<std::string> args, const std::string& input = "/dev/null") {
    args.insert(args.begin(), ORVANE_CALC);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, ORVANE_CALC, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_PsychProcessStartToExit(benchmark::State& state) {
    for (auto _ : state)
        if (RunCalc({"--si", "psych", "--tdb", "25", "--rh", "50"}) != 0) state.SkipWithError("orvane-calc failed");
}
BENCHMARK(BM_PsychProcessStartToExit)->Unit(benchmark::kMillisecond);

// 10 000 states over the chart's range: dry bulbs -10 … 45 °C, relative humidities 5 … 95 %.
void BM_PsychBatch10000(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("bench-calc-" + std::to_string(getpid()) + ".csv");
    {
        std::ofstream out(file);
        out << "tdb,rh\n";
        for (int i = 0; i < 10000; ++i) out << -10 + (i % 111) * 0.5 << ',' << 5 + (i / 111) % 91 << '\n';
    }
    for (auto _ : state)
        if (RunCalc({"--si", "--csv", "psych", "--batch"}, file.string()) != 0) state.SkipWithError("orvane-calc failed");
    std::filesystem::remove(file);
}
BENCHMARK(BM_PsychBatch10000)->Unit(benchmark::kMillisecond);

} // namespace
