#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FNPath;

// The open and save selection of image files, offering the formats the back end reads or
// writes (ImageCodecs.h).

// An image to open, starting on the entry for every readable format; null when cancelled.
OPtr<FNPath> askOpenImagePath(const char16* title);
// A file to save an image into; a start folder that is not an FNPath counts as none, and
// option goes to the selector's flags. Null when cancelled.
OPtr<FNPath> askSaveImagePath(const char16* title, CmObject* startFolder, int32 option);

} // namespace Quillmark
