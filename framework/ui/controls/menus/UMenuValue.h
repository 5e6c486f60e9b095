#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/menus/IMenuValue.h"

namespace Quillmark {

class UMenu;
class UMenuItem;
class UValue;

// An integer value whose choices are the entries of a menu it shares: the integer is the
// flat position of the chosen entry (counted through the sub-menus) or, with kUseTags, the
// chosen entry's tag; its text is that entry's title. Entries titled "~-~" are separators.
// The range follows the menu's entries when updateRange is called (at construction, by
// IMenuValue and around popups with kPopupMessages); the menu is not observed otherwise.
//
// It is created by class id only (kClassId, as its IValue), with no flags and an empty menu.
class UMenuValue : public UIntValue, public IMenuValue {
    QM_CMOBJECT_CLASS(UMenuValue, UIntValue)
    QM_REFCOUNT_METHODS(UIntValue)
public:
    static constexpr FUID kClassId { 0x712A8053, 0xD7334FEE, 0xB1A35CBD, 0xC17D0532 };

    // Flags.
    static constexpr uint32 kUseTags = 0x1;
    // The menu refreshes the enabled state of its entries before each popup.
    static constexpr uint32 kRefreshBeforePopup = 0x2;
    // The target hears "MenuValueBeforePopup" and "MenuValueAfterPopup" (kValueAttribute).
    static constexpr uint32 kPopupMessages = 0x4;

    static constexpr const char8* kBeforePopupMessage = "MenuValueBeforePopup";
    static constexpr const char8* kAfterPopupMessage = "MenuValueAfterPopup";
    static constexpr const char8* kValueAttribute = "Value";
    // The text of the value when no entry is chosen.
    static constexpr const char16* kNoEntryText = u" - ";

    // Shares menu (null: a new empty menu), which from now on gives its entries no keyboard
    // access letters.
    explicit UMenuValue(UMenu* menu = nullptr, uint32 flags = 0);
    // The integer, range and flags; the menu is shared.
    UMenuValue(const UMenuValue& other);
    UMenuValue& operator=(const UMenuValue&) = delete;
    ~UMenuValue() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UMenuValue(*this); }

    // The value itself, or the value a proxy stands for, when it is a menu value; else null.
    static UMenuValue* fromValue(UValue* value);

    // With tags any integer stands; with positions the range applies.
    int32 constrain(int32 value) override;
    // One flat position back or forward, over separators; nothing past either end.
    void decrement() override;
    void increment() override;
    // The formatter's text, else the chosen entry's title, else kNoEntryText.
    void toText(String& text) override;
    // The formatter first, else the first entry titled exactly text is chosen and the
    // target told; a text no entry has changes nothing.
    void setText(const char16* text) override;

    // With kPopupMessages and a target: the target is handed the message at once, then the
    // range is updated. With kRefreshBeforePopup the menu's enabling pass runs after that.
    void beforePopup() override;
    virtual void afterPopup();

    // IMenuValue.
    void setUseTags(bool useTags) override;
    bool usesTags() override { return m_flags & kUseTags; }
    IMenuContainer* getMenu() override;
    void updateRange() override;

    // Borrowed; never null.
    UMenu* getMenuObject() const { return m_menu; }
    uint32 getMenuFlags() const { return m_flags; }
    void setMenuFlags(uint32 flags) { m_flags = flags; }
    // The entry the integer chooses; null when none does.
    UMenuItem* getCurrentEntry();
    // The flat position of the entry that value would choose; -1 when none.
    int32 positionOf(int32 value);

private:
    // The integer that chooses the entry at a flat position.
    int32 valueAt(int32 position);
    void step(int32 direction);
    void sendPopupMessage(const char8* name);

    IPtr<UMenu> m_menu;
    uint32 m_flags;
};

} // namespace Quillmark
