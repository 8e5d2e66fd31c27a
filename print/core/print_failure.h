#pragma once

#include "base/core/notice_title.h"

#include <QString>

// What the print window says when a print job could not start or ended in an error.
namespace PrintFailure {
inline const QString& Title = NoticeTitle;
// No installed font has every character a page shows; the package's first font choice has.
inline const QString NoCjkFont = QStringLiteral("找不到中文字体：请安装 fonts-noto-cjk");
// A character of the pages (a title's) that the font has no glyph for.
QString missingCharacter(QChar c);
// The print module is missing or will not load: the program was installed incompletely.
inline const QString NoModule = QStringLiteral("无法载入打印模块，不能打印：请重新安装本程序");
} // namespace PrintFailure

// Names the file the job was to write, or else the printer: "打印失败：无法写入
// /no/such/dir/a.pdf".
QString printFailureText(const QString& outputFile, const QString& printerName);
