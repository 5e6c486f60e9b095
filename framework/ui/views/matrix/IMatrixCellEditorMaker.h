#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UColor;
class UFont;
class URect;
class UValue;
class UView;

// Makes the controls that edit a matrix cell in place. The controls belong to a layer
// above the tables, which installs its maker with setMatrixCellEditorMaker; without a maker
// cells are not edited in place.
class IMatrixCellEditorMaker {
public:
    // A text field over rect holding text in font on back, aligned by alignment (the
    // label alignment bits); its value tells target under tag. For the caller.
    virtual OPtr<UView> makeTextEditor(const URect& rect, const char16* text, const UFont& font, const UColor& back,
        int32 alignment, CmObject* target, int32 tag)
        = 0;
    // The editor a value's class asks for, over rect: a list of texts gets an option menu,
    // a text a text field, any other value a value box. For the caller; null when the kind
    // of editor does not exist.
    virtual OPtr<UView> makeValueEditor(const URect& rect, UValue* value) = 0;

protected:
    ~IMatrixCellEditorMaker() = default;
};

// Null while no maker is installed.
IMatrixCellEditorMaker* matrixCellEditorMaker();
void setMatrixCellEditorMaker(IMatrixCellEditorMaker* maker);

} // namespace Quillmark
