/*
 * Hands Qt the factories for the grid, box and frame interfaces, then installs the focus filter.
 */
#include "controls/accessibility.h"

#include "controls/box_accessible.h"
#include "controls/focus_handover_filter.h"
#include "controls/frame_accessible.h"
#include "controls/grid_accessible.h"

#include <QAccessible>

namespace daywheel {

void installAccessibility()
{
    // The comma expression runs left to right and ends in true; as a static's initializer it is
    // skipped on later calls.
    static const bool installed =
        (QAccessible::installFactory(gridInterface), QAccessible::installFactory(boxInterface),
         QAccessible::installFactory(frameInterface), installFocusHandOverFilter(), true);
    Q_UNUSED(installed);
}

}  // namespace daywheel
