// Filling the facility list with 32,766 items: the control's ShowVendorFacilities on a shown PelmoraWidget
// (the list model resets once for the whole fill) against a QTreeWidget filled item by item with the same text,
// and against the same call on a control with no Qt view, which is the share of the core. Prints the figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTreeWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "control/pelmora.h"
#include "qt/pelmora_widget.h"

namespace {

constexpr int kItems = 32766;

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

template <typename Work>
double Milliseconds(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();  // layout and the first paint of what was filled
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string facilities = FacilityTable();
    const char* types = "TypeID;TypeName/1;Warehouse/2;Office/3;Depot/";
    const char* statuses = "StatusID;StatusName/1;Active/2;Closed/";
    SilentMessageBoxes boxes;

    double core_ms = 0;
    {
        pelmora::Pelmora control(boxes);
        control.Separators(";", "/", "|");
        control.SetTable(pelmora::TableProperty::kFacilityTypeArray, types);
        control.SetTable(pelmora::TableProperty::kFacilityStatusArray, statuses);
        control.SetTable(pelmora::TableProperty::kVendorFacilityArray, facilities);
        control.SetVendorID(7);
        core_ms = Milliseconds([&] { control.ShowVendorFacilities(); });
        if (control.screen().lstVendorFacility.Count() != kItems) return 1;
    }

    double widget_ms = 0;
    {
        pelmora::qt::PelmoraWidget widget(boxes);
        widget.Separators(";", "/", "|");
        widget.setFacilityTypeArray(types);
        widget.setFacilityStatusArray(statuses);
        widget.setVendorFacilityArray(QString::fromStdString(facilities));
        widget.setVendorID(7);
        widget.show();
        QApplication::processEvents();
        widget_ms = Milliseconds([&] { widget.ShowVendorFacilities(); });
        if (widget.control().screen().lstVendorFacility.Count() != kItems) return 1;
    }

    double tree_widget_ms = 0;
    {
        const auto& names = std::vector<QString>{QStringLiteral("Warehouse"), QStringLiteral("Office"),
                                                 QStringLiteral("Depot")};
        QTreeWidget tree;
        tree.setColumnCount(4);
        tree.setRootIsDecorated(false);
        tree.setUniformRowHeights(true);
        tree.show();
        QApplication::processEvents();
        tree_widget_ms = Milliseconds([&] {
            for (int row = 1; row <= kItems; ++row) {
                const QString id = QString::number(row);
                auto* item = new QTreeWidgetItem(&tree);
                item->setText(0, QStringLiteral("Facility ") + id);
                item->setText(1, names[static_cast<std::size_t>(row % 3)]);
                item->setText(2, QStringLiteral("Active"));
                item->setText(3, QStringLiteral("Comment on facility ") + id);
            }
        });
    }

    std::printf("items                               %d\n", kItems);
    std::printf("core only (no view)                 %8.1f ms\n", core_ms);
    std::printf("PelmoraWidget (core + list model)   %8.1f ms\n", widget_ms);
    std::printf("  of which the Qt view              %8.1f ms\n", widget_ms - core_ms);
    std::printf("QTreeWidget, item by item           %8.1f ms\n", tree_widget_ms);
    std::printf("PelmoraWidget / QTreeWidget         %8.2f\n", widget_ms / tree_widget_ms);
    return 0;
}
