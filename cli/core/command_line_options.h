#pragma once

// What the command line's parser and its help, manual page and option table share: the words
// of a few options and how an option is written.

#include "generate/core/option_table.h"

#include <QList>
#include <QString>

// Closes every usage error, pointing at --help.
inline const QString HelpHint = QStringLiteral("（用 --help 查看用法）");

// --trivial: the seventh mode's trivial steps back, which it leaves out unless told.
inline const QString TrivialOption = QStringLiteral("trivial");

inline const QString LayoutOption = QStringLiteral("layout");

// "-h" for a one-letter name, "--pdf" for a longer one.
QString dashed(const QString& name);

// "1–6": the numbers the modes go by, in tab order.
QString modeNumbers();

// An option row's word on the command line, and the rows of the options the command line has.
QString commandWord(const OptionRow& row);
QList<const OptionRow*> commandOptions();
