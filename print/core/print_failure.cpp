/*
 * Words print failures for the user, naming the file to write first, else the printer, else saying
 * there is no printer at all.
 */
#include "print/core/print_failure.h"

QString printFailureText(const QString& outputFile, const QString& printerName) {
    if (!outputFile.isEmpty()) return QStringLiteral("打印失败：无法写入 %1").arg(outputFile);
    if (!printerName.isEmpty())
        return QStringLiteral("打印失败：打印机 %1 无法打印").arg(printerName);
    return QStringLiteral("打印失败：没有可用的打印机");
}

QString PrintFailure::missingCharacter(QChar c) {
    return QStringLiteral("字体中没有“%1”（U+%2）这个字，无法印出：请改用别的字")
        .arg(c)
        .arg(c.unicode(), 4, 16, QChar(u'0'));
}
