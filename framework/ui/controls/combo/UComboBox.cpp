#include "ui/controls/combo/UComboBox.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/menus/MenuValuePopupScope.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/menus/ValueMenus.h"
#include "ui/controls/popups/UListPopupSelector.h"
#include "ui/controls/valueboxes/UUpDownBox.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UComboBox::UComboBox(const URect& frame, uint32 textStyle, UValue* textValue,
    UValue* menuValue, const char16* text)
    : UControl(frame, nullptr, textValue, 0)
    , m_menuValue(menuValue)
{
    setWantsFocus(false);
    addDropDownButton();
    setEditView(new UTextEdit(editFrame(), textStyle, textValue, text, 0));
}

UComboBox::UComboBox(const URect& frame, UValue* textValue, UValue* menuValue, UView* editView)
    : UControl(frame, nullptr, textValue, 0)
    , m_menuValue(menuValue)
{
    setWantsFocus(false);
    addDropDownButton();
    setEditView(editView);
}

UComboBox::UComboBox(const UComboBox& other)
    : UControl(other)
    , m_menuValue(other.m_menuValue)
    , m_listHeight(other.m_listHeight)
    , m_comboFlags(other.m_comboFlags)
{
    addDropDownButton();
    // A copied view still names the original's parent, so it cannot be added here: a text
    // edit is made anew over the shared value.
    if (other.m_editView && other.m_editView->isTypeOf("UTextEdit", true)) {
        auto* edit = static_cast<UTextEdit*>(other.m_editView);
        setEditView(new UTextEdit(editFrame(), edit->getStyle(), getValueObject(), nullptr, 0));
    }
}

URect UComboBox::editFrame()
{
    return URect(0, 0, getWidth() - kButtonWidth, getHeight());
}

void UComboBox::setEditView(UView* view)
{
    if (m_editView && removeSubview(m_editView))
        m_editView->release();
    m_editView = view;
    if (!view)
        return;
    view->setSize(editFrame(), false);
    view->setAttach(kAttachLeft | kAttachRight);
    addSubview(view);
}

// The drop-down button, a downward up/down box at the right edge, attached to the right,
// that reports to the combo box under kButtonTag.
void UComboBox::addDropDownButton()
{
    OPtr<UUpDownBox> button = adoptRef(
        new UUpDownBox(URect(getWidth() - kButtonWidth, 0, getWidth(), getHeight() - 1), UUpDownBox::kDown, nullptr, nullptr));
    button->setTarget(this, kButtonTag);
    button->setAttach(kAttachRight);
    addSubview(button.take());
}

void UComboBox::notify(CmObject* sender, int32 message)
{
    bool button = sender && sender != getValueObject() && sender->isTypeOf("UValue", true);
    if (button) {
        auto* value = static_cast<UValue*>(sender);
        if (value->getTag() == kButtonTag && value->getValue() != 0) {
            openPopup();
            return;
        }
    }
    UControl::notify(sender, message);
}

bool UComboBox::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kDownKey)
        return UView::onKeyDown(key);
    openPopup();
    return true;
}

void UComboBox::takeFocus()
{
    if (m_editView)
        m_editView->takeFocus();
}

void UComboBox::setFont(const UFont& font)
{
    if (m_editView && m_editView->isTypeOf("UTextDisplay", true))
        static_cast<UTextDisplay*>(m_editView)->setFont(font);
}

void UComboBox::setJustification(int32 justification)
{
    if (m_editView && m_editView->isTypeOf("UTextEdit", true))
        static_cast<UTextEdit*>(m_editView)->setJustification(justification);
}

UPoint UComboBox::bottomLeftOnScreen()
{
    UPoint corner(0, getHeight());
    clientToScreen(corner);
    return corner;
}

void UComboBox::writeText(bool notify)
{
    String text;
    m_menuValue->toText(text);
    getValueObject()->setTextNotify(text.wideText(), notify);
}

int32 UComboBox::openPopup()
{
    if (!m_menuValue)
        return -1;
    IPtr<UComboBox> self = this;
    if (m_menuValue->isTypeOf("UMenuValue", true))
        return popupMenuOfMenuValue();
    return popupList();
}

int32 UComboBox::popupMenuOfMenuValue()
{
    IPtr<UMenuValue> menuValue = static_cast<UMenuValue*>(m_menuValue.get());
    MenuValuePopupScope scope(menuValue);
    int32 tag = 0;
    int32 chosen = menuValue->getMenuObject()->popup(bottomLeftOnScreen(), -1, &tag);
    if (chosen < 0)
        return chosen;
    menuValue->setValue(menuValue->usesTags() ? tag : chosen);
    writeText(true);
    menuValue->notifyTarget();
    return chosen;
}

int32 UComboBox::popupList()
{
    IPtr<UValue> menuValue = m_menuValue;
    int32 minimum = menuValue->getMin();
    int32 maximum = menuValue->getMax();
    int32 current = menuValue->getValue();
    UScheme* scheme = getScheme();
    int32 scrollBarWidth = scheme ? scheme->getMetric(UScheme::kScrollBarWidth) : 0;
    OPtr<UStringList> list = adoptRef(
        new UStringList(URect(0, 0, scrollBarWidth + getWidth(), m_listHeight), kListStyle, 0));
    String text;
    for (int64 i = minimum; i <= maximum; ++i) {
        menuValue->textForValue(static_cast<int32>(i), text);
        list->addString(text.wideText());
    }
    list->select(current - minimum);
    list->makeCellVisible(0, current - minimum);
    int32 row = openListPopup(*list, bottomLeftOnScreen());
    if (row >= 0) {
        menuValue->applyValue(minimum + row);
        writeText(m_comboFlags & kTargetUpdateOnSelect);
    }
    if (m_editView)
        m_editView->takeFocus();
    return row;
}

int32 UComboBox::openListPopup(UStringList& list, const UPoint& where)
{
    UListPopupSelector selector(&list, this, nullptr);
    int32 row = -1;
    int32 column = -1;
    return selector.popup(where, row, column, 0) ? row : -1;
}

int32 UComboBox::openMenuFromRange()
{
    if (!m_menuValue)
        return -1;
    IPtr<UComboBox> self = this;
    IPtr<UValue> menuValue = m_menuValue;
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(menuValue, nullptr, 0, true);
    String current;
    getValueObject()->toText(current);
    for (int32 i = 0; i < menu->countItemsFlat(); ++i) {
        UMenuItem* item = menu->getItemFlat(i);
        item->setChecked(item->getTitle().compare(current) == 0);
    }
    int32 chosen = menu->popup(bottomLeftOnScreen());
    if (chosen < 0)
        return -1;
    menuValue->setValue(menuValue->getMin() + chosen);
    writeText(true);
    return chosen;
}

} // namespace Quillmark
