#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UFont;
class UStringList;

// An editable text field with a drop-down button: the text is typed, or picked from the
// choices of a second value, the menu value: a menu value's own menu, or the texts of an
// integer value from its minimum to its maximum. The text value is the control's value,
// shared with the edit view.
class UComboBox : public UControl {
    QM_CLASS(UComboBox, UControl)
public:
    // After a pick from the list popup the text value tells its target.
    static constexpr int32 kTargetUpdateOnSelect = 0x1;
    // The tag under which the drop-down button reports to the combo box.
    static constexpr int32 kButtonTag = 100;
    // The drop-down button's width at the right edge.
    static constexpr int32 kButtonWidth = 13;
    static constexpr int32 kDefaultListHeight = 100;
    // The style of the list popup's string list.
    static constexpr uint64 kListStyle = 0x20E00012;

    // A text edit of textStyle over textValue, showing text until the value has its own.
    UComboBox(const URect& frame, uint32 textStyle, UValue* textValue, UValue* menuValue,
        const char16* text);
    // editView (taken over) becomes the text field.
    UComboBox(const URect& frame, UValue* textValue, UValue* menuValue, UView* editView);
    // The copy has its own button and, when the other's edit view is a text edit, its own
    // text edit of the same style over the shared value.
    UComboBox(const UComboBox& other);
    UComboBox& operator=(const UComboBox&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UComboBox(*this); }

    // The pressed drop-down button opens the popup.
    void notify(CmObject* sender, int32 message) override;
    // The down-arrow key opens the popup.
    bool onKeyDown(const UKeyCode& key) override;
    // The edit view takes the focus.
    void takeFocus() override;
    // Passed to an edit view that shows text.
    void setFont(const UFont& font);
    void setJustification(int32 justification);

    // Shows the choices under the combo box and writes a pick into the text value. The
    // chosen position; -1 without a menu value or a pick.
    int32 openPopup();
    // The choices as a menu of the menu value's range, the entry showing the current text
    // checked; a pick sets the menu value and writes its text. The chosen position or -1.
    int32 openMenuFromRange();

    UValue* getMenuValue() const { return m_menuValue; }
    void setMenuValue(UValue* value) { m_menuValue = value; }
    UView* getEditView() const { return m_editView; }
    int32 getListHeight() const { return m_listHeight; }
    void setListHeight(int32 height) { m_listHeight = height; }
    int32 getComboFlags() const { return m_comboFlags; }
    void setComboFlags(int32 flags) { m_comboFlags = flags; }

private:
    URect editFrame();
    void setEditView(UView* view);
    void addDropDownButton();
    UPoint bottomLeftOnScreen();
    int32 popupMenuOfMenuValue();
    int32 popupList();
    // Runs the list as a popup at a screen point; the picked row or -1.
    int32 openListPopup(UStringList& list, const UPoint& where);
    // The menu value's text into the text value; notify: its target hears it.
    void writeText(bool notify);

    IPtr<UValue> m_menuValue;
    // A subview, owned by the view tree.
    UView* m_editView = nullptr;
    int32 m_listHeight = kDefaultListHeight;
    int32 m_comboFlags = kTargetUpdateOnSelect;
};

} // namespace Quillmark
