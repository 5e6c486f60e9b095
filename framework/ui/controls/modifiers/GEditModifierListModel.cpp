#include "ui/controls/modifiers/GEditModifierListModel.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

String translatedActionName(const char8* name)
{
    String text(name ? name : "");
    return String(TranslationTable::translateText(text.wideText()));
}

// The question with the other action's translated name in place of %s.
String conflictQuestion(const char8* otherAction)
{
    String question(TranslationTable::translateText(u"This modifier combination is used by %s.\nDo you want to overwrite it?"));
    question.replaceText(u"%s", translatedActionName(otherAction).wideText(), false);
    return question;
}

} // namespace

String GEditModifierListModel::modifierNames(int32 modifiers)
{
    String text;
    UKeyCode(0, UKeyCode::kNoKey, uint8(modifiers)).toString(text, true, true);
    return text;
}

void GEditModifierListModel::setCategory(GEditModifiers* category)
{
    m_category = category;
    UMatrixView* view = getView();
    if (!view)
        return;
    view->invalidate();
    view->setRowCount(category ? category->countActions() : 0);
    if (category && category->countActions() > 0)
        view->select(0);
    // The window shows the new rows at once, not piece by piece.
    if (UWindow* window = view->getWindow())
        window->redrawNow();
}

bool GEditModifierListModel::assign(int32 modifiers)
{
    UMatrixView* view = getView();
    int32 row = view ? view->getSelectedIndex() : -1;
    if (!m_category || row < 0 || row >= m_category->countActions())
        return false;
    int32 other = m_category->findOtherWith(modifiers, row);
    if (other >= 0) {
        int32 answer = showAlert(conflictQuestion(m_category->getActionName(other)).wideText(), kAlertQuestion,
            TranslationTable::translateText(u"Overwrite"), TranslationTable::translateText(u"Cancel"));
        if (answer != kOverwrite)
            return false;
        m_category->setModifiersAt(other, 0);
        view->invalidateRow(other);
    }
    m_category->setModifiersAt(row, modifiers);
    view->invalidateRow(row);
    return true;
}

bool GEditModifierListModel::getCellText(int32 row, String& text, int32 column)
{
    if (!m_category || row < 0 || row >= m_category->countActions())
        return false;
    if (column == kActionColumn)
        text.assign(translatedActionName(m_category->getActionName(row)));
    else if (int32 modifiers = m_category->getModifiersAt(row))
        text.assign(modifierNames(modifiers));
    else
        text.assign(TranslationTable::translateText(u"(none)"));
    return true;
}

bool GEditModifierListModel::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    String text;
    if (!getCellText(row, text, column))
        return false;
    port.drawString(text.wideText(), rect, Graphics::kAlignLeft, 0);
    return true;
}

} // namespace Quillmark
