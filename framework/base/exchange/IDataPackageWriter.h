#pragma once

#include "base/exchange/IDataPackage.h"

namespace Quillmark {

class ConstString;

// The filling side of a data package: its sender adds what it offers, once.
class IDataPackageWriter : public IDataPackage {
public:
    static constexpr FUID iid { 0xC602D174, 0xA35D4C27, 0x8166B667, 0xE33FCFDF };

    // Appends object; the package adds a reference of its own. Null is ignored.
    virtual void addObject(CmObject* object) = 0;
    virtual void setText(const ConstString& text) = 0;
    // The "Rich Text Format" content of the clipboard.
    virtual void setRichText(const ConstString& text) = 0;
    // Appends path, taking over the caller's reference. Null is ignored.
    virtual void addPath(FPath* path) = 0;
    // Releases the bitmap held before and keeps bitmap, taking over the caller's reference.
    virtual void setBitmap(CmObject* bitmap) = 0;

protected:
    ~IDataPackageWriter() = default;
};

} // namespace Quillmark
