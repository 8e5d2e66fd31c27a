// One whole click of 出题 per mode, and with options, on the real window, against the floor that
// any worksheet costs: writing the 150 label texts alone. Each iteration times the floor and then
// the click, so both meet the same load on a busy machine; the counter x_floor is their ratio.

#include "app/platform.h"
#include "app/worksheet_state.h"
#include "base/core/readings.h"
#include "generate/core/presentation.h"
#include "generate/core/question_generator.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Program {
    WorksheetState state;
    Platform platform = realPlatform();
    std::unique_ptr<MainWindow> window;

    Program() {
        InitWorksheetState(state);
        window = std::make_unique<MainWindow>(state, platform);
        window->show();
        QApplication::processEvents();
    }
};

Program* program = nullptr;

// Writes two worksheets' worth of texts in turn, so that every write changes its label. On the
// grid: the operands of two sheets of the recipe being clicked (so their texts are as long as the
// click's), the signs alternating between "+" and "-". One expression a slot: the 50 expressions
// of two sheets of the recipe. The expression labels are made by a first click.
class LabelsOnly {
public:
    explicit LabelsOnly(const MainWindow& window, const Recipe& recipe) {
        const bool grid = presentationOf(recipe) == Presentation::Grid;
        const GridControls& g = window.grid;
        if (grid) {
            m_labels.assign(g.operandLabels.begin(), g.operandLabels.end());
            m_labels.insert(m_labels.end(), g.operatorLabels.begin(), g.operatorLabels.end());
        } else {
            m_labels.assign(window.expressions.labels.begin(), window.expressions.labels.end());
        }
        for (int turn = 0; turn < 2; ++turn) {
            const Sheet sheet = *makeSheet(recipe, quint64(1000 + turn)).sheet;
            for (const Question& question : sheet.questions)
                if (grid)
                    m_texts[turn] << numberToText(question.numbers[0])
                                  << numberToText(question.numbers[1]);
                else
                    m_texts[turn] << expressionText(question);
            for (int q = 0; grid && q < SlotCount; ++q)
                m_texts[turn] << operatorText(turn == 0 ? Operator::Plus : Operator::Minus);
        }
    }
    void write() {
        m_turn ^= 1;
        for (size_t i = 0; i < m_labels.size(); ++i)
            m_labels[i]->setText(m_texts[m_turn][i]);
    }

private:
    std::vector<QLabel*> m_labels;
    QStringList m_texts[2];
    int m_turn = 0;
};

void clickAgainstFloor(benchmark::State& state, OperationMode mode, const QString& max,
                       const QString& min, FormOptions options) {
    MainWindow& window = *program->window;
    window.forms.of(mode) = options;
    {
        // Only the click is measured; the range check as one types would open a message box.
        const QSignalBlocker blockTabs(window.controls.modeTabs);
        const QSignalBlocker blockMax(window.controls.rangeMax);
        const QSignalBlocker blockMin(window.controls.rangeMin);
        window.controls.modeTabs->setCurrentIndex(int(mode));
        window.controls.rangeMax->setText(max);
        window.controls.rangeMin->setText(min);
    }
    QApplication::processEvents();

    GenerateWorksheet(window); // makes the expression labels of the first such sheet
    using Clock = std::chrono::steady_clock;
    LabelsOnly floor(window, {mode, readInteger(max), readInteger(min), options});
    Clock::duration floorTime{}, clickTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        floor.write();
        const auto between = Clock::now();
        GenerateWorksheet(window);
        const auto end = Clock::now();
        floorTime += between - start;
        clickTime += end - between;
        state.SetIterationTime(std::chrono::duration<double>(end - between).count());
    }
    const auto perIteration = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               double(state.iterations());
    };
    state.counters["floor_us"] = perIteration(floorTime);
    state.counters["click_us"] = perIteration(clickTime);
    state.counters["x_floor"] = double(clickTime.count()) / double(floorTime.count());
}

struct Case {
    const char* name;
    OperationMode mode;
    const char* max;
    const char* min;
    FormOptions options = startingOptions(mode);
};

FormOptions with(void (*set)(FormOptions&)) {
    FormOptions o;
    set(o);
    return o;
}

const Case Cases[] = {
    {"addition 100/0", OperationMode::Addition, "100", "0"},
    {"subtraction 100/0", OperationMode::Subtraction, "100", "0"},
    {"mixed +- 100/0", OperationMode::MixedAddSubtract, "100", "0"},
    {"multiplication 99/9", OperationMode::Multiplication, "99", "9"},
    {"division 100/9", OperationMode::Division, "100", "9"},
    {"mixed x/ 100/9", OperationMode::MixedMultiplyDivide, "100", "9"},
    {"addition full 32 bits", OperationMode::Addition, "2147483647", "-2147483648"},
    {"subtraction full 32 bits", OperationMode::Subtraction, "2147483647", "-2147483648"},
    {"mixed +- full 32 bits", OperationMode::MixedAddSubtract, "2147483647", "-2147483648"},
    {"multiplication 2147483647/2147483646", OperationMode::Multiplication, "2147483647",
     "2147483646"},
    {"division 2147483647/2147483646", OperationMode::Division, "2147483647", "2147483646"},
    {"mixed x/ 2147483647/2147483646", OperationMode::MixedMultiplyDivide, "2147483647",
     "2147483646"},
    {"division 1000000/999999", OperationMode::Division, "1000000", "999999"},
    {"mixed x/ 1000000/999999", OperationMode::MixedMultiplyDivide, "1000000", "999999"},
    // The seventh tab as it starts (no trivial step), and with brackets and distinct questions.
    {"three numbers 100/0", OperationMode::Combined, "100", "0"},
    {"three numbers 100/0, brackets, distinct", OperationMode::Combined, "100", "0",
     with([](FormOptions& o) { o.noTrivial = o.brackets = o.distinct = true; })},
    // Options on the grid and as expressions.
    {"addition 100/0, carry, within, distinct", OperationMode::Addition, "100", "0",
     with([](FormOptions& o) {
         o.carry = ColumnRule::Always, o.within = o.noTrivial = o.distinct = true;
     })},
    {"mixed +- 20/0, blank", OperationMode::MixedAddSubtract, "20", "0",
     with([](FormOptions& o) { o.blank = o.within = true; })},
    {"division 89/9, remainder", OperationMode::Division, "89", "9",
     with([](FormOptions& o) { o.remainder = o.quotientBound = o.distinct = true; })},
};

} // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program shared;
    program = &shared;

    for (const Case& c : Cases)
        benchmark::RegisterBenchmark(c.name, clickAgainstFloor, c.mode, QString::fromUtf8(c.max),
                                     QString::fromUtf8(c.min), c.options)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
