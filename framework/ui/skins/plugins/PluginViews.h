#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class FUnknown;
class IController;
class IPlugController;
class UIWizard;
class UView;

// Dialogs and views built from a skin for a plug-in controller, which is wrapped in a
// UPluginController for the call. holder null: the current skin holder.

// Runs the template as a standard dialog: 0 when it was confirmed (or has no Cancel
// button), 1 when it was cancelled or could not be built.
int32 runPlugDialog(const char8* templateName, IPlugController* controller, UIWizard* holder = nullptr);
// The template's view, built with holder made current: 0 and the view, or 1 and null.
int32 createPlugView(const char8* templateName, IPlugController* controller, OPtr<UView>& view,
    UIWizard* holder = nullptr);

// The longest skin text taken from a plug-in, in bytes.
constexpr int32 kMaxPluginSkinText = 64 * 1024 * 1024;

// The view of the name from the plug-in object's own skin (IPlugSkinProvider), its bitmaps
// read through its IPlugFileAccess and its values through its controller, with fallback
// asked first; or the plug-in view of an IPlugViewProvider. Null when neither gives one.
OPtr<UView> createPluginSkinView(FUnknown* object, const char8* name, IController* fallback);

} // namespace Quillmark
