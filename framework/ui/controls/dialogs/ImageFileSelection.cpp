/*
 * Supplies the image formats as file types to the general path selection. The flag passed to
 * getImageFileTypes separates the formats for saving from those for opening.
 */
#include "ui/controls/dialogs/ImageFileSelection.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FNPath.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/graphics/bitmaps/ImageCodecs.h"

namespace Quillmark {

OPtr<FNPath> askOpenImagePath(const char16* title)
{
    CmLinkedList types;
    getImageFileTypes(types, false);
    // The index is one past the last type, so no type key is found: no remembered folder is used
    // and none is stored.
    return askOpenPath(title, &types, types.count(), nullptr, 0, 0);
}

OPtr<FNPath> askSaveImagePath(const char16* title, CmObject* startFolder, int32 option)
{
    CmLinkedList types;
    getImageFileTypes(types, true);
    FNPath* start = startFolder && startFolder->isTypeOf("FNPath", true) ? static_cast<FNPath*>(startFolder) : nullptr;
    return askSavePath(title, &types, 0, start, option, 0);
}

} // namespace Quillmark
