#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IDataPackage;

// The framework's clipboard: data a view puts there for any program to paste, and what
// the clipboard holds now as a data package.
class IClipboard : public FUnknown {
public:
    static constexpr FUID iid { 0xB02CEF0B, 0x81D14D14, 0x8A4E7B5A, 0x5D0B3A3F };

    // Takes over the caller's reference to data (null: empties the clipboard).
    virtual void setData(IDataPackage* data) = 0;
    // The clipboard's content, never null; the clipboard keeps it alive (the caller gets
    // no reference) until the clipboard changes.
    virtual IDataPackage* getData() = 0;

protected:
    ~IClipboard() = default;
};

} // namespace Quillmark
