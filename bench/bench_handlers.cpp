// Speed of what follows a worksheet on the real window: "检查" in each mode, the snapshot that
// "打印" takes, the whole "打印" click with its preview closed at once (the first, one after the
// program rested, and repeated), the preview window alone, and one print job into a PDF file. Build
// in Release; runs headless unless a display is named.

#include "app/platform.h"
#include "app/worksheet_state.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "mark/core/answer_rule.h"
#include "print/print_image.h"
#include "print/print_preview.h"
#include "print/printing.h"
#include "settings/core/own_presets.h"
#include "settings/settings_handlers.h"
#include "ui/form_menu_builder.h"
#include "ui/linked_printing.h"
#include "ui/main_window.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace {

struct Program {
    QTemporaryDir programDir; // where "1.jpg" and the pupil's record go
    WorksheetState state;
    Platform platform = realPlatform();
    std::unique_ptr<MainWindow> window;

    Program() {
        platform.snapshotDir = programDir.path();
        platform.recordDir = programDir.filePath(QStringLiteral("data/vevuzov"));
        // The print code is linked into the bench, not loaded as the program loads it.
        platform.printing = makeLinkedPrinting();
        InitWorksheetState(state);
        window = std::make_unique<MainWindow>(state, platform);
        window->show();
        QApplication::processEvents();
    }

    // A revealed worksheet of the mode, every other answer right and the rest one off.
    void prepareWorksheet(OperationMode mode) {
        MainControls& c = window->controls;
        GridControls& g = window->grid;
        c.modeTabs->setCurrentIndex(int(mode));
        c.rangeMax->setText(QStringLiteral("99"));
        c.rangeMin->setText(QStringLiteral("2"));
        GenerateWorksheet(*window);
        while (!c.printButton->isVisible())
            AdvanceCover(*window);
        CheckAnswers(*window); // with empty answers: fills the answer key
        for (int q = 1; q <= SlotCount; ++q)
            g.answerBoxes[q - 1]->setText(
                QString::number(state.answerKey.at(q - 1) + (q % 2 ? 1 : 0)));
        QApplication::processEvents();
    }
};

Program* program = nullptr;

QByteArray jpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void checkAnswers(benchmark::State& state) {
    program->prepareWorksheet(OperationMode(state.range(0)));
    for (auto _ : state)
        CheckAnswers(*program->window);
    state.counters["wrong"] = program->state.wrongCount;
}

// The 题型 menu filled as a click opens it, with as many own presets as the argument: the first
// opening reads and judges the file, the others only see that it has not changed.
void formMenu(benchmark::State& state) {
    const OwnPresetFile file(program->platform.recordDir);
    for (const OwnPreset& preset : file.load())
        file.remove(preset.name);
    QList<OwnPreset> own;
    for (int i = 0; i < state.range(0); ++i)
        own << OwnPreset{
            QStringLiteral("周练 %1").arg(i),
            SheetRecipe{{SheetPart{{OperationMode::Addition, 20 + i, 0, {}}, -1, 25},
                         SheetPart{{OperationMode::Subtraction, 20 + i, 0, {}}, -1, 25}}}};
    if (!own.isEmpty()) file.add(own);
    QMenu* menu = &::formMenu(*program->window);
    program->window->ownPresets.loaded = false;
    QElapsedTimer first;
    first.start();
    emit menu->aboutToShow();
    state.counters["first_ms"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state)
        emit menu->aboutToShow();
}

void snapshot(benchmark::State& state) {
    program->prepareWorksheet(OperationMode::Addition);
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshotOf(*program->window));
}

// One whole click of the main window's "打印": snapshot, JPEG, the file, and the print window
// built, shown and closed as soon as its event loop runs; its time and minor page faults.
struct Click {
    double ms = 0;
    // The process's processor time, which the machine's other work does not add to.
    double cpuMs = 0;
    double faults = 0;
};

Click printClick() {
    const auto minorFaults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    const auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    QTimer::singleShot(0, program->window.get(), [] {
        if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    const long faultsBefore = minorFaults();
    const double cpuBefore = cpuMs();
    QElapsedTimer clock;
    clock.start();
    OpenPrintPreview(*program->window);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return {ms, cpuMs() - cpuBefore, double(minorFaults() - faultsBefore)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The rest the program takes 2 s after a print window closed, run at once: the release timer's
// own work.
void restAfterPrint() {
    program->window->memoryRelease.stop();
    returnFreedMemory();
}

// "打印" clicked again and again, as a parent does who prints a sheet and then another: freed
// memory goes back to the system only once the program rests, so a repeat click reuses it. With
// releasedAtOnce, the memory goes back at every close, as the program once did. The counter
// faults is the minor page faults per click.
void printClickRepeated(benchmark::State& state, bool releasedAtOnce) {
    program->prepareWorksheet(OperationMode::Addition);
    double faults = 0;
    for (auto _ : state) {
        faults += printClick().faults;
        if (releasedAtOnce) returnFreedMemory();
    }
    state.counters["faults"] = faults / double(state.iterations());
    restAfterPrint();
}

// A click that does not follow another within the rest (the program's first, or one after the
// memory went back to the system), timed against a repeat click right after it: x_repeat is the
// ratio of their medians, faults and repeat_faults their page faults. The first click of the
// process runs once; an after-rest click runs the rest before every iteration. x_repeat_cpu is
// the ratio of the processor times, steadier than the clock's while other work shares the machine.
void printClickAgainstRepeat(benchmark::State& state, bool firstInProcess) {
    program->prepareWorksheet(OperationMode::Addition);
    std::vector<double> clickMs, repeatMs, clickCpu, repeatCpu, clickFaults, repeatFaults;
    for (auto _ : state) {
        if (!firstInProcess) restAfterPrint();
        const Click click = printClick();
        const Click repeat = printClick();
        state.SetIterationTime(click.ms / 1e3);
        clickMs.push_back(click.ms);
        clickCpu.push_back(click.cpuMs);
        repeatCpu.push_back(repeat.cpuMs);
        clickFaults.push_back(click.faults);
        repeatMs.push_back(repeat.ms);
        repeatFaults.push_back(repeat.faults);
    }
    state.counters["repeat_ms"] = median(repeatMs);
    state.counters["x_repeat"] = median(clickMs) / median(repeatMs);
    state.counters["x_repeat_cpu"] = median(clickCpu) / median(repeatCpu);
    state.counters["faults"] = median(clickFaults);
    state.counters["repeat_faults"] = median(repeatFaults);
    restAfterPrint();
}

// The print window alone, decoding and scaling a snapshot it is handed.
void previewWindowOnly(benchmark::State& state) {
    program->prepareWorksheet(OperationMode::Addition);
    const QByteArray snapshotBytes = jpegOf(snapshotOf(*program->window));
    for (auto _ : state)
        PrintWindow preview(*program->window, snapshotBytes);
}

void printJobToPdf(benchmark::State& state) {
    program->prepareWorksheet(OperationMode::Addition);
    const QImage image = QImage::fromData(jpegOf(snapshotOf(*program->window)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(program->programDir.filePath(QStringLiteral("page.pdf")));
    for (auto _ : state)
        if (!printWorksheetPage(printer, image, QSize(564, 638)))
            state.SkipWithError("the print job did not start");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program shared;
    program = &shared;

    // Before anything else has snapshotted, encoded or shown a picture in this process.
    benchmark::RegisterBenchmark("print click, the first in the process", printClickAgainstRepeat,
                                 true)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const char* const modes[] = {"addition",       "subtraction", "mixed +-",
                                 "multiplication", "division",    "mixed x/"};
    for (int mode = 0; mode < int(std::size(modes)); ++mode)
        benchmark::RegisterBenchmark((std::string("CheckAnswers ") + modes[mode]).c_str(),
                                     checkAnswers)
            ->Arg(mode)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("题型 menu, own presets", formMenu)
        ->Arg(0)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("snapshotOf main window", snapshot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print click after a rest (memory back with the system)",
                                 printClickAgainstRepeat, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print click, repeated", printClickRepeated, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print click, repeated, memory released at every close",
                                 printClickRepeated, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print window alone", previewWindowOnly)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print job into a PDF", printJobToPdf)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
