// The Designer plugin as a form loader meets it: the loader finds the plugin in the build's plugin folder, builds
// the control from a form file and from the plugin's own template, and the control it builds works. The test
// links no Pelmora library, so every control it meets comes from the plugin.
#include <QAbstractItemView>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

namespace {

constexpr char kClassName[] = "pelmora::qt::PelmoraWidget";

// The plugin's interface, loaded from the build's plugin folder; null when there is none.
QDesignerCustomWidgetInterface* LoadPluginInterface() {
    const QDir dir(QStringLiteral(PELMORA_DESIGNER_PLUGIN_DIR));
    for (const QString& file : dir.entryList(QDir::Files)) {
        QPluginLoader loader(dir.filePath(file));
        if (auto* widget = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance())) return widget;
    }
    return nullptr;
}

}  // namespace

class DesignerPluginTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        loader_ = std::make_unique<QUiLoader>();
        // Only the build's own plugin: Qt's installed Designer plugins have no part in this.
        loader_->clearPluginPaths();
        loader_->addPluginPath(QStringLiteral(PELMORA_DESIGNER_PLUGIN_DIR));
    }

    void describesTheControlForTheWidgetBox() {
        QDesignerCustomWidgetInterface* plugin = LoadPluginInterface();
        QVERIFY2(plugin, "no Designer plugin in " PELMORA_DESIGNER_PLUGIN_DIR);
        QCOMPARE(plugin->name(), QString::fromLatin1(kClassName));
        QCOMPARE(plugin->group(), QStringLiteral("Pelmora"));
        QVERIFY(!plugin->isContainer());
        // A generated form includes the header the package installs, as <pelmora/...>.
        const QString include = plugin->includeFile();
        QVERIFY2(include.startsWith(QStringLiteral("<pelmora/")) && include.endsWith(u'>'), qPrintable(include));
        const QString source = include.mid(9, include.size() - 10);
        QVERIFY2(QFileInfo::exists(QStringLiteral(PELMORA_SOURCE_DIR "/src/") + source), qPrintable(include));
        QVERIFY(loader_->availableWidgets().contains(QString::fromLatin1(kClassName)));

        // What Designer drops on a form is the template: it must build the control.
        QByteArray dom = plugin->domXml().toUtf8();
        QBuffer buffer(&dom);
        std::unique_ptr<QWidget> dropped(loader_->load(&buffer));
        QVERIFY2(dropped, qPrintable(loader_->errorString()));
        QCOMPARE(dropped->metaObject()->className(), kClassName);
    }

    void formFileBuildsAWorkingControl() {
        QFile file(QStringLiteral(PELMORA_UI_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(loader_->load(&file));
        QVERIFY2(form, qPrintable(loader_->errorString()));
        auto* control = form->findChild<QWidget*>(QStringLiteral("facilities"));
        QVERIFY(control);
        QCOMPARE(control->metaObject()->className(), kClassName);  // not a QWidget stand-in
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The host drives it through the meta-object alone, as a form-based host does.
        int status = -1;
        QVERIFY(QMetaObject::invokeMethod(control, "Separators", Q_RETURN_ARG(int, status), Q_ARG(QString, ";"),
                                          Q_ARG(QString, "/"), Q_ARG(QString, "|")));
        QCOMPARE(status, 0);
        QVERIFY(control->setProperty("FacilityTypeArray", QStringLiteral("TypeID;TypeName/1;Depot/")));
        QVERIFY(control->setProperty("FacilityStatusArray", QStringLiteral("StatusID;StatusName/1;Active/")));
        QVERIFY(control->setProperty("VendorFacilityArray",
                                     QStringLiteral("VendorFacilityID;VendorID;Name;TypeID;StatusID;Comment/"
                                                    "41;7;North;1;1;/42;7;South;1;1;/")));
        QCOMPARE(control->property("FacilityTypeArray").toString(), QStringLiteral(";TypeID;TypeName/;1;Depot/"));
        QVERIFY(QMetaObject::invokeMethod(control, "ShowVendorFacilities", Q_RETURN_ARG(int, status)));
        QCOMPARE(status, 0);

        auto* list = control->findChild<QAbstractItemView*>(QStringLiteral("lstVendorFacility"));
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 2);
    }

private:
    std::unique_ptr<QUiLoader> loader_;
};

QTEST_MAIN(DesignerPluginTest)
#include "designer_plugin_test.moc"
