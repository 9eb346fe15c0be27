#pragma once
// The console reporter of the benchmark programs, which also keeps each run's time so that a program can print
// its ratios after the table of runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace pelmora::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Which time of a run is kept: wall-clock time, or CPU time of the benchmark thread.
    enum class Clock { kReal, kCpu };

    // Colours only on a terminal, so a saved run reads as plain text.
    explicit RatioReporter(Clock clock);

    // Keeps each run's time, then prints the runs as the console reporter does. With --benchmark_repetitions the
    // median, which comes after the repetitions, is the figure kept; runs that failed are not kept.
    void ReportRuns(const std::vector<Run>& runs) override;

protected:
    // Seconds per iteration of the run of benchmark `name` with argument `arg` (kept under "name/arg", whatever
    // else the run's name holds, such as a fixed iteration count, and whatever unit the table shows); 0 when there
    // was no such run.
    double Seconds(const std::string& name, int arg) const;
    // Seconds per iteration of the run of the benchmark of that full name ("Load/Sqlite", as BENCHMARK_CAPTURE
    // names it); 0 when there was no such run.
    double Seconds(const std::string& name) const;

private:
    Clock clock_;
    std::map<std::string, double> seconds_;
};

}  // namespace pelmora::bench
