#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObjectFilter;
class UView;

// Tip keys ("tipexID") that views get by themselves: from their command, or from what
// their controller answers for their value, while the process-wide switch is on (off at
// load). A view for which no key can be made is marked and not tried again.

static constexpr const char8* kTipExViewNameAttribute = "ViewName";
static constexpr const char8* kNoTipExAutoAssignAttribute = "NoTipExAutoAssign";

void setTipExAutoAssign(bool on);
bool isTipExAutoAssign();
// With the switch on and a name given, keeps the name as the view's "ViewName".
void setTipExViewName(UView* view, const char8* name);
// Marks the view "NoTipExAutoAssign".
void disableTipExAutoAssign(UView* view);
// True when the view has a key afterwards.
bool autoAssignTipexId(UView* view);

// View filters of UView::findViewAt: a view with a tip key (its own or an automatic one),
// and a view with any tip (an automatic key or a tooltip).
CmObjectFilter& tipKeyFilter();
CmObjectFilter& hasTipFilter();

} // namespace Quillmark
