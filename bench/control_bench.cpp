// Speed and memory of the control on the work a user does, headless, at 1,000, 2,048, 8,000 and 32,766 facilities
// (the last fills the facility table to its limit of 32,767 rows), each with its address row and one contact, with
// the countries and subdivisions of ISO 3166 as lookup tables. Every action goes through the widget model's user
// operations, as a front end drives it.
//
// Beside the actions, in the same run, the baseline LinearPass: one pass over the facility and contact tables
// comparing each row's key with a key that is not there, the work a lookup that scans must do. After the table of
// runs it prints the ratios the control aims for:
//   - a session of 100 inserts and 100 contact saves on tables 16 times larger (2,048 against 32,766 facilities)
//     costs at most 18 times the time;
//   - each single user action at the largest tables costs at most 3 times LinearPass;
// and the memory of a control holding the largest tables against the size of their text (at most twice it).
//
// Actions that append rows start from tables short of the rows they append, so that the last append fills the
// table to the size named. Times are CPU times of the benchmark thread (the machine is shared).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include <pelmora/table/named_columns.h>
#include "bench_tables.h"
#include "control_driver.h"
#include "heap_counter.h"
#include "ratio_reporter.h"
#include "steady_heap.h"

namespace pelmora::bench {
namespace {

constexpr int kSizes[] = {1000, 2048, 8000, 32766};
constexpr int kLargest = 32766;
constexpr int kSessionSteps = 100;
// Iterations of the single-save benchmarks: each appends a row.
constexpr int kSaves = 20;

const VendorTexts& TextsOf(int facilities, int contacts) {
    static std::map<std::pair<int, int>, VendorTexts> texts;
    auto [entry, made] = texts.try_emplace({facilities, contacts});
    if (made) entry->second = MakeVendorTexts(facilities, contacts);
    return entry->second;
}

// A control with the lookup tables, and the vendor's tables of `facilities` facilities and `contacts` contacts.
struct LoadedControl {
    LoadedControl(int facilities, int contacts, bool show = true) {
        ok = driver.SetUp() && driver.AssignVendorTables(TextsOf(facilities, contacts));
        if (show) ok = ok && control.ShowVendorFacilities().ok();
    }
    AnsweringMessageBoxes boxes;
    Pelmora control{boxes};
    ControlDriver driver{control, boxes};
    bool ok = false;
};

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Ends the benchmark with an error when the control showed a message or the list is not as expected: an action
// refused costs nothing and would measure nothing.
bool Check(benchmark::State& state, const LoadedControl& loaded, int expected_items) {
    if (!loaded.ok) {
        state.SkipWithError("the control refused the tables");
        return false;
    }
    if (loaded.boxes.shown != 0) {
        state.SkipWithError(("message shown: " + loaded.boxes.last_text).c_str());
        return false;
    }
    const int items = const_cast<Pelmora&>(loaded.control).screen().lstVendorFacility.Count();
    if (items != expected_items) {
        state.SkipWithError(("list holds " + std::to_string(items) + " items").c_str());
        return false;
    }
    return true;
}

void LinearPass(benchmark::State& state) {
    const VendorTexts& texts = TextsOf(Size(state), Size(state));
    const DataArray facilities = ParseTable(texts.facilities, kSeparators);
    const DataArray contacts = ParseTable(texts.contacts, kSeparators);
    const int facility_key = FindColumn(facilities, "VendorFacilityID", NameMatch::kExact);
    const int contact_key = FindColumn(contacts, "ObjectID", NameMatch::kExact);
    for (auto _ : state) {
        int found = 0;
        for (int row = 1; row <= facilities.LastRow(); ++row)
            found += facilities.At(row, facility_key).TextEquals("0N");
        for (int row = 1; row <= contacts.LastRow(); ++row) found += contacts.At(row, contact_key).TextEquals("0N");
        benchmark::DoNotOptimize(found);
    }
}

void AssignTables(benchmark::State& state) {
    const VendorTexts& texts = TextsOf(Size(state), Size(state));
    LoadedControl loaded(1, 1, false);
    for (auto _ : state) {
        loaded.ok = loaded.driver.SetUp() && loaded.driver.AssignVendorTables(texts);
    }
    if (!loaded.ok) state.SkipWithError("the control refused the tables");
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(texts.facilities.size() + texts.addresses.size() +
                                                      texts.contacts.size() + Lookups().countries.size() +
                                                      Lookups().states.size()));
}

void ReadBack(benchmark::State& state) {
    LoadedControl loaded(Size(state), Size(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const TableProperty property :
             {TableProperty::kVendorFacilityArray, TableProperty::kVendorFacilityAddressArray,
              TableProperty::kVendorFacilityContactArray}) {
            const Result<std::string> text = loaded.control.GetTable(property);
            if (!text.ok()) state.SkipWithError("a table could not be read back");
            bytes += text.value.size();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// As a host shows another vendor: VendorID empties the list (the clock stopped), then the list is filled anew.
void ShowVendorFacilities(benchmark::State& state) {
    LoadedControl loaded(Size(state), Size(state));
    for (auto _ : state) {
        state.PauseTiming();
        loaded.ok = loaded.control.SetVendorID(kVendorID).ok();
        state.ResumeTiming();
        loaded.ok = loaded.ok && loaded.control.ShowVendorFacilities().ok();
    }
    Check(state, loaded, Size(state));
}

// Selecting the last facility: every lookup behind the display scans to the end of its table.
void SelectFacility(benchmark::State& state) {
    LoadedControl loaded(Size(state), Size(state));
    for (auto _ : state) loaded.driver.SelectFacility(Size(state));
    if (Check(state, loaded, Size(state)) && loaded.control.SelectedFacilityID() != std::to_string(10000 + Size(state)))
        state.SkipWithError("the facility was not selected");
}

void TabSwitch(benchmark::State& state) {
    LoadedControl loaded(Size(state), Size(state));
    loaded.driver.SelectFacility(Size(state));
    int tab = 1;
    for (auto _ : state) {
        tab = 3 - tab;
        loaded.driver.ClickTab(tab);
    }
    if (Check(state, loaded, Size(state)) && loaded.control.CurrentContactTab() != tab)
        state.SkipWithError("the tab did not change");
}

// The Save click of an insert whose fields are filled in. The tables start kSaves rows short of the size, and each
// iteration saves one more facility, so the last save fills them to the size; the control stays loaded, as it is
// for a user saving one facility after another.
void SaveInsert(benchmark::State& state) {
    const int size = Size(state);
    LoadedControl loaded(size - kSaves, size - kSaves);
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.driver.StartInsert(++saved);
        state.ResumeTiming();
        loaded.driver.ClickSave();
    }
    Check(state, loaded, size - kSaves + saved);  // a new item in the list for every save, and no message
}

// The Save click of a contact typed on a tab where the selected facility has none: every iteration appends a row
// to the contact table, which starts kSaves rows short of the size. Four tabs of a facility, then the next one.
void SaveContactNewTab(benchmark::State& state) {
    const int size = Size(state);
    LoadedControl loaded(size, size - kSaves);
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int tab = 2 + saved % 4;
        if (tab == 2) loaded.driver.SelectFacility(size - saved / 4);
        loaded.driver.ClickTab(tab);
        loaded.driver.StartContactEdit(++saved);
        state.ResumeTiming();
        loaded.driver.ClickContactSave();
    }
    if (Check(state, loaded, size) && loaded.control.screen().cmdContactEdit.Caption() != "Edit")
        state.SkipWithError("the contact was not saved");
}

// The same saves as the first action after the tables were assigned and the list filled: the tables have not
// been read since they were made, so the save's scans find them in no cache.
void SaveInsertAfterLoad(benchmark::State& state) {
    const int size = Size(state);
    std::unique_ptr<LoadedControl> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.reset();  // the previous control goes while the clock is stopped
        loaded = std::make_unique<LoadedControl>(size - 1, size - 1);
        loaded->driver.StartInsert(1);
        state.ResumeTiming();
        loaded->driver.ClickSave();
        state.PauseTiming();
        const bool done = Check(state, *loaded, size);
        state.ResumeTiming();
        if (!done) break;
    }
}

void SaveContactNewTabAfterLoad(benchmark::State& state) {
    const int size = Size(state);
    std::unique_ptr<LoadedControl> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.reset();
        loaded = std::make_unique<LoadedControl>(size, size - 1);
        loaded->driver.SelectFacility(size);
        loaded->driver.ClickTab(2);
        loaded->driver.StartContactEdit(1);
        state.ResumeTiming();
        loaded->driver.ClickContactSave();
        state.PauseTiming();
        bool done = Check(state, *loaded, size);
        if (done && loaded->control.screen().cmdContactEdit.Caption() != "Edit") {
            state.SkipWithError("the contact was not saved");
            done = false;
        }
        state.ResumeTiming();
        if (!done) break;
    }
}

// 100 inserts, each followed by a contact saved on the new facility's second tab, typed as a user types them, on
// tables 100 rows short of the size.
void Session(benchmark::State& state) {
    const int size = Size(state);
    std::unique_ptr<LoadedControl> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.reset();
        loaded = std::make_unique<LoadedControl>(size - kSessionSteps, size - kSessionSteps);
        state.ResumeTiming();
        for (int step = 1; step <= kSessionSteps; ++step) {
            loaded->driver.StartInsert(step);
            loaded->driver.ClickSave();
            loaded->driver.ClickTab(2);
            loaded->driver.StartContactEdit(step);
            loaded->driver.ClickContactSave();
            loaded->driver.ClickTab(1);
        }
        state.PauseTiming();
        const bool done = Check(state, *loaded, size);
        state.ResumeTiming();
        if (!done) break;
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : kSizes) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond);
}
void SizesFewIterations(benchmark::internal::Benchmark* benchmark) {
    Sizes(benchmark);
    benchmark->Iterations(kSaves);
}

BENCHMARK(LinearPass)->Apply(Sizes);
BENCHMARK(AssignTables)->Apply(Sizes);
BENCHMARK(ReadBack)->Apply(Sizes);
BENCHMARK(ShowVendorFacilities)->Apply(Sizes);
BENCHMARK(SelectFacility)->Apply(Sizes);
BENCHMARK(TabSwitch)->Apply(Sizes);
BENCHMARK(SaveInsert)->Apply(SizesFewIterations);
BENCHMARK(SaveContactNewTab)->Apply(SizesFewIterations);
BENCHMARK(SaveInsertAfterLoad)->Apply(SizesFewIterations);
BENCHMARK(SaveContactNewTabAfterLoad)->Apply(SizesFewIterations);
BENCHMARK(Session)->Apply(Sizes)->Iterations(3);

// Keeps each run's CPU time per iteration so the ratios can be printed after the table.
class ControlReporter : public RatioReporter {
public:
    ControlReporter() : RatioReporter(Clock::kCpu) {}

    void PrintRatios() const {
        std::printf("\nRatios (goal in brackets; CPU time of the benchmark thread):\n");
        const double small = Seconds("Session", 2048);
        const double large = Seconds("Session", kLargest);
        std::printf("  Session growth, %d against 2048 facilities (tables 16.0x): time %.2fx [<= 18]\n", kLargest,
                    small > 0 ? large / small : 0);
        for (int i = 0; i + 1 < static_cast<int>(std::size(kSizes)); ++i) {
            const double from = Seconds("Session", kSizes[i]);
            const double to = Seconds("Session", kSizes[i + 1]);
            std::printf("    Session %5d -> %5d facilities: tables %.1fx, time %.2fx\n", kSizes[i], kSizes[i + 1],
                        static_cast<double>(kSizes[i + 1]) / kSizes[i], from > 0 ? to / from : 0);
        }
        const double pass = Seconds("LinearPass", kLargest);
        std::printf("  At %d facilities, against one LinearPass (%.3f ms); absolute time [<= 100 ms]:\n", kLargest,
                    pass * 1e3);
        const auto action_line = [&](const char* action, const char* note) {
            const double seconds = Seconds(action, kLargest);
            const double ratio = pass > 0 ? seconds / pass : 0;
            const char* verdict = seconds <= 0 || pass <= 0 ? "not run" : ratio <= 3 ? "met" : "NOT met";
            std::printf("    %-26s %6.2fx [<= 3] %-7s %8.3f ms%s\n", action, ratio, verdict, seconds * 1e3, note);
        };
        for (const char* action : {"SelectFacility", "TabSwitch", "SaveInsert", "SaveContactNewTab"})
            action_line(action, "");
        for (const char* action : {"SaveInsertAfterLoad", "SaveContactNewTabAfterLoad"})
            action_line(action, "  (first action after loading: tables in no cache)");
        for (const char* call : {"ShowVendorFacilities", "AssignTables", "ReadBack"}) {
            const double seconds = Seconds(call, kLargest);
            std::printf("    %-26s %6.2fx                %8.3f ms  (host call)\n", call, pass > 0 ? seconds / pass : 0,
                        seconds * 1e3);
        }
        const double per_step = Seconds("Session", kLargest) / (2 * kSessionSteps);
        std::printf("    Session per save           %6.2fx                %8.3f ms  (typing included)\n",
                    pass > 0 ? per_step / pass : 0, per_step * 1e3);
    }
};

// What a control holding the largest tables keeps on the heap, against the text of its tables.
void PrintMemory() {
    const VendorTexts& texts = TextsOf(kLargest, kLargest);
    const LookupTexts& lookups = Lookups();
    const std::string* all_texts[] = {&lookups.countries, &lookups.states,  &lookups.types, &lookups.statuses,
                                      &texts.facilities,  &texts.addresses, &texts.contacts};
    std::size_t text_bytes = 0;
    for (const std::string* text : all_texts) text_bytes += text->size();

    // The tables alone, parsed outside any control: what a control needs at the least.
    std::size_t cells = 0;
    std::size_t tables_alone = 0;
    for (const std::string* text : all_texts) {
        const std::size_t before = HeapInUse();
        const DataArray table = ParseTable(*text, kSeparators);
        tables_alone += HeapInUse() - before;
        cells += static_cast<std::size_t>(table.RowCount()) * static_cast<std::size_t>(table.ColumnCount());
    }

    const std::size_t before = HeapInUse();
    ResetHeapPeak();
    auto loaded = std::make_unique<LoadedControl>(kLargest, kLargest, false);
    const std::size_t holding = HeapInUse() - before;
    const std::size_t assign_peak = HeapPeak() - before;
    loaded->ok = loaded->ok && loaded->control.ShowVendorFacilities().ok();
    const std::size_t listed = HeapInUse() - before;
    ResetHeapPeak();
    for (const TableProperty property :
         {TableProperty::kVendorFacilityArray, TableProperty::kVendorFacilityAddressArray,
          TableProperty::kVendorFacilityContactArray})
        loaded->ok = loaded->control.GetTable(property).ok() && loaded->ok;
    const std::size_t read_peak = HeapPeak() - before;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    std::printf("\nMemory, %d facilities, %d addresses, %d contacts, %d countries, %d subdivisions (%s):\n", kLargest,
                kLargest, kLargest, lookups.country_rows, lookups.state_rows,
                lookups.from_iso_codes ? "iso-codes" : "generated");
    std::printf("  text of the seven tables       %8.2f MiB, %zu cells\n", mib(text_bytes), cells);
    std::printf("  tables parsed alone            %8.2f MiB, %.1f bytes per cell\n", mib(tables_alone),
                static_cast<double>(tables_alone) / static_cast<double>(cells));
    // The indexes of the key columns the control makes beside the tables (the lists come later).
    std::size_t index_bytes = 0;
    for (int property = 0; property < kTablePropertyCount; ++property)
        index_bytes += loaded->control.Table(static_cast<TableProperty>(property)).IndexBytes();
    const double held_ratio = static_cast<double>(holding) / static_cast<double>(text_bytes);
    std::printf(
        "  control holding them           %8.2f MiB, %.1f bytes per cell, %.2fx the text [<= 2.00] %s, %.3fx the "
        "tables alone and their indexes [about 1: no copy kept]\n",
        mib(holding), static_cast<double>(holding) / static_cast<double>(cells), held_ratio,
        held_ratio <= 2.0 ? "met" : "NOT met",
        static_cast<double>(holding) / static_cast<double>(tables_alone + index_bytes));
    std::printf("  of which the key indexes       %8.2f MiB, %.3fx the text\n", mib(index_bytes),
                static_cast<double>(index_bytes) / static_cast<double>(text_bytes));
    std::printf("  peak while assigning           %8.2f MiB, %.2fx the text\n", mib(assign_peak),
                static_cast<double>(assign_peak) / static_cast<double>(text_bytes));
    std::printf("  with the list shown            %8.2f MiB (list %.1f bytes per item)\n", mib(listed),
                static_cast<double>(listed - holding) / kLargest);
    std::printf("  peak while reading back three  %8.2f MiB\n", mib(read_peak));
    std::printf("  sizeof(Cell) %zu; process peak resident set %.1f MiB\n", sizeof(Cell),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (!loaded->ok) std::printf("  (the control refused the tables: figures above are not meaningful)\n");
}

}  // namespace
}  // namespace pelmora::bench

int main(int argc, char** argv) {
    pelmora::bench::KeepFreedMemoryInTheProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelmora::bench::ControlReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    pelmora::bench::PrintMemory();
    benchmark::Shutdown();
    return 0;
}
