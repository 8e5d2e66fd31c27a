#pragma once

#include <QByteArray>

#include <functional>

// The characters a PDF's text layer gives its glyphs. Qt's PDF writer names each glyph of a font
// in its ToUnicode map by the lowest code point the font maps to that glyph, and CJK fonts map
// the Kangxi radicals to the glyphs of the ideographs: "日期" is read back as "⽇期", "最大" as
// "最⼤". The pages know which character they drew with each glyph, and say it here.

// The character a page drew with the glyph that the PDF names by written; written itself when
// that is what was drawn.
using DrawnCharacter = std::function<char16_t(char16_t written)>;

// The PDF with every character of its ToUnicode maps that drawn changes put right. Each map is
// rewritten in place, four hex digits for four, so every offset and length in the file stays;
// a run of glyphs named by one range of code points is changed only when all of it moves alike.
QByteArray mendTextLayer(QByteArray pdf, const DrawnCharacter& drawn);
