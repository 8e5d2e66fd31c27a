#pragma once

#include <QString>

#include <memory>

class PrintDialogs;
class Printing;

// The print module, loaded the first time it is asked for and kept; nullptr when it is missing
// or will not load, and then problem (if given) gets a one-line reason in Chinese.
Printing* printModule(QString* problem = nullptr);

// Where the print module lies: lib/vevuzov/print beside the program's bin/ (in the build tree
// too).
QString printModulePath();

// Printing and the print dialog through the print module (the one at path for printing), loaded
// on their first use. Without the module the print window does not open, the user is told so in
// a box, and the dialog answers as if cancelled.
std::unique_ptr<Printing> makeModulePrinting(const QString& path = printModulePath());
std::unique_ptr<PrintDialogs> makeModulePrintDialogs();
