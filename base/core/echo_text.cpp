/*
 * Copies typed text for quoting, counting characters rather than UTF-16 units, so a surrogate pair
 * counts once. Newline, tab and escape get short escapes. Other control and format characters,
 * lone surrogates and line or paragraph separators become \x with two or four hex digits: U+0007
 * gives \x07, U+2028 gives \x2028.
 */
#include "base/core/echo_text.h"

QString echoText(const QString& typed) {
    QString shown;
    int characters = 0;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // The limit is checked before each character, so a text of exactly EchoLength characters
        // gets no "…", and one character more gets it.
        if (characters == EchoLength) {
            shown += u'…';
            break;
        }
        // A pair of surrogates is one character and never a control character.
        if (typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            shown += typed[i];
            shown += typed[++i];
        } else {
            const char16_t c = typed[i].unicode();
            if (c == u'\n')
                shown += QStringLiteral("\\n");
            else if (c == u'\t')
                shown += QStringLiteral("\\t");
            else if (c == 0x1b)
                shown += QStringLiteral("\\e");
            else if (const QChar::Category kind = typed[i].category();
                     kind == QChar::Other_Control || kind == QChar::Other_Format ||
                     kind == QChar::Other_Surrogate || kind == QChar::Separator_Line ||
                     kind == QChar::Separator_Paragraph)
                shown += QStringLiteral("\\x%1").arg(int(c), c > 0xff ? 4 : 2, 16, QChar(u'0'));
            else
                shown += typed[i];
        }
        ++characters;
    }
    return shown;
}
