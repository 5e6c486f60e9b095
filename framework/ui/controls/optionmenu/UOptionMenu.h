#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/text/UTextDisplay.h"

namespace Quillmark {

class IValue;
class UMenu;

// The drop-down selector: a text display of its value's current entry with a small
// drop-down button at its right edge; a click pops up all entries as a menu, a list or a
// tree and sets the value to the entry chosen. The entries are the steps of an integer
// value from its minimum to its maximum, named by the value's text for each, or the items
// of a menu value's menu (chosen by position or by tag).
class UOptionMenu : public UTextDisplay {
    QM_CLASS(UOptionMenu, UTextDisplay)
public:
    // Style bits of the option menu, after the text display's.
    enum OptionStyle : uint32 {
        kNoDropDown = 0x80000,
        // Entries are commands: no tags, no check mark, the menu's title as text, no wheel
        // and no keys.
        kCommandMenu = 0x100000,
        // The menu value's menu updates its items before it pops up.
        kTestSelectable = 0x200000,
        // The popup menu may break into columns.
        kMenuBreak = 0x400000,
        // The choice pops up as a list.
        kPopupSelect = 0x800000,
        // Button and frame only while the mouse is over the control.
        kRollover = 0x1000000,
        kInvisible = 0x2000000,
        // At the minimum only the background is drawn.
        kHideFirst = 0x4000000,
        // Choosing the current entry sets the value again.
        kAlwaysNotify = 0x8000000,
        // The popup opens at the mouse instead of below the control.
        kUseMouseCoords = 0x10000000,
        kNoWheel = 0x20000000,
        // The choice pops up as a tree.
        kPopupTree = 0x40000000,
    };
    static constexpr int32 kButtonWidth = 12;
    static constexpr int32 kLedButtonWidth = 7;
    // The list's height when the popup rectangle gives none.
    static constexpr int32 kDefaultListHeight = 100;
    // The text of a separator entry.
    static constexpr const char16* kSeparatorText = u"~-~";

    // value null: a menu value over an empty menu of its own, without tags, that only the
    // control holds.
    UOptionMenu(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth);
    // The text display's copy and the popup rectangle.
    UOptionMenu(const UOptionMenu& other);
    UOptionMenu& operator=(const UOptionMenu&) = delete;
    ~UOptionMenu() override;

    [[nodiscard]] CmObject* clone() const override { return new UOptionMenu(*this); }

    // The wheel steps the value; a horizontal wheel is taken and ignored.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool drawBackground(const URect& update) override;
    bool redraw(const URect& r) override;
    // Pops up the choice; true.
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    bool onKeyDown(const UKeyCode& key) override;
    void onFocusLost() override;
    void drawFocus(bool focused) override;
    void onSize(const URect& oldClient) override;
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    void updateClientRect() override;
    bool onFrameMouseDown(UPoint& p) override;
    void getText(String& out) override;
    UFont getDrawFont() override;

    // The menu of the value's menu value (also behind a proxy), or null.
    virtual UMenu* getMenu();
    // A new menu value over menu takes the old value's place, target and tag.
    virtual void setMenu(UMenu* menu);

    // Width and height of the popup list and the offset of its position.
    void setPopupRect(const URect& rect) { m_popupRect = rect; }
    const URect& getPopupRect() const { return m_popupRect; }

    // Pops up the value's menu at a screen point (entriesPerColumn as makeValueMenu takes
    // it) and sets the choice inside an edit bracket: the chosen tag for a menu value with
    // tags, else the minimum plus the chosen position. A menu value with tags has its
    // current entry preselected unless noPreselection, which also leaves every entry
    // unchecked. Answers the chosen flat position, -1 when nothing was chosen.
    static int32 popupValueMenu(const UPoint& screenPoint, IValue& value, int32 entriesPerColumn, bool noPreselection);

    // The entries' texts, in order.
    void getEntryTexts(std::vector<String>& out);

private:
    bool hasOptionStyle(uint32 bits) { return (getStyle() & bits) != 0; }
    int32 buttonWidth() { return hasStyle(kLed) ? kLedButtonWidth : kButtonWidth; }
    // The point the popup opens at, in screen coordinates.
    UPoint anchorPoint();
    // Runs the popup the style asks for.
    void runPopup(const UPoint& anchor);
    void popupMenuValueMenu(const UPoint& anchor);
    void popupEntryMenu(const UPoint& anchor);
    void popupList(const UPoint& anchor);
    // Sets the value with target notification inside an edit bracket.
    void chooseValue(int32 value);
    // Steps the value once up or down, and again over a separator entry.
    void wheelStep(bool up);
    void setNotifyingValue(int32 value);
    void drawDropDownButton(UDrawPort& port);
    URect buttonRect();

    URect m_popupRect;
};

} // namespace Quillmark
