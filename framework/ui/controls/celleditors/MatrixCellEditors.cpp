/*
 * Builds the in-place editors for table cells and registers one shared maker object. The install
 * procedure hands over a pointer to the static g_matrixCellEditors, and the remove procedure sets
 * that pointer back to null. makeTextEditor edits a plain text and ties it to a target and tag,
 * while makeValueEditor picks a control from the value's type and gives it the value itself.
 */
#include "ui/controls/celleditors/MatrixCellEditors.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/labels/ULabel.h"

namespace Quillmark {

namespace {

MatrixCellEditors g_matrixCellEditors;

bool installMatrixCellEditors(OneTimeProcedure&)
{
    setMatrixCellEditorMaker(&g_matrixCellEditors);
    return true;
}

bool removeMatrixCellEditors(OneTimeProcedure&)
{
    setMatrixCellEditorMaker(nullptr);
    return true;
}

OneTimeProcedure matrixCellEditorsInstallProcedure { true, installMatrixCellEditors, "MatrixCellEditors", 50 };
OneTimeProcedure matrixCellEditorsRemoveProcedure { false, removeMatrixCellEditors, "MatrixCellEditors", 50 };

// A row from 20 to 40 gives an editor from 17 to 43; the sides stay.
URect overhanging(const URect& rect)
{
    return URect(rect.left, rect.top - MatrixCellEditors::kEditorOverhang, rect.right,
        rect.bottom + MatrixCellEditors::kEditorOverhang);
}

} // namespace

OPtr<UView> MatrixCellEditors::makeTextEditor(const URect& rect, const char16* text, const UFont& font,
    const UColor& back, int32 alignment, CmObject* target, int32 tag)
{
    OPtr<UTextEdit> edit = adoptRef(new UTextEdit(rect, UTextDisplay::kBorder, text, nullptr, 0));
    edit->setFont(font);
    edit->setBackgroundColor(back);
    edit->setJustification(alignment);
    edit->getValueObject()->setTarget(target, tag, false);
    return adoptRef<UView>(edit.take());
}

OPtr<UView> MatrixCellEditors::makeValueEditor(const URect& rect, UValue* value)
{
    // The first matching type decides, and whatever is neither list nor text gets a number box.
    // The value is used at once, so it must not be null.
    if (value->isTypeOf("UStringListValue", true))
        return adoptRef<UView>(new UOptionMenu(overhanging(rect), kListEditorStyle, value, u"", 0));
    if (value->isTypeOf("UStringValue", true)) {
        OPtr<UTextEdit> edit = adoptRef(new UTextEdit(rect, 0, value, nullptr, 0));
        edit->setJustification(ULabel::kLeft);
        return adoptRef<UView>(edit.take());
    }
    value->setMark15(true);
    return makeValueBox(overhanging(rect), value);
}

OPtr<UView> MatrixCellEditors::makeValueBox(const URect& rect, UValue* value)
{
    return adoptRef<UView>(new UValueBox(rect, kNumberEditorStyle, value, u"", 0));
}

} // namespace Quillmark
