#include "print/print_module.h"

#include "app/platform.h"
#include "print/printing.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QPluginLoader>

namespace {

class ModulePrinting final : public Printing {
public:
    void openPrintWindow(MainContext& owner, const QByteArray& snapshot) override {
        if (Printing* module = printModule()) module->openPrintWindow(owner, snapshot);
    }
    bool choosePrinter(QPrinter& printer, QWidget* parent) override {
        Printing* module = printModule();
        return module && module->choosePrinter(printer, parent);
    }
    bool writeSetPdf(const QString& path, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        Printing* module = printModule(error);
        return module && module->writeSetPdf(path, sheets, keys, options, error);
    }
    bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        Printing* module = printModule(error);
        return module && module->writeSetPng(prefix, dpi, sheets, keys, options, error);
    }
};

class ModulePrintDialogs final : public PrintDialogs {
public:
    bool setUpPrinter(QPrinter& printer, QWidget* parent) override {
        Printing* module = printModule();
        return module && module->choosePrinter(printer, parent);
    }
};

} // namespace

Printing* printModule(QString* problem) {
    // Loaded once for the program's life: the window opens again and again, and a plugin's
    // instance stays until the program ends.
    static QString loadProblem;
    static Printing* const module = [] {
        const QString path = printModulePath();
        QPluginLoader loader(path);
        auto* loaded = qobject_cast<Printing*>(loader.instance());
        if (!loaded) {
            loadProblem = QStringLiteral("无法载入打印模块 %1：%2").arg(path, loader.errorString());
            qWarning("%s", qPrintable(loadProblem));
        }
        return loaded;
    }();
    if (!module && problem) *problem = loadProblem;
    return module;
}

QString printModulePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../lib/vevuzov/print/libvevuzov_print.so"));
}

std::unique_ptr<Printing> makeModulePrinting() {
    return std::make_unique<ModulePrinting>();
}

std::unique_ptr<PrintDialogs> makeModulePrintDialogs() {
    return std::make_unique<ModulePrintDialogs>();
}
