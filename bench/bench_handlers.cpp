// Speed of what follows a worksheet on the real window: "检查" in each mode, the snapshot that
// "打印" takes, the whole "打印" click with its preview closed at once, the preview window alone,
// and one print job into a PDF file. Build in Release; runs headless unless a display is named.

#include "app/platform.h"
#include "app/worksheet_state.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "mark/core/answer_rule.h"
#include "print/print_image.h"
#include "print/print_preview.h"
#include "settings/settings_handlers.h"
#include "ui/main_window.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

#include <sys/resource.h>

namespace {

struct Program {
    QTemporaryDir programDir; // where "1.jpg" goes
    WorksheetState state;
    Platform platform = realPlatform();
    std::unique_ptr<MainWindow> window;

    Program() {
        platform.snapshotDir = programDir.path();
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

void snapshot(benchmark::State& state) {
    program->prepareWorksheet(OperationMode::Addition);
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshotOf(*program->window));
}

// The whole click of the main window's "打印": snapshot, JPEG, the file, and the print window
// built, shown and closed as soon as its event loop runs. Clicked again and again, as a parent
// does who prints a sheet and then another: freed memory goes back to the system only once the
// program rests, so a repeat click reuses it. With releasedAtOnce, the memory goes back at every
// close, as the program once did. The counter faults is the minor page faults per click.
void printClickPreviewClosedAtOnce(benchmark::State& state, bool releasedAtOnce) {
    program->prepareWorksheet(OperationMode::Addition);
    const auto minorFaults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    long faults = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, program->window.get(), [] {
            if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
        });
        const long before = minorFaults();
        OpenPrintPreview(*program->window);
        if (releasedAtOnce) returnFreedMemory();
        faults += minorFaults() - before;
    }
    state.counters["faults"] = double(faults) / double(state.iterations());
    program->window->memoryRelease.stop();
    returnFreedMemory();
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

    const char* const modes[] = {"addition",       "subtraction", "mixed +-",
                                 "multiplication", "division",    "mixed x/"};
    for (int mode = 0; mode < int(std::size(modes)); ++mode)
        benchmark::RegisterBenchmark((std::string("CheckAnswers ") + modes[mode]).c_str(),
                                     checkAnswers)
            ->Arg(mode)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("snapshotOf main window", snapshot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print click, preview closed at once, memory released at rest",
                                 printClickPreviewClosedAtOnce, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print click, preview closed at once, memory released at close",
                                 printClickPreviewClosedAtOnce, true)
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
