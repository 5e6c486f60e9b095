#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "extension/settings/console/IKIV_SetupItem.h"

#include <atomic>
#include <limits>

namespace Quillmark {
class CmObject;
template<class K, class V>
class TDictionary;
template<class T>
class OPtr;
class UControl;
class UView;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_Setup;
}

// The unit's view of one console setting: the setting's place in the hardware-setup
// document (a path), its value as the document's text with an optional unit, and the value,
// range, default and display names a hardware-setup dialog shows. It keeps a reference to
// the console setting and reads it on every call, so it caches nothing.
//
// An item is created empty and attached once to its console setting. A setting that lacks
// the interface the item uses leaves the item empty: its getters give 0 or empty texts and
// its setters do nothing.
class SetupItem : public Quillmark::FUnknown {
public:
    SetupItem() = default;
    virtual ~SetupItem();
    SetupItem(const SetupItem&) = delete;
    SetupItem& operator=(const SetupItem&) = delete;

    // Answers FUnknown only.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::uint32 addRef() override;
    Quillmark::uint32 release() override;

    virtual void setValue(Quillmark::int32 value) = 0;
    // Keeps hostItem (may be null) in place of the setting held so far; the classes also
    // fetch the interface they use from it.
    virtual void attachHostItem(kiv_setup::IKIV_SetupItem* hostItem);
    // Attaches the item to the setting of the key in the section and keeps it in items
    // under its name, once; receiver joins the setting's message group. Nothing when the
    // setting is missing or the name is taken.
    static void keepAttached(Quillmark::TDictionary<Quillmark::String, Quillmark::OPtr<SetupItem>>& items,
        kiv_setup::IKIV_Setup* setup, const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::OPtr<SetupItem> item, Quillmark::CmObject* receiver);
    virtual Quillmark::int32 getValue() = 0;
    virtual Quillmark::int32 getMinValue() = 0;
    virtual Quillmark::int32 getMaxValue() = 0;
    virtual Quillmark::int32 getDefaultValue() = 0;
    // The index of the dialog parameter bound to the item; -1 until a dialog sets one.
    virtual Quillmark::int32 getParamIndex() { return m_paramIndex; }
    void setParamIndex(Quillmark::int32 index) { m_paramIndex = index; }
    // The console setting's name; empty while none is attached.
    virtual const Quillmark::char8* getName();
    // The path in the hardware-setup document; null for an item without one.
    virtual const Quillmark::char8* getXmlPath() { return nullptr; }
    // The value as the document carries it; here the decimal text of getValue.
    virtual Quillmark::String& getValueText(Quillmark::String& out);
    // Applies a value text from the unit; here the first decimal integer of the text, while
    // a text without one changes nothing.
    virtual void setValueText(const Quillmark::String& text);
    // The unit text of the value; empty here.
    virtual const Quillmark::char8* getUnit() { return ""; }
    // Shows text in the bound text view, else in the bound control; nothing when neither is
    // bound.
    virtual void showValueText(const Quillmark::String& text);
    // The display name of value; here its decimal text.
    virtual Quillmark::String getValueName(Quillmark::int32 value);

    // The view or control that shows the value text; borrowed, null to unbind.
    void bindTextView(Quillmark::UView* view) { m_textView = view; }
    void bindControl(Quillmark::UControl* control) { m_control = control; }

    kiv_setup::IKIV_SetupItem* hostItem() const { return m_hostItem; }

protected:
    // The words of an on/off setting in the document, for 0 and 1.
    static constexpr Quillmark::int32 kOffOnCount = 2;
    static constexpr const Quillmark::char8* kOffOnWords[kOffOnCount] = { "off", "on" };

    // The word at value's place in a list of count words; empty outside the list.
    static Quillmark::String& wordText(Quillmark::String& out, Quillmark::int32 value,
        const Quillmark::char8* const* words, Quillmark::int32 count);
    // The place of the word that equals text in full (case-sensitively); -1 when none does.
    static Quillmark::int32 findWord(const Quillmark::String& text, const Quillmark::char8* const* words,
        Quillmark::int32 count);
    // Whether value can be handed to a setter of the type Value unchanged.
    template<typename Value>
    static bool fits(Quillmark::int32 value)
    {
        return value >= std::numeric_limits<Value>::min() && value <= std::numeric_limits<Value>::max();
    }

private:
    std::atomic<Quillmark::int32> m_refCount { 1 };
    Quillmark::UView* m_textView = nullptr;
    Quillmark::UControl* m_control = nullptr;
    Quillmark::IPtr<kiv_setup::IKIV_SetupItem> m_hostItem;
    Quillmark::int32 m_paramIndex = -1;
};
