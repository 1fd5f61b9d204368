// The window's combo boxes as assistive technology sees them: named for what they are
// for, their text as the value and as text to read, their chosen entry as the selection.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace daywheel {

// A factory for QAccessible::installFactory: the edit and list boxes, else nullptr.
QAccessibleInterface *boxInterface(const QString &className, QObject *object);

}  // namespace daywheel
