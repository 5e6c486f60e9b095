#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "ui/views/controls/IPlatformControl.h"

namespace Quillmark {

class UControl;
class UPlatformControl;

// Installs the creators through which the schemes make push buttons and scroll bars, and the
// system scheme native check boxes and radio buttons: an application's start does (the init
// procedure "UStandardControls"), a host without one does for its windows.
void installStandardControls();
// Removes them, as the application's end does.
void removeStandardControls();

// The native control for control, by its class (push button, check box, radio button,
// scroll bar, multi-line text editor, progress bar); null without a window with a platform window, or for a
// class without a native counterpart. rect in window coordinates.
OPtr<IPlatformControl> createPlatformControl(UPlatformControl& control, const Rect& rect);

// The natural size of a push button, check box or radio button: right = left + the
// title's width in the label font of the default scheme + the button's padding, bottom
// = top + the control's height. False for any other control.
bool nativeButtonSize(UControl& control, Rect& rect);

} // namespace Quillmark
