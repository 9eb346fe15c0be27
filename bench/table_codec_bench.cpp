// Speed and memory of the table text codec on facility-like tables of 2,047, 8,191 and 32,767 records (the last the
// most a text may hold) by 14 columns, beside baselines measured on the same text in the same run:
//   ScanSeparators  finds every separator and nothing else: the floor for any parse;
//   HandSplit       nested find/substr into std::vector<std::vector<std::string>>, as a user would write it;
//   HandJoin        those vectors joined back into one reserved string.
// After the runs it prints the ratios the codec aims for: ParseTable at most twice the time of the bare scan,
// FormatTable no slower than HandJoin, both linear in size (time per byte flat across sizes); and ParseTable
// against HandSplit, for comparison.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <pelmora/table/table_text.h>
#include "heap_counter.h"
#include "picker.h"
#include "ratio_reporter.h"
#include "steady_heap.h"

namespace pelmora {
namespace {

const TableSeparators kSeparators{"\t", "\n", ""};
using Rows = std::vector<std::vector<std::string>>;

// `records` records, header included, of facility-address-like values.
std::string FacilityText(int records) {
    static const char* const kNames[] = {"Northside Depot", "Harbor Warehouse", "Central Plant", "Elm St Store",
                                         "West Annex",      "Riverside Yard",   "Main Office",   "Cold Storage 2"};
    static const char* const kStreets[] = {"Industrial Pkwy", "Main St",      "Harbor Rd", "Elm Ave",
                                           "Commerce Dr",     "Airport Blvd", "Mill Ln",   "Oak St"};
    static const char* const kCities[] = {"Springfield", "Columbus", "Dayton",   "Toledo",
                                          "Akron",       "Fairview", "Lakewood", "Marion"};
    static const char* const kStatus[] = {"Active", "Closed", "Pending"};
    bench::Picker pick;
    std::string text =
        "VendorFacilityID\tName\tAddress1\tAddress2\tCity\tStateID\tZip\tCountryID\tPhone\tFax\tEmail\tType\t"
        "Status\tComment\n";
    for (int record = 1; record < records; ++record) {
        const std::string id = std::to_string(10000 + record);
        text += id + '\t';
        text += std::string(pick.From(kNames)) + '\t';
        text += std::to_string(1 + pick.Next() % 9999) + ' ' + pick.From(kStreets) + '\t';
        text += (pick.Next() % 4 == 0 ? "Suite " + std::to_string(100 + pick.Next() % 400) : std::string()) + '\t';
        text += std::string(pick.From(kCities)) + '\t';
        text += std::to_string(1 + pick.Next() % 50) + '\t';
        text += pick.Digits(5) + '\t';
        text += "1\t";
        text += "(614) 555-" + pick.Digits(4) + '\t';
        text += (pick.Next() % 3 == 0 ? "(614) 555-" + pick.Digits(4) : std::string()) + '\t';
        text += "site" + id + "@example.com\t";
        text += std::to_string(21 + pick.Next() % 3) + '\t';
        text += std::string(pick.From(kStatus)) + '\t';
        text += (pick.Next() % 5 == 0 ? "Dock at rear" : "") + std::string("\n");
    }
    return text;
}

const std::string& TextOf(int records) {
    static std::map<int, std::string> texts;
    auto [entry, made] = texts.try_emplace(records);
    if (made) entry->second = FacilityText(records);
    return entry->second;
}

// What a user would write: split the records, then each record's fields, into vectors of strings.
Rows HandSplit(std::string_view text, std::string_view field, std::string_view record) {
    Rows rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(record, start)) != std::string_view::npos; start = end + record.size()) {
        const std::string line(text.substr(start, end - start));
        std::vector<std::string> values;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find(field, from)) != std::string::npos; from = at + field.size()) {
            values.push_back(line.substr(from, at - from));
        }
        values.push_back(line.substr(from));
        rows.push_back(std::move(values));
    }
    return rows;
}

std::string HandJoin(const Rows& rows, std::string_view field, std::string_view record) {
    std::size_t size = 0;
    for (const auto& row : rows) {
        for (const auto& value : row) size += field.size() + value.size();
        size += record.size();
    }
    std::string text;
    text.reserve(size);
    for (const auto& row : rows) {
        for (const auto& value : row) {
            text += field;
            text += value;
        }
        text += record;
    }
    return text;
}

void ReportSize(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["records"] = static_cast<double>(state.range(0));
}

void ScanSeparators(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    const std::string_view view = text;
    for (auto _ : state) {
        std::size_t found = 0;
        std::size_t start = 0;
        for (std::size_t end; (end = view.find('\n', start)) != std::string_view::npos; start = end + 1) {
            const std::string_view line = view.substr(start, end - start);
            for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t', at + 1)) ++found;
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    ReportSize(state, text);
}

void ParseTableBench(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataArray table = ParseTable(text, kSeparators);
        benchmark::DoNotOptimize(table);
    }
    ReportSize(state, text);

    // Memory: what the made table holds on the heap, and the most the parse held at once, per cell.
    const std::size_t before = bench::HeapInUse();
    bench::ResetHeapPeak();
    const DataArray table = ParseTable(text, kSeparators);
    const double cells = static_cast<double>(table.RowCount()) * table.ColumnCount();
    state.counters["sizeof_cell"] = sizeof(Cell);
    state.counters["heap_per_cell"] = static_cast<double>(bench::HeapInUse() - before) / cells;
    state.counters["peak_per_cell"] = static_cast<double>(bench::HeapPeak() - before) / cells;
}

void HandSplitBench(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Rows rows = HandSplit(text, kSeparators.field, kSeparators.record);
        benchmark::DoNotOptimize(rows);
    }
    ReportSize(state, text);

    const std::size_t before = bench::HeapInUse();
    const Rows rows = HandSplit(text, kSeparators.field, kSeparators.record);
    const double cells = static_cast<double>(rows.size()) * static_cast<double>(rows.front().size());
    state.counters["heap_per_cell"] = static_cast<double>(bench::HeapInUse() - before) / cells;
}

void FormatTableBench(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    const DataArray table = ParseTable(text, kSeparators);
    for (auto _ : state) {
        std::string written = FormatTable(table, kSeparators);
        benchmark::DoNotOptimize(written);
    }
    ReportSize(state, text);
}

void HandJoinBench(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    const Rows rows = HandSplit(text, kSeparators.field, kSeparators.record);
    for (auto _ : state) {
        std::string written = HandJoin(rows, kSeparators.field, kSeparators.record);
        benchmark::DoNotOptimize(written);
    }
    ReportSize(state, text);
}

constexpr int kSizes[] = {2047, 8191, 32767};

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int records : kSizes) benchmark->Arg(records);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(ScanSeparators)->Apply(Sizes);
BENCHMARK(ParseTableBench)->Name("ParseTable")->Apply(Sizes);
BENCHMARK(HandSplitBench)->Name("HandSplit")->Apply(Sizes);
BENCHMARK(FormatTableBench)->Name("FormatTable")->Apply(Sizes);
BENCHMARK(HandJoinBench)->Name("HandJoin")->Apply(Sizes);

// Keeps each run's wall-clock time per iteration so the ratios can be printed after the table.
class CodecReporter : public bench::RatioReporter {
public:
    CodecReporter() : RatioReporter(Clock::kReal) {}

    void PrintRatios() const {
        std::printf("\nRatios (goal in brackets):\n");
        for (const int records : kSizes) {
            const double parse = Ratio("ParseTable", "HandSplit", records);
            const double format = Ratio("FormatTable", "HandJoin", records);
            const double floor = Ratio("ParseTable", "ScanSeparators", records);
            std::printf(
                "  %5d records: ParseTable/ScanSeparators %.2f [<= 2.00]  FormatTable/HandJoin %.2f [<= 1.00]"
                "  ParseTable/HandSplit %.2f\n",
                records, floor, format, parse);
        }
        for (const char* name : {"ParseTable", "FormatTable"}) {
            // Time per byte at the largest size against the smallest: 1.00 is perfectly linear.
            const double growth = Seconds(name, kSizes[2]) / Seconds(name, kSizes[0]) *
                                  static_cast<double>(TextOf(kSizes[0]).size()) /
                                  static_cast<double>(TextOf(kSizes[2]).size());
            std::printf("  %s time per byte, %d against %d records: %.2f [about 1]\n", name, kSizes[2], kSizes[0],
                        growth);
        }
    }

private:
    double Ratio(const std::string& name, const std::string& baseline, int records) const {
        const double below = Seconds(baseline, records);
        return below > 0 ? Seconds(name, records) / below : 0;
    }
};

}  // namespace
}  // namespace pelmora

int main(int argc, char** argv) {
    pelmora::bench::KeepFreedMemoryInTheProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelmora::CodecReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
