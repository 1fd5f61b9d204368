// How assistive technology (through Qt's AT-SPI bridge) sees the window's own
// control classes: the day grid is a table of day cells, which speak what their
// page says of them and are pressed as a click, and the combo boxes speak their
// name, with their text as the value and as the text a screen reader reads.
// The selection an edit field makes or drops while the focus comes or goes is
// no news to a reader: it hears the box's name and text once.
#pragma once

namespace daywheel {

// Registers the interfaces and the event filter once per process; Form1 calls it before it
// builds its controls.
void installAccessibility();

}  // namespace daywheel
