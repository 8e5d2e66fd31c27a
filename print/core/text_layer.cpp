/*
 * Puts right the characters of a PDF's ToUnicode maps by editing its bytes in place. mendTextLayer
 * finds each begincmap…endcmap block, and mendSections walks each bfrange and then each bfchar
 * section inside it line by line. mendLine reads a line's four-hex-digit codes through codesOf and
 * rewrites the target ones with writeCode, so the file's length never changes.
 */
#include "print/core/text_layer.h"

#include <QList>

namespace {

constexpr int HexDigits = 4;

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The code in "<XXXX>" at at, or -1.
int codeAt(const QByteArray& pdf, qsizetype at) {
    // Six bytes are needed: '<', four hex digits and '>'. A longer code has no '>' at at + 5 and
    // is passed over, as is one running past the end of the data.
    if (at + HexDigits + 2 > pdf.size() || pdf[at] != '<' || pdf[at + HexDigits + 1] != '>')
        return -1;
    for (int i = 1; i <= HexDigits; ++i)
        if (!isHex(pdf[at + i])) return -1;
    return pdf.mid(at + 1, HexDigits).toInt(nullptr, 16);
}

void writeCode(QByteArray& pdf, qsizetype at, char16_t code) {
    // Four digits go in place of four: a char16_t never exceeds FFFF, so the padded text is always
    // four long and no offset in the file moves.
    pdf.replace(at + 1, HexDigits, QByteArray::number(code, 16).toUpper().rightJustified(4, '0'));
}

// The hex codes of one line of a bfrange or bfchar section, with where each stands.
struct Codes {
    QList<qsizetype> at;
    QList<int> values;
};
Codes codesOf(const QByteArray& pdf, qsizetype from, qsizetype to) {
    Codes codes;
    for (qsizetype at = pdf.indexOf('<', from); at >= 0 && at < to; at = pdf.indexOf('<', at + 1))
        if (const int code = codeAt(pdf, at); code >= 0) {
            codes.at << at;
            codes.values << code;
        }
    return codes;
}

// One line of a section: "<lo> <hi> <first>", "<lo> <hi> [<a> <b> …]" or "<code> <character>".
void mendLine(QByteArray& pdf, qsizetype from, qsizetype to, bool range,
              const DrawnCharacter& drawn) {
    const Codes codes = codesOf(pdf, from, to);
    // A range line's first two codes are its source bounds, and a bfchar line's first is its
    // source; only the codes after them are characters to mend, and a line with none is left
    // alone.
    const int firstTarget = range ? 2 : 1;
    if (codes.values.size() <= firstTarget) return;
    const bool array = range && pdf.indexOf('[', from) >= 0 && pdf.indexOf('[', from) < to;
    if (!range || array) {
        for (qsizetype i = firstTarget; i < codes.values.size(); ++i)
            if (const char16_t right = drawn(char16_t(codes.values[i])); right != codes.values[i])
                writeCode(pdf, codes.at[i], right);
        return;
    }
    const int first = codes.values[2];
    const int count = codes.values[1] - codes.values[0] + 1;
    // One offset must serve the whole run. For <0100> <0102> <0200>, if 0200 was drawn as 0280,
    // moved is 0x80, and the line is rewritten only when 0201 and 0202 also move by 0x80; a code
    // past FFFF leaves the line unchanged.
    const int moved = drawn(char16_t(first)) - first;
    if (moved == 0) return;
    for (int k = 1; k < count; ++k)
        if (first + k > 0xFFFF || drawn(char16_t(first + k)) - (first + k) != moved) return;
    writeCode(pdf, codes.at[2], char16_t(first + moved));
}

void mendSections(QByteArray& pdf, qsizetype from, qsizetype to, const QByteArray& name, bool range,
                  const DrawnCharacter& drawn) {
    const QByteArray begin = "begin" + name;
    const QByteArray end = "end" + name;
    for (qsizetype at = pdf.indexOf(begin, from); at >= 0 && at < to;
         at = pdf.indexOf(begin, at + 1)) {
        const qsizetype stop = pdf.indexOf(end, at);
        // A section not closed within this map ends the search for that name here. Lines are read
        // from after the begin marker's own line.
        if (stop < 0 || stop > to) return;
        qsizetype line = pdf.indexOf('\n', at);
        while (line >= 0 && line < stop) {
            const qsizetype next = pdf.indexOf('\n', line + 1);
            const qsizetype lineEnd = next < 0 || next > stop ? stop : next;
            mendLine(pdf, line + 1, lineEnd, range, drawn);
            line = next;
        }
    }
}

} // namespace

QByteArray mendTextLayer(QByteArray pdf, const DrawnCharacter& drawn) {
    // A ToUnicode map is a stream of its own, from "begincmap" to "endcmap".
    for (qsizetype at = pdf.indexOf("begincmap"); at >= 0; at = pdf.indexOf("begincmap", at + 1)) {
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0) break;
        mendSections(pdf, at, end, "bfrange", true, drawn);
        mendSections(pdf, at, end, "bfchar", false, drawn);
        at = end;
    }
    return pdf;
}
