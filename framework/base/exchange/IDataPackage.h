#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;
class FPath;
class String;

// The reading side of a bundle of data that travels through the clipboard or a drag and
// drop: objects, a text, a rich text, paths and a bitmap, each optional. Objects, paths and
// the bitmap are handed out without a reference for the caller. The bitmap is the image
// object of the drawing layer (class "UBitmap"), carried here as the object it is.
class IDataPackage : public FUnknown {
public:
    // Made anew when the module loads, so only packages of this module answer it.
    static const FUID iid;

    virtual bool hasObjects() = 0;
    virtual int32 countObjects() = 0;
    // Null for an index outside the objects.
    virtual CmObject* getObject(int32 index) = 0;
    virtual bool hasText() = 0;
    // False, with text unchanged, when there is no text.
    virtual bool getText(String& text) = 0;
    virtual bool hasRichText() = 0;
    virtual bool getRichText(String& text) = 0;
    virtual bool hasPaths() = 0;
    virtual int32 countPaths() = 0;
    // Null for an index outside the paths and for an item that is not an FPath.
    virtual FPath* getPath(int32 index) = 0;
    virtual bool hasBitmap() = 0;
    virtual CmObject* getBitmap() = 0;

protected:
    ~IDataPackage() = default;
};

} // namespace Quillmark
