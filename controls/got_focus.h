// GotFocus is the user's focus change: a click, the Tab key, code moving the
// focus, also while the window is not active (the focus then arrives as the
// window becomes active). The window becoming active again with the control
// still focused, and the control's own drop-down list coming and going, are none.
#pragma once

#include <QFocusEvent>

namespace daywheel {

class GotFocusWatch {
public:
    // Feed every event of the control (and of its edit field); true for a GotFocus.
    bool isGotFocus(const QEvent *event)
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
            m_keepsFocus = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            return false;
        }
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        const bool returning = m_keepsFocus && reason == Qt::ActiveWindowFocusReason;
        m_keepsFocus = false;
        return !returning && reason != Qt::PopupFocusReason;
    }

private:
    bool m_keepsFocus = false;  // the focus left only for another window or the list
};

}  // namespace daywheel
