#pragma once

#include "extension/panel/widgets/WatchedValue.h"

#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/view/UView.h"

#include "base/core/object/OPtr.h"

#include <string>

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UDrawDevice;
class UTimer;
} // namespace Quillmark

// A touch page's numeric field: the text of a host value, edited from the master unit's
// numeric keypad while the view manager gives the field the keypad focus. Typed characters
// go in at the cursor, which counts characters from the end of the entry text; Return
// writes the entry into the value (not in the fresh state, before any key), Esc drops it.
//
// Rules of use: the owning page adds the field as a subview, activates it while the page
// is shown (the field depends on its value exactly then) and deactivates it before letting
// it go. The value is not referenced: a value that announces its destruction (message 2 or
// 3) is forgotten and never called again. Main thread only.
class NumKeyEdit : public Quillmark::UView {
public:
    // The cursor blink period.
    static constexpr Quillmark::int32 kBlinkMs = 500;

    // value and updates may be null; decimal is inserted for the keypad's "." key.
    NumKeyEdit(const Quillmark::URect& rect, Quillmark::IValue* value, Quillmark::IUpdateHandler* updates,
        Quillmark::int32 maximumLength, const Quillmark::UFont& font, Quillmark::int32 alignment,
        Quillmark::char16 decimal, const Quillmark::UColor& colorA, const Quillmark::UColor& colorB);
    ~NumKeyEdit() override;

    // Replaces the value: the old one loses the focus and the dependency.
    void setValue(Quillmark::IValue* value);
    Quillmark::IValue* getValue() const { return m_value.get(); }
    // While set the field takes the focus and draws only while its value is enabled;
    // changing it drops the focus.
    void setRequireEnabled(bool on);
    // Lets go of a value whose owner the host has removed, without calling it.
    void forgetValue() { m_value.forget(false); }
    // The text colour of the resting field; the field is redrawn at the next idle call.
    void setColorA(const Quillmark::UColor& color);
    const Quillmark::UColor& colorA() const { return m_colorA; }
    // While set (the default) a commit writes inside an edit of the value.
    void setEditBracket(bool on) { m_editBracket = on; }

    bool isActive() const { return m_value.isActive(); }
    bool isFocused() const { return m_focused; }
    bool isFresh() const { return m_fresh; }
    bool isDirty() const { return m_dirty; }
    const std::u16string& entryText() const { return m_entry; }
    // The insertion point, in characters from the end of the entry text.
    Quillmark::int32 cursor() const { return m_cursor; }

    virtual void activate();
    virtual void deactivate();
    virtual void gainFocus();
    virtual void loseFocus();
    virtual void commitText(const std::u16string& text);
    virtual void drawContent(Quillmark::UDrawDevice& port, const Quillmark::Point& position);
    virtual std::u16string getValueText();

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The blink timer's "Timer" toggles the cursor; every message is left unhandled.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    bool onKeyUp(const Quillmark::UKeyCode& key) override;
    void onIdle(const Quillmark::uint32* tick) override;

protected:
    // The field is redrawn at the next idle call.
    void setDirty() { m_dirty = true; }
    bool editBracket() const { return m_editBracket; }
    const Quillmark::UFont& font() const { return m_font; }
    const Quillmark::UColor& colorB() const { return m_colorB; }

private:
    bool mayShow();
    void insert(Quillmark::char16 character);
    void loadValueText(bool cursorBeforeLast);
    void drawUnfocused(Quillmark::UDrawDevice& device, Quillmark::int32 width, Quillmark::int32 height);
    void drawFresh(Quillmark::UDrawDevice& device, Quillmark::int32 width, Quillmark::int32 height);
    void drawTyping(Quillmark::UDrawDevice& device, Quillmark::int32 width, Quillmark::int32 height);

    WatchedValue m_value;
    Quillmark::int32 m_maximumLength;
    Quillmark::UFont m_font;
    Quillmark::char16 m_decimal;
    Quillmark::int32 m_alignment;
    Quillmark::UColor m_colorA;
    Quillmark::UColor m_colorB;
    Quillmark::OPtr<Quillmark::UTimer> m_blink;
    bool m_requireEnabled = false;
    bool m_editBracket = true;
    bool m_dirty = false;
    bool m_focused = false;
    bool m_fresh = false;
    bool m_cursorPhase = false;
    Quillmark::int32 m_cursor = 0;
    std::u16string m_entry;
};
