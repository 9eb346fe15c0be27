// Filling the facility list with 32,766 items: the control's ShowVendorFacilities on a shown PelmoraWidget
// (the list model resets once for the whole fill) against a QTreeWidget filled item by item with the same text,
// and against the same call on a control with no Qt view, which is the share of the core. Each figure is the
// median of several runs on fresh objects, including the layout and paint that follow the fill.
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control/pelmora.h"
#include "qt/pelmora_widget.h"

namespace {

constexpr int kItems = 32766;
constexpr int kRuns = 7;
const char* const kTypes = "TypeID;TypeName/1;Warehouse/2;Office/3;Depot/";
const char* const kStatuses = "StatusID;StatusName/1;Active/2;Closed/";

class SilentMessageBoxes : public pelmora::ui::MessageBoxes {
public:
    int Show(std::string_view, int, std::string_view) override { return kOk; }
};

std::string FacilityTable() {
    std::string text = "VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment/";
    for (int row = 1; row <= kItems; ++row) {
        const std::string id = std::to_string(row);
        text += id + ";7;Facility " + id + ";" + std::to_string(row % 3 + 1) + ";1;Comment on facility " + id + "/";
    }
    return text;
}

// Milliseconds `work` takes, with the events it leaves (layout, paint) processed.
template <typename Work>
double Milliseconds(Work&& work) {
    QApplication::processEvents();  // what earlier runs left is not this run's
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string facilities = FacilityTable();
    const QString facilities_text = QString::fromStdString(facilities);
    SilentMessageBoxes boxes;
    {
        // The first shown window loads fonts and the style; that is no part of any fill.
        QWidget warm_up;
        warm_up.show();
        QApplication::processEvents();
    }

    const auto core_run = [&] {
        pelmora::Pelmora control(boxes);
        control.Separators(";", "/", "|");
        control.SetTable(pelmora::TableProperty::kFacilityTypeArray, kTypes);
        control.SetTable(pelmora::TableProperty::kFacilityStatusArray, kStatuses);
        control.SetTable(pelmora::TableProperty::kVendorFacilityArray, facilities);
        control.SetVendorID(7);
        return Milliseconds([&] { control.ShowVendorFacilities(); });
    };
    const auto widget_run = [&] {
        pelmora::qt::PelmoraWidget widget(boxes);
        widget.Separators(";", "/", "|");
        widget.setFacilityTypeArray(kTypes);
        widget.setFacilityStatusArray(kStatuses);
        widget.setVendorFacilityArray(facilities_text);
        widget.setVendorID(7);
        widget.show();
        QApplication::processEvents();
        const double ms = Milliseconds([&] { widget.ShowVendorFacilities(); });
        if (widget.control().screen().lstVendorFacility.Count() != kItems) std::abort();
        return ms;
    };
    const std::vector<QString> type_names = {QStringLiteral("Warehouse"), QStringLiteral("Office"),
                                             QStringLiteral("Depot")};
    const auto tree_widget_run = [&] {
        QTreeWidget tree;
        tree.setColumnCount(4);
        tree.setRootIsDecorated(false);
        tree.setUniformRowHeights(true);
        tree.show();
        QApplication::processEvents();
        return Milliseconds([&] {
            for (int row = 1; row <= kItems; ++row) {
                const QString id = QString::number(row);
                auto* item = new QTreeWidgetItem(&tree);
                item->setText(0, QStringLiteral("Facility ") + id);
                item->setText(1, type_names[static_cast<std::size_t>(row % 3)]);
                item->setText(2, QStringLiteral("Active"));
                item->setText(3, QStringLiteral("Comment on facility ") + id);
            }
        });
    };
    // The three take turns, so that no one of them always runs on a warmer heap than the others.
    std::vector<double> core_times, widget_times, tree_widget_times;
    for (int run = 0; run < kRuns; ++run) {
        core_times.push_back(core_run());
        widget_times.push_back(widget_run());
        tree_widget_times.push_back(tree_widget_run());
    }
    const double core_ms = Median(core_times);
    const double widget_ms = Median(widget_times);
    const double tree_widget_ms = Median(tree_widget_times);

    std::printf("items                                 %d (median of %d runs)\n", kItems, kRuns);
    std::printf("ShowVendorFacilities, no view           %8.1f ms\n", core_ms);
    std::printf("ShowVendorFacilities, PelmoraWidget     %8.1f ms\n", widget_ms);
    std::printf("  difference: the Qt view's share       %8.1f ms\n", widget_ms - core_ms);
    std::printf("QTreeWidget filled item by item         %8.1f ms\n", tree_widget_ms);
    std::printf("view's share / QTreeWidget              %8.2f\n", (widget_ms - core_ms) / tree_widget_ms);
    std::printf("whole PelmoraWidget fill / QTreeWidget  %8.2f\n", widget_ms / tree_widget_ms);
    return 0;
}
