#include "system/visible_text.h"

#include <algorithm>
#include <array>

namespace daywheel {

namespace {

// The C0 controls that have a short escape of their own.
struct ShortEscape {
    char16_t character;
    char letter;
};
constexpr std::array kShortEscapes{
    ShortEscape{u'\a', 'a'}, ShortEscape{u'\b', 'b'}, ShortEscape{u'\t', 't'}, ShortEscape{u'\n', 'n'},
    ShortEscape{u'\v', 'v'}, ShortEscape{u'\f', 'f'}, ShortEscape{u'\r', 'r'}, ShortEscape{u'\x1B', 'e'},
};

// Characters that change the order or the lines of the text around them.
bool reorders(char16_t c)
{
    return c == u'\u061C'                         // Arabic letter mark
           || c == u'\u200E' || c == u'\u200F'    // left-to-right and right-to-left marks
           || (c >= u'\u202A' && c <= u'\u202E')  // embeddings and overrides
           || (c >= u'\u2066' && c <= u'\u2069')  // isolates
           || c == u'\u2028' || c == u'\u2029';   // line and paragraph separators
}

}  // namespace

QString visibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && !reorders(c)) {
            shown += qc;
            continue;
        }
        const auto escape = std::find_if(kShortEscapes.begin(), kShortEscapes.end(),
                                         [c](const ShortEscape &e) { return e.character == c; });
        if (escape != kShortEscapes.end())
            shown += u'\\' + QChar::fromLatin1(escape->letter);
        else
            shown += (c < 0x80 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                     QString::number(c, 16).toUpper().rightJustified(c < 0x80 ? 2 : 4, u'0');
    }
    return shown;
}

}  // namespace daywheel
