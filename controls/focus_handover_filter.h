// The selection an editable box's edit field makes or drops while the focus comes or goes
// is no news to a reader: this filter on Qt's accessibility events keeps those two back,
// so that a screen reader hears the box's name and text once.
//
// Qt has no public way to filter the events it sends to assistive technology: an update
// handler replaces Qt's own, so the events it lets through go on to the platform's bridge
// through Qt's private API (QGuiApplicationPrivate::platformIntegration()->accessibility()).
// Checked with Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13).
#pragma once

namespace daywheel {

// Installs the filter once per process, after any handler installed before it (a test's recorder).
void installFocusHandOverFilter();

}  // namespace daywheel
