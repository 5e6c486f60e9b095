#pragma once

#include "ui/views/matrix/IMatrixCellEditorMaker.h"

namespace Quillmark {

// The controls that edit matrix cells in place: text edits, option menus and value boxes.
// Installed for the tables when the module starts.
class MatrixCellEditors : public IMatrixCellEditorMaker {
public:
    // Grown by this at top and bottom, option menus and value boxes fill a row.
    static constexpr int32 kEditorOverhang = 3;
    // The option menu of a list of texts: no title, no button, a frame only under the mouse.
    static constexpr uint32 kListEditorStyle = 0x1080002;
    // The value box of a number: framed, without title.
    static constexpr uint32 kNumberEditorStyle = 0x1000003;

    OPtr<UView> makeTextEditor(const URect& rect, const char16* text, const UFont& font, const UColor& back,
        int32 alignment, CmObject* target, int32 tag) override;
    OPtr<UView> makeValueEditor(const URect& rect, UValue* value) override;

private:
    // The value box over rect for value.
    OPtr<UView> makeValueBox(const URect& rect, UValue* value);
};

} // namespace Quillmark
