#include "controls/focus_handover_filter.h"

#include "controls/event_boxes.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
// Qt's private API: the platform's accessibility bridge, to pass on what the filter lets through.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace daywheel {

namespace {

// An editable box's edit field selects its whole text when the box is tabbed
// into, and drops the selection when the focus leaves, both while Qt hands the
// focus over and so before it tells of the focus itself. A screen reader
// hears each as news of its own around the box's name and text ("2024
// selected, Year editable combo box, 2024", "Text unselected"). Those two
// selection changes are kept back; every other event goes on as Qt sends it.
QAccessible::UpdateHandler g_nextHandler = nullptr;  // one installed before (a test's recorder)
QPointer<QObject> g_toldFocus;                       // what Qt last told has the focus

bool isFocusHandOver(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(event->object());
    auto *box = edit ? qobject_cast<EditBox *>(edit->parentWidget()) : nullptr;
    if (!box || box->lineEdit() != edit)
        return false;
    // Leaving, the focus is elsewhere already; coming, the box has it before Qt says so.
    return !box->hasFocus() || (g_toldFocus && g_toldFocus != box);
}

void passOn(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        g_toldFocus = event->object();
    if (isFocusHandOver(event))
        return;
    if (g_nextHandler) {
        g_nextHandler(event);
        return;
    }
    if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

}  // namespace

void installFocusHandOverFilter()
{
    static const bool installed = (g_nextHandler = QAccessible::installUpdateHandler(passOn), true);
    Q_UNUSED(installed);
}

}  // namespace daywheel
