#pragma once

#include <optional>

// The worksheet kinds, numbered as the tabs of 选择夹_选择方式: the mode is never stored, it is
// the current tab.
enum class OperationMode : int {
    Addition = 0,
    Subtraction = 1,
    MixedAddSubtract = 2,
    Multiplication = 3,
    Division = 4,
    MixedMultiplyDivide = 5,
    Combined = 6, // three numbers, two operations
};

// How many modes there are: the tabs, the mode numbers 1 … ModeCount of the command line and the
// sheet codes, and the size of every table kept per mode. Every place that must know each mode
// is a switch over OperationMode with no default, and the build treats a missing case as an
// error, so a new enumerator stops the build at each of them, starting with modeIndex below,
// which holds this count to the enumerators.
constexpr int ModeCount = 7;
constexpr int modeIndex(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
    case OperationMode::Multiplication:
    case OperationMode::Division:
    case OperationMode::MixedMultiplyDivide:
    case OperationMode::Combined:
        return int(mode);
    }
    return -1;
}
static_assert(modeIndex(OperationMode::Combined) == ModeCount - 1,
              "ModeCount counts every mode, numbered from 0 without gaps");

// How many numbers a question of the mode has.
constexpr int numbersIn(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
    case OperationMode::Multiplication:
    case OperationMode::Division:
    case OperationMode::MixedMultiplyDivide:
        return 2;
    case OperationMode::Combined:
        return 3;
    }
    return 0;
}

// The two-number modes come first: they are the modes the short sheet codes and the grid know,
// numbered 1 … TwoNumberModeCount.
constexpr int countTwoNumberModes() {
    int count = 0;
    while (count < ModeCount && numbersIn(OperationMode(count)) == 2)
        ++count;
    for (int m = count; m < ModeCount; ++m)
        if (numbersIn(OperationMode(m)) == 2) return -1;
    return count;
}
constexpr int TwoNumberModeCount = countTwoNumberModes();
static_assert(TwoNumberModeCount > 0, "the two-number modes come before every other mode");

// The mode a tab index selects; nothing outside the tabs (no tab selected is -1).
constexpr std::optional<OperationMode> modeAtTab(int index) {
    if (index < 0 || index >= ModeCount) return std::nullopt;
    return OperationMode(index);
}
