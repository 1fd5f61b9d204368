// A frame as assistive technology sees it: a group named by its own labels, holding what
// lies in it but for the grid's day cells, which are the table's.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace daywheel {

// A factory for QAccessible::installFactory: the window's frames, else nullptr.
QAccessibleInterface *frameInterface(const QString &className, QObject *object);

}  // namespace daywheel
