#pragma once

#include <QString>

// The title of every message box the program shows: range warnings and print failures.
inline const QString NoticeTitle = QStringLiteral("温馨提示您：");
