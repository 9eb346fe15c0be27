// The control through its Qt front end (PelmoraWidget, shown on the offscreen platform unless another is chosen) at
// 1,000 and 32,766 facilities, beside what a Qt developer would write by hand and the same work headless, in one
// run:
//   QtShowVendorFacilities  the host's ShowVendorFacilities through PelmoraWidget onto a list the host emptied
//                           (VendorID), the list then painted once;
//   QTreeWidgetFill         the baseline: a plain QTreeWidget of the same size filled item by item with the same
//                           four texts (prepared beforehand), then painted once;
//   QtSelectFacility, QtTabSwitch  a real mouse press on the last item, on a tab, then the event loop's paint of
//                           what changed (counters split the click from the paint);
//   SelectFacility, TabSwitch      the same actions headless;
//   Repaint                 one repaint of the whole widget with nothing changed;
//   QtShowMegabyteValue/N   a value of one megabyte without a blank (one long word) written into a field by the
//                           control, as showing a facility does, then painted: N = 0 the name's line edit, 1 the
//                           comment's multi-line box, 2 a combo box;
//   QtListMegabyteCell/N    a list of 13 facilities, one with a comment of a megabyte: N = 0 the host's
//                           ShowVendorFacilities and the list painted, N = 1 a repaint of the list alone;
//   QtFilterKeystroke       the facility filter as a user types "Harbor Depot 12" and clears it, one keystroke an
//                           iteration (the list painted after each); the worst keystroke is printed too;
//   QtFilterKeystrokeSorted the same, the list sorted by name;
//   QtFilterFirstKeystroke  the first keystroke after the host showed the list, when each facility's texts are
//                           folded for the search;
//   ProxyFilterKeystroke    the baseline: the same keystrokes into a QSortFilterProxyModel (fixed string, any
//                           column, case-insensitive) over a QStandardItemModel of the same texts, in a QTreeView
//                           of the same size.
// After the table it prints the ratios: QtShowVendorFacilities at most half of QTreeWidgetFill, and each Qt action
// at most twice its headless cost plus one repaint, each megabyte value shown within 100 ms, a megabyte cell added
// and painted within 10 ms, and a keystroke of the filter within 30 ms. Times are CPU times of the benchmark
// thread.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/ui/screen.h>
#include "bench_tables.h"
#include "control_driver.h"
#include "ratio_reporter.h"
#include "steady_heap.h"

namespace pelmora::bench {
namespace {

constexpr int kSizes[] = {1000, 32766};
constexpr int kLargest = 32766;

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

const VendorTexts& TextsOf(int facilities) {
    static std::map<int, VendorTexts> texts;
    auto [entry, made] = texts.try_emplace(facilities);
    if (made) entry->second = MakeVendorTexts(facilities, facilities);
    return entry->second;
}

// A shown PelmoraWidget holding the tables of `facilities` facilities, its list filled.
struct LoadedWidget {
    explicit LoadedWidget(int facilities) {
        ControlDriver driver(widget.control(), boxes);
        ok = driver.SetUp() && driver.AssignVendorTables(TextsOf(facilities)) && widget.ShowVendorFacilities() == 0;
        widget.resize(widget.sizeHint());
        widget.show();
        QApplication::processEvents();
        list = qobject_cast<QTreeView*>(widget.widgetNamed(QStringLiteral("lstVendorFacility")));
        tabs = qobject_cast<QTabBar*>(widget.widgetNamed(QStringLiteral("TabStrip1")));
        ok = ok && list != nullptr && tabs != nullptr;
    }

    // A left-button press and release at `point` of `target`, as the platform delivers them.
    static void Click(QWidget* target, QPoint point) {
        const QPointF local(point);
        const QPointF global(target->mapToGlobal(point));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // Clicks the list's last item, scrolled into view beforehand.
    void ClickLastItem() {
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        Click(list->viewport(), list->visualRect(last).center());
    }
    void ClickTab(int index) { Click(tabs, tabs->tabRect(index - 1).center()); }
    // What the event loop does after an input event: paints what the event changed, and only that.
    static void PaintChanges() { QApplication::processEvents(); }
    // One paint of the whole widget, changed or not.
    void PaintAll() {
        widget.repaint();
        QApplication::processEvents();
    }

    AnsweringMessageBoxes boxes;
    qt::PelmoraWidget widget{boxes};
    QTreeView* list = nullptr;
    QTabBar* tabs = nullptr;
    bool ok = false;
};

// CPU time of this thread, to split an action into the click (the control's work and the Qt widgets updated) and
// the paint that follows.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs `click` then `paint` per iteration; reports the share of each as counters.
template <typename Click, typename Paint>
void ClickAndPaint(benchmark::State& state, Click click, Paint paint) {
    double click_ms = 0;
    double paint_ms = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        click();
        const double clicked = ThreadMilliseconds();
        paint();
        click_ms += clicked - start;
        paint_ms += ThreadMilliseconds() - clicked;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["click_ms"] = click_ms / iterations;
    state.counters["paint_ms"] = paint_ms / iterations;
}

bool Check(benchmark::State& state, const LoadedWidget& loaded, int expected_items) {
    if (!loaded.ok) {
        state.SkipWithError("the widget refused the tables");
        return false;
    }
    if (loaded.boxes.shown != 0) {
        state.SkipWithError(("message shown: " + loaded.boxes.last_text).c_str());
        return false;
    }
    if (loaded.list->model()->rowCount() != expected_items) {
        state.SkipWithError("the Qt list does not show every facility");
        return false;
    }
    return true;
}

// As a host shows another vendor: VendorID empties the list (the clock stopped), then the list is filled anew,
// as the baseline fills an empty tree.
void QtShowVendorFacilities(benchmark::State& state) {
    LoadedWidget loaded(Size(state));
    for (auto _ : state) {
        state.PauseTiming();
        loaded.widget.setVendorID(kVendorID);
        QApplication::processEvents();
        state.ResumeTiming();
        loaded.ok = loaded.widget.ShowVendorFacilities() == 0;
        loaded.list->viewport()->repaint();
        QApplication::processEvents();
    }
    Check(state, loaded, Size(state));
}

// The four texts of every facility, as the list shows them, made once beforehand.
std::vector<QStringList> ListTexts(int facilities) {
    AnsweringMessageBoxes boxes;
    Pelmora control(boxes);
    ControlDriver driver(control, boxes);
    std::vector<QStringList> rows;
    if (!driver.SetUp() || !driver.AssignVendorTables(TextsOf(facilities)) || !control.ShowVendorFacilities().ok())
        return rows;
    const ui::ListView& list = control.screen().lstVendorFacility;
    for (int index = 1; index <= list.Count(); ++index) {
        const auto item = list.Item(index);
        rows.push_back({QString::fromStdString(item->Text()), QString::fromStdString(item->SubItem(1)),
                        QString::fromStdString(item->SubItem(2)), QString::fromStdString(item->SubItem(3))});
    }
    return rows;
}

void QTreeWidgetFill(benchmark::State& state) {
    const std::vector<QStringList> rows = ListTexts(Size(state));
    // The same size and columns as the control's list.
    LoadedWidget reference(1);
    QTreeWidget tree;
    tree.setColumnCount(4);
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.resize(reference.list->size());
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        tree.clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (const QStringList& texts : rows) new QTreeWidgetItem(&tree, texts);
        tree.viewport()->repaint();
        QApplication::processEvents();
    }
    if (tree.topLevelItemCount() != Size(state)) state.SkipWithError("the tree does not hold every facility");
}

void QtSelectFacility(benchmark::State& state) {
    LoadedWidget loaded(Size(state));
    loaded.list->scrollToBottom();
    QApplication::processEvents();
    ClickAndPaint(
        state, [&] { loaded.ClickLastItem(); }, LoadedWidget::PaintChanges);
    if (Check(state, loaded, Size(state)) &&
        loaded.widget.control().SelectedFacilityID() != std::to_string(10000 + Size(state)))
        state.SkipWithError("the click did not select the last facility");
}

void QtTabSwitch(benchmark::State& state) {
    LoadedWidget loaded(Size(state));
    loaded.list->scrollToBottom();
    QApplication::processEvents();
    loaded.ClickLastItem();
    int tab = 1;
    ClickAndPaint(
        state,
        [&] {
            tab = 3 - tab;
            loaded.ClickTab(tab);
        },
        LoadedWidget::PaintChanges);
    if (Check(state, loaded, Size(state)) && loaded.widget.control().CurrentContactTab() != tab)
        state.SkipWithError("the click did not change the tab");
}

void Repaint(benchmark::State& state) {
    LoadedWidget loaded(Size(state));
    loaded.list->scrollToBottom();
    loaded.ClickLastItem();
    ClickAndPaint(
        state, [] {}, [&] { loaded.PaintAll(); });
    Check(state, loaded, Size(state));
}

constexpr const char* kMegabyteFields[] = {"txtFacilityName", "txtFacilityComment", "cboFacilityType"};

void QtShowMegabyteValue(benchmark::State& state) {
    AnsweringMessageBoxes boxes;
    qt::PelmoraWidget widget(boxes);
    widget.resize(widget.sizeHint());
    widget.show();
    QApplication::processEvents();
    auto& field = static_cast<ui::TextInput&>(*widget.control().screen().form.Find(kMegabyteFields[state.range(0)]));
    // Two values, so that every write changes the text.
    const std::string values[] = {std::string(1 << 20, 'w'), std::string(1 << 20, 'v')};
    int next = 0;
    ClickAndPaint(
        state, [&] { field.SetText(values[next ^= 1]); }, LoadedWidget::PaintChanges);
    if (field.Text().size() != values[0].size()) state.SkipWithError("the field does not hold the whole value");
}

// A list of 13 facilities whose last comment is a megabyte of text with blanks.
void QtListMegabyteCell(benchmark::State& state) {
    VendorTexts texts = MakeVendorTexts(12, 12);
    std::string comment;
    while (comment.size() < (1u << 20)) comment += "Dock at rear, ring twice. ";
    texts.facilities += "10013\t7\tHarbor Depot 13\t1\t1\t" + comment + "\t2025-01-01\n";
    AnsweringMessageBoxes boxes;
    qt::PelmoraWidget widget(boxes);
    ControlDriver driver(widget.control(), boxes);
    bool ok = driver.SetUp() && driver.AssignVendorTables(texts) && widget.ShowVendorFacilities() == 0;
    widget.resize(widget.sizeHint());
    widget.show();
    QApplication::processEvents();
    auto* list = qobject_cast<QTreeView*>(widget.widgetNamed(QStringLiteral("lstVendorFacility")));
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            widget.setVendorID(kVendorID);
            QApplication::processEvents();
            state.ResumeTiming();
            ok = ok && widget.ShowVendorFacilities() == 0;
        }
        list->viewport()->repaint();
        QApplication::processEvents();
    }
    if (!ok || list->model()->rowCount() != 13) state.SkipWithError("the list does not show the 13 facilities");
}

// The filter texts of one round of typing: each prefix of a facility's name, then the empty text.
std::vector<QString> Keystrokes() {
    const QString typed = QStringLiteral("Harbor Depot 12");
    std::vector<QString> texts;
    for (qsizetype length = 1; length <= typed.size(); ++length) texts.push_back(typed.left(length));
    texts.emplace_back();
    return texts;
}

// The slowest keystroke of each filter benchmark, in milliseconds.
std::map<std::string, double>& WorstKeystroke() {
    static std::map<std::string, double> worst;
    return worst;
}

// Types the keystrokes round after round, one an iteration, calling `filter` with each text and painting `view`.
template <typename Filter>
void TypeKeystrokes(benchmark::State& state, const char* name, QTreeView& view, Filter filter) {
    const std::vector<QString> texts = Keystrokes();
    std::size_t next = 0;
    double worst = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        filter(texts[next]);
        view.viewport()->repaint();
        QApplication::processEvents();
        worst = std::max(worst, ThreadMilliseconds() - start);
        next = (next + 1) % texts.size();
    }
    WorstKeystroke()[name] = worst;
}

// `sorted`: the user sorted the list by name first.
void FilterKeystroke(benchmark::State& state, const char* name, bool sorted) {
    LoadedWidget loaded(Size(state));
    if (!Check(state, loaded, Size(state))) return;
    if (sorted) loaded.list->sortByColumn(0, Qt::AscendingOrder);
    loaded.widget.setFacilityFilter(QStringLiteral("H"));  // the texts folded once, as after a first keystroke
    TypeKeystrokes(state, name, *loaded.list, [&](const QString& text) { loaded.widget.setFacilityFilter(text); });
    if (loaded.widget.facilityCount() != Size(state)) state.SkipWithError("the list lost facilities");
}

void QtFilterKeystroke(benchmark::State& state) { FilterKeystroke(state, "QtFilterKeystroke", false); }
void QtFilterKeystrokeSorted(benchmark::State& state) { FilterKeystroke(state, "QtFilterKeystrokeSorted", true); }

void QtFilterFirstKeystroke(benchmark::State& state) {
    LoadedWidget loaded(Size(state));
    if (!Check(state, loaded, Size(state))) return;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.widget.setFacilityFilter(QString());
        loaded.widget.setVendorID(kVendorID);
        loaded.ok = loaded.widget.ShowVendorFacilities() == 0;
        QApplication::processEvents();
        state.ResumeTiming();
        loaded.widget.setFacilityFilter(QStringLiteral("H"));
        loaded.list->viewport()->repaint();
        QApplication::processEvents();
    }
    if (!loaded.ok || loaded.widget.shownFacilityCount() == 0) state.SkipWithError("the filter found nothing");
}

void ProxyFilterKeystroke(benchmark::State& state) {
    const std::vector<QStringList> rows = ListTexts(Size(state));
    QStandardItemModel items(0, 4);
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> cells;
        for (const QString& text : texts) cells.push_back(new QStandardItem(text));
        items.appendRow(cells);
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&items);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    LoadedWidget reference(1);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&proxy);
    view.resize(reference.list->size());
    view.show();
    QApplication::processEvents();
    TypeKeystrokes(state, "ProxyFilterKeystroke", view, [&](const QString& text) { proxy.setFilterFixedString(text); });
    if (items.rowCount() != Size(state)) state.SkipWithError("the model does not hold every facility");
}

// The headless actions, measured here again so the ratios compare figures of one run.
struct LoadedControl {
    explicit LoadedControl(int facilities) {
        ok = driver.SetUp() && driver.AssignVendorTables(TextsOf(facilities)) && control.ShowVendorFacilities().ok();
    }
    AnsweringMessageBoxes boxes;
    Pelmora control{boxes};
    ControlDriver driver{control, boxes};
    bool ok = false;
};

void SelectFacility(benchmark::State& state) {
    LoadedControl loaded(Size(state));
    for (auto _ : state) loaded.driver.SelectFacility(Size(state));
    if (!loaded.ok || loaded.control.SelectedFacilityID() != std::to_string(10000 + Size(state)))
        state.SkipWithError("the facility was not selected");
}

void TabSwitch(benchmark::State& state) {
    LoadedControl loaded(Size(state));
    loaded.driver.SelectFacility(Size(state));
    int tab = 1;
    for (auto _ : state) {
        tab = 3 - tab;
        loaded.driver.ClickTab(tab);
    }
    if (!loaded.ok || loaded.control.CurrentContactTab() != tab) state.SkipWithError("the tab did not change");
}

void ShowVendorFacilities(benchmark::State& state) {
    LoadedControl loaded(Size(state));
    for (auto _ : state) {
        state.PauseTiming();
        loaded.ok = loaded.control.SetVendorID(kVendorID).ok();
        state.ResumeTiming();
        loaded.ok = loaded.ok && loaded.control.ShowVendorFacilities().ok();
    }
    if (!loaded.ok) state.SkipWithError("the control refused");
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : kSizes) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(ShowVendorFacilities)->Apply(Sizes);
BENCHMARK(QtShowVendorFacilities)->Apply(Sizes);
BENCHMARK(QTreeWidgetFill)->Apply(Sizes);
BENCHMARK(SelectFacility)->Apply(Sizes);
BENCHMARK(QtSelectFacility)->Apply(Sizes);
BENCHMARK(TabSwitch)->Apply(Sizes);
BENCHMARK(QtTabSwitch)->Apply(Sizes);
BENCHMARK(Repaint)->Apply(Sizes);
BENCHMARK(QtShowMegabyteValue)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(QtListMegabyteCell)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(QtFilterKeystroke)->Apply(Sizes);
BENCHMARK(QtFilterKeystrokeSorted)->Apply(Sizes);
BENCHMARK(QtFilterFirstKeystroke)->Apply(Sizes)->Iterations(5);
BENCHMARK(ProxyFilterKeystroke)->Apply(Sizes);

// Keeps each run's CPU time per iteration so the ratios can be printed after the table.
class QtReporter : public RatioReporter {
public:
    QtReporter() : RatioReporter(Clock::kCpu) {}

    void PrintRatios() const {
        std::printf("\nRatios at %d facilities (goal in brackets; CPU time of the benchmark thread):\n", kLargest);
        const double shown = Ms("QtShowVendorFacilities");
        const double tree = Ms("QTreeWidgetFill");
        std::printf("  QtShowVendorFacilities / QTreeWidgetFill: %.3f ms / %.3f ms = %.2f [<= 0.50]\n", shown, tree,
                    tree > 0 ? shown / tree : 0);
        const double repaint = Ms("Repaint");
        for (const char* action : {"SelectFacility", "TabSwitch"}) {
            const double headless = Ms(action);
            const double through_qt = Ms(std::string("Qt") + action);
            const double budget = 2 * headless + repaint;
            std::printf("  Qt%s %.3f ms against 2 x %.3f ms headless + %.3f ms repaint = %.3f ms: %.2f [<= 1.00]\n",
                        action, through_qt, headless, repaint, budget, budget > 0 ? through_qt / budget : 0);
        }
        for (int field = 0; field < 3; ++field) {
            const double megabyte = Seconds("QtShowMegabyteValue", field) * 1e3;
            std::printf("  QtShowMegabyteValue in %s: %.3f ms [<= 100 ms]\n", kMegabyteFields[field], megabyte);
        }
        std::printf("  QtListMegabyteCell: shown %.3f ms, repainted %.3f ms [<= 10 ms]\n",
                    Seconds("QtListMegabyteCell", 0) * 1e3, Seconds("QtListMegabyteCell", 1) * 1e3);
        const double keystroke = Ms("QtFilterKeystroke");
        const double baseline = Ms("ProxyFilterKeystroke");
        std::printf("  QtFilterKeystroke %.3f ms, the slowest %.3f ms [<= 30 ms]; first keystroke %.3f ms [<= 30 ms]\n",
                    keystroke, WorstKeystroke()["QtFilterKeystroke"], Ms("QtFilterFirstKeystroke"));
        std::printf("  QtFilterKeystrokeSorted (the list sorted by name) %.3f ms, the slowest %.3f ms [<= 30 ms]\n",
                    Ms("QtFilterKeystrokeSorted"), WorstKeystroke()["QtFilterKeystrokeSorted"]);
        std::printf("  QtFilterKeystroke / ProxyFilterKeystroke: %.3f ms / %.3f ms (slowest %.3f ms) = %.2f\n",
                    keystroke, baseline, WorstKeystroke()["ProxyFilterKeystroke"],
                    baseline > 0 ? keystroke / baseline : 0);
    }

private:
    // Milliseconds per iteration at the largest size.
    double Ms(const std::string& name) const { return Seconds(name, kLargest) * 1e3; }
};

}  // namespace
}  // namespace pelmora::bench

int main(int argc, char** argv) {
    pelmora::bench::KeepFreedMemoryInTheProcess();
    // Measured without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pelmora::bench::QtReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
