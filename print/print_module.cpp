/*
 * Loads the print plugin from a shared library through QPluginLoader and offers it as Printing and
 * PrintDialogs objects that load it on first use. loadModule turns a failed load into a reason in
 * Chinese naming the file, also sent to qWarning. ModulePrinting keeps its own single load of its
 * path and forwards each call to it, falling back to a warning or false. ModulePrintDialogs goes
 * through printModule, whose function-local static loads printModulePath once per program run.
 */
#include "print/print_module.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "print/core/print_failure.h"
#include "print/printing.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QPluginLoader>

#include <optional>

namespace {

// Exactly one of the two is set: the module when it loaded, the problem when it did not.
struct LoadedModule {
    Printing* module = nullptr;
    QString problem; // why it would not load, naming the file
};

LoadedModule loadModule(const QString& path) {
    QPluginLoader loader(path);
    // A file that does not load and a plugin that does not implement Printing both come back as
    // null here and get the same message.
    if (auto* loaded = qobject_cast<Printing*>(loader.instance())) return {loaded, QString()};
    const QString problem =
        QStringLiteral("无法载入打印模块 %1：%2").arg(path, loader.errorString());
    qWarning("%s", qPrintable(problem));
    return {nullptr, problem};
}

class ModulePrinting final : public Printing {
public:
    explicit ModulePrinting(QString path) : m_path(std::move(path)) {}

    // Without the module the user is told so in a box over the window, and no print window
    // opens.
    void openPrintWindow(MainContext& owner, const QByteArray& snapshot) override {
        // Without the module no error string is passed back; the user sees the warning box
        // instead.
        if (Printing* printing = module())
            printing->openPrintWindow(owner, snapshot);
        else
            owner.platform.messages->warning(owner.controls.window, PrintFailure::Title,
                                             PrintFailure::NoModule);
    }
    // False without the module, so callers treat it like a cancelled dialog.
    bool choosePrinter(QPrinter& printer, QWidget* parent) override {
        Printing* printing = module();
        return printing && printing->choosePrinter(printer, parent);
    }
    bool writeSetPdf(const QString& path, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        // Passing error lets a failed load's reason reach the caller instead of an empty string.
        Printing* printing = module(error);
        return printing && printing->writeSetPdf(path, sheets, keys, options, error);
    }
    bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        Printing* printing = module(error);
        return printing && printing->writeSetPng(prefix, dpi, sheets, keys, options, error);
    }

private:
    Printing* module(QString* problem = nullptr) {
        // Set even when the load fails, so a failed load is not retried; this object's load is
        // separate from printModule's static one.
        if (!m_loaded) m_loaded = loadModule(m_path);
        if (!m_loaded->module && problem) *problem = m_loaded->problem;
        return m_loaded->module;
    }

    QString m_path;
    std::optional<LoadedModule> m_loaded; // tried once, on first use
};

class ModulePrintDialogs final : public PrintDialogs {
public:
    bool setUpPrinter(QPrinter& printer, QWidget* parent) override {
        // Uses the shared load of printModulePath, not any ModulePrinting's own path.
        Printing* module = printModule();
        return module && module->choosePrinter(printer, parent);
    }
};

} // namespace

Printing* printModule(QString* problem) {
    // Loaded once for the program's life: the window opens again and again, and a plugin's
    // instance stays until the program ends.
    static const LoadedModule loaded = loadModule(printModulePath());
    if (!loaded.module && problem) *problem = loaded.problem;
    return loaded.module;
}

QString printModulePath() {
    // Relative to the executable's directory, not the working directory.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../lib/vevuzov/print/libvevuzov_print.so"));
}

std::unique_ptr<Printing> makeModulePrinting(const QString& path) {
    return std::make_unique<ModulePrinting>(path);
}

std::unique_ptr<PrintDialogs> makeModulePrintDialogs() {
    return std::make_unique<ModulePrintDialogs>();
}
