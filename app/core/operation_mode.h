#pragma once

#include <QString>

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
constexpr int ModeCount = 7;
// The modes the tab strip offers; three-number questions have no place on the grid.
constexpr int TabModeCount = 6;

// The mode a tab index selects; nothing outside the six tabs (no tab selected is -1).
constexpr std::optional<OperationMode> modeAtTab(int index) {
    if (index < 0 || index >= TabModeCount) return std::nullopt;
    return OperationMode(index);
}

// The operator texts the worksheet shows.
namespace OperatorText {
inline const QString Plus = QStringLiteral("+");
inline const QString Minus = QStringLiteral("-");
inline const QString Times = QStringLiteral("×");
inline const QString Divide = QStringLiteral("÷");
} // namespace OperatorText
