// A Qt host built against the installed package: it places PelmoraWidget on a window, drives it through its
// properties and invokable methods, and fails when the control does not answer as it must.
#include <QApplication>
#include <QMetaObject>
#include <cstdio>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelmora::qt::PelmoraWidget widget;
    QStringList notified;
    // Collects each propertyChanged name for comparison with the three assigned properties.
    QObject::connect(&widget, &pelmora::qt::PelmoraWidget::propertyChanged,
                     [&](const QString& name) { notified.append(name); });
    widget.show();

    // Stays -1 if the call never runs; the check expects Separators to return 0.
    int status = -1;
    // Calls Separators by name through the meta-object, as a form-loaded host does. This succeeds
    // only if Separators is invokable with three QString arguments.
    const bool invoked = QMetaObject::invokeMethod(&widget, "Separators", Q_RETURN_ARG(int, status),
                                                   Q_ARG(QString, ";"), Q_ARG(QString, "/"), Q_ARG(QString, "|"));
    int failures = 0;
    const auto expect = [&](bool condition, const char* what) {
        if (condition) return;
        std::fprintf(stderr, "widgets_consumer: %s\n", what);
        ++failures;
    };
    expect(invoked && status == 0, "Separators through the meta-object failed");
    // setProperty returns true only for a declared property; for an unknown name, Qt adds a
    // dynamic property and returns false.
    expect(widget.setProperty("FacilityTypeArray", QStringLiteral("TypeID;TypeName/1;Depot/")),
           "FacilityTypeArray is not a property");
    // The read-back form puts a ';' before each row, as the core control does.
    expect(widget.property("FacilityTypeArray").toString() == QStringLiteral(";TypeID;TypeName/;1;Depot/"),
           "FacilityTypeArray read back");
    // The typed setters must also signal propertyChanged, as the check below expects.
    widget.setFacilityStatusArray(QStringLiteral("StatusID;StatusName/1;Active/"));
    widget.setVendorFacilityArray(
        QStringLiteral("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment/"
                       "41;7;North;1;1;/"));
    // The vendor facility table holds only facility 41, so the model's list should hold one item.
    expect(widget.ShowVendorFacilities() == 0 && widget.control().screen().lstVendorFacility.Count() == 1,
           "ShowVendorFacilities did not list the facility");
    // The model list must also be drawn by a Qt widget found under the same name.
    expect(widget.widgetNamed(QStringLiteral("lstVendorFacility")) != nullptr, "no Qt widget renders the list");
    expect(notified == QStringList({QStringLiteral("FacilityTypeArray"), QStringLiteral("FacilityStatusArray"),
                                    QStringLiteral("VendorFacilityArray")}),
           "propertyChanged was not signalled for each assignment");

    // The exit status is 0 only when every check passed.
    if (failures == 0) std::printf("widgets_consumer: ok\n");
    return failures == 0 ? 0 : 1;
}
