// The one number reader: the number test and the conversion share it, so a
// text that passes the test always converts, and converts the same way everywhere.
#pragma once

#include <QString>
#include <optional>

namespace daywheel {

// Optional sign, digits with an optional decimal point, optional exponent.
// No blanks, no hexadecimal, no digit grouping, never "inf" or "nan";
// a value beyond the range of a double is no number.
std::optional<double> readNumber(const QString &text);

inline bool isNumber(const QString &text)
{
    return readNumber(text).has_value();
}

// Plain digits for whole numbers ("2005", "-1", "0"); otherwise the shortest
// text that reads back to the same double.
QString numberText(double value);

// The text of the number `step` away from the one `text` reads as; empty when
// `text` is no number. The boxes' lists step by it from a text that is no entry.
QString steppedNumberText(const QString &text, int step);

}  // namespace daywheel
