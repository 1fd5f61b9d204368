// A time format in the parts QLocale reads it in: fields ("hh", "AP"), quoted text and
// single marks. Written out rather than as a regular expression: the clock's first tick
// would otherwise load and compile one, about half a megabyte of memory for one format.
#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace daywheel {

struct Part {
    enum Kind { Field, Quoted, Mark } kind;  // Mark: one character that stands for itself
    QString text;                            // as written in the format
};

QList<Part> partsOf(const QString &format);
QString joined(const QList<Part> &parts);
// A field's letter ("h" of "hh"), else no character.
QChar letterOf(const Part &part);

}  // namespace daywheel
