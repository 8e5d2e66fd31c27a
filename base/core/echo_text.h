#pragma once

#include <QString>

// A value the user typed, as an error line may quote it: every control character written as an
// escape ("\n", "\t", "\e", "\x7f"), so that no byte of it can move the cursor or recolour the
// terminal, and anything past the first EchoLength characters cut off with "…". The quoted
// value never breaks its line.
inline constexpr int EchoLength = 60;
QString echoText(const QString& typed);
