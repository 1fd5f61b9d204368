// The day grid as assistive technology sees it: a list of the page's days, on the text
// box that takes the grid's focus; its cells speak what their page says of them and are
// pressed as a click.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace daywheel {

// A factory for QAccessible::installFactory: the grid's list and its day cells, else nullptr.
QAccessibleInterface *gridInterface(const QString &className, QObject *object);

}  // namespace daywheel
