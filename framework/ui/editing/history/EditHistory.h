#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class GActionProcessor;
class GActionProcessorController;
class UWindow;

// The "Edit History" window of an action processor. Each processor has at most one: asked
// again, the open window comes to the front. parent (may be null) lends its name to the
// window's title. False when the window could not be made.
bool openEditHistory(GActionProcessor* processor, UWindow* parent);
// Builds the window from templateName (null: "UndoRedoDialog", from the built-in template
// when the current skin lacks it) for controller and opens it.
bool showEditHistoryDialog(GActionProcessorController* controller, UWindow* parent, const char8* templateName);

} // namespace Quillmark
