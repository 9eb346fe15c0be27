#pragma once
// The Designer plugin: offers PelmoraWidget in the widget box under "Pelmora", so a host developer places the
// control on a form as any other widget. The form then names the class and includes "qt/pelmora_widget.h".

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class PelmoraDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit PelmoraDesignerPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    QString domXml() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    bool initialized_ = false;
};
