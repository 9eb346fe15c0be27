#include "pelmora_designer_plugin.h"

#include <QIcon>

#include <pelmora/qt/pelmora_widget.h>

PelmoraDesignerPlugin::PelmoraDesignerPlugin(QObject* parent) : QObject(parent) {}

// The class name a form stores; it must be the widget's full name, as the generated code declares it.
QString PelmoraDesignerPlugin::name() const { return QStringLiteral("pelmora::qt::PelmoraWidget"); }

QString PelmoraDesignerPlugin::group() const { return QStringLiteral("Pelmora"); }

QString PelmoraDesignerPlugin::toolTip() const { return QStringLiteral("Vendor facilities and their contacts"); }

QString PelmoraDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "The Pelmora control: a vendor's facility list, the selected facility's fields and address, and its "
        "contacts on five tabs. The host hands it every table as delimited text at run time and reads the edited "
        "tables back; it stores no property values on the form.");
}

// In angle brackets, so that Designer stores it as a global include and uic writes #include <pelmora/...>, the
// way the installed package is included.
QString PelmoraDesignerPlugin::includeFile() const { return QStringLiteral("<pelmora/qt/pelmora_widget.h>"); }

QIcon PelmoraDesignerPlugin::icon() const { return {}; }

bool PelmoraDesignerPlugin::isContainer() const { return false; }

QWidget* PelmoraDesignerPlugin::createWidget(QWidget* parent) { return new pelmora::qt::PelmoraWidget(parent); }

// A new instance is named "pelmora" and takes the control's own size.
QString PelmoraDesignerPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        "  <widget class=\"pelmora::qt::PelmoraWidget\" name=\"pelmora\"/>\n"
        "</ui>\n");
}

bool PelmoraDesignerPlugin::isInitialized() const { return initialized_; }

void PelmoraDesignerPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }
