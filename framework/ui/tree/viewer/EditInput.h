#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The application controller's input state as the editing machinery (viewers, tools,
// manipulators) reads it. Without a controller every question answers no (0, false).
namespace EditInput {

// The modifier keys of the last events: Shift 0x1, Alt 0x2, Ctrl 0x4, Meta 0x8.
int32 modifierState();
// Reads the modifier keys held now and lets pending paint, timer and mouse events through
// (one step of a modal drag loop); false once the application quits or without a controller.
bool pollInput();
bool isEscapeDown();
bool isDoubleClick();
// The press being handled turned into a drag.
bool isDragStarted();
// The buttons of the last mouse event (IViewEventController's button bits).
int32 mouseButtons();

} // namespace EditInput

} // namespace Quillmark
