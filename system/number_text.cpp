#include "system/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace daywheel {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accepts [+-] digits [. digits] [(e|E) [+-] digits], at least one mantissa digit.
bool matchesGrammar(const QString &t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // Counts the digits on both sides of the point, so "5." and ".5" pass while "." and "+" do
    // not.
    qsizetype digits = 0;
    while (i < n && isDigit(t[i]))
        ++i, ++digits;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

// strtod in the C locale, whatever the user's locale says about the decimal point.
double parseCLocale(const std::string &ascii)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

}  // namespace

std::optional<double> readNumber(const QString &text)
{
    if (!matchesGrammar(text))
        return std::nullopt;
    // The grammar lets through ASCII alone: its characters are their own bytes, and a
    // field's few of them fit in the string itself, with nothing to allocate.
    std::string ascii(size_t(text.size()), '\0');
    std::transform(text.cbegin(), text.cend(), ascii.begin(), [](QChar c) { return char(c.unicode()); });
    const double value = parseCLocale(ascii);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    // to_chars picks the shorter form, which for 100000 is "1e+05"; whole numbers are written out
    // in digits instead.
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(value, 'f', 0);
    char buffer[64];
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString steppedNumberText(const QString &text, int step)
{
    const std::optional<double> value = readNumber(text);
    return value ? numberText(*value + step) : QString();
}

}  // namespace daywheel
