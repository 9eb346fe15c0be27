/*
 * Keeps each run's time in seconds per iteration under the key "function/args" while passing the
 * runs on to the console table, so the Seconds lookups can form ratios after the run. The lookups
 * only see runs that ReportRuns has already handled; any other name gives 0.
 */
#include "ratio_reporter.h"

#include <unistd.h>

namespace pelmora::bench {

RatioReporter::RatioReporter(Clock clock)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), clock_(clock) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")) continue;
        // The adjusted times are in the run's unit.
        const double time = clock_ == Clock::kReal ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        // A run at 5 ms in kMillisecond has a multiplier of 1e3, so 0.005 is kept.
        seconds_[run.run_name.function_name + "/" + run.run_name.args] =
            time / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Seconds(const std::string& name, int arg) const {
    const auto found = seconds_.find(name + "/" + std::to_string(arg));
    return found == seconds_.end() ? 0 : found->second;
}

double RatioReporter::Seconds(const std::string& name) const {
    // A run with no arguments is kept under "Load/Sqlite/".
    const auto found = seconds_.find(name + "/");
    return found == seconds_.end() ? 0 : found->second;
}

}  // namespace pelmora::bench
