#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/preferences/GPreference.h"

namespace Quillmark {

class FDefaults;
class UValue;

// A preference item bound to a value object, edited through one of eight kinds of control
// (kCheckBox ... kPassword), loaded and saved as text, double or integer by the value's
// class. The item holds the value, a default copy made at construction and, while the
// editor shows a control, an edit copy that the control changes; the three target the
// item (tags kDefaultTag and kEditTag for the two copies). An application callback, when
// given, moves the state between the application and the value: flag kFill asks it to put
// the application's state into the value, kTakeOver tells it the value carries a new state.
class GPreferenceValue : public GPreference {
    QM_CLASS(GPreferenceValue, GPreference)
public:
    using Callback = void (*)(UValue* value, int32 flag);

    // Editor kinds.
    static constexpr int32 kCheckBox = 0;
    static constexpr int32 kTextEdit = 1;
    static constexpr int32 kOptionMenu = 2;
    static constexpr int32 kValueBox = 3;
    static constexpr int32 kSliderRow = 4;
    static constexpr int32 kSliderFrame = 5;
    static constexpr int32 kAction = 6;
    static constexpr int32 kPassword = 7;
    // Callback flags.
    static constexpr int32 kFill = 0;
    static constexpr int32 kTakeOver = 1;
    // The tags under which the default and the edit copy reach the item.
    static constexpr int32 kDefaultTag = 10000;
    static constexpr int32 kEditTag = 20000;
    // The range of the integer value made for the number kinds.
    static constexpr int32 kDefaultMaximum = 1000;
    // The label width of the controls, and the one of double-byte languages.
    static constexpr int32 kLabelWidth = 80;
    static constexpr int32 kWideLabelWidth = 120;

    // Takes over value; null makes one by kind (an on/off value for kCheckBox and
    // kAction, a string value holding the title for kTextEdit and kPassword, else an
    // integer value 0 to kDefaultMaximum).
    GPreferenceValue(int32 kind, const char16* title, UValue* value);
    // As above; with a callback the value targets the item under tag and the callback
    // fills the value once before the default is copied from it.
    GPreferenceValue(int32 kind, const char16* title, Callback callback, int32 tag, UValue* value);
    // Shares the three values (each gains a reference) and copies texts, kind and callback.
    GPreferenceValue(const GPreferenceValue& other);
    GPreferenceValue& operator=(const GPreferenceValue&) = delete;
    ~GPreferenceValue() override;

    [[nodiscard]] CmObject* clone() const override { return new GPreferenceValue(*this); }

    // The value targets the item under tag; the callback fills the value at once.
    void setCallback(Callback callback, int32 tag);
    void setUnit(const char16* unit) { m_unit.assign(unit ? unit : u""); }
    void setCommandName(const char16* name) { m_commandName.assign(name ? name : u""); }
    bool hasCallback() const { return m_callback != nullptr; }
    const String& getUnit() const { return m_unit; }
    const String& getCommandName() const { return m_commandName; }
    bool isImmediate() const { return m_kind == kAction; }
    int32 getKind() const { return m_kind; }
    UValue* getValue() const { return m_value; }
    UValue* getDefaultValue() const { return m_default; }
    // The edit copy while the editor shows a control, else null.
    UValue* getEditCopy() const { return m_editCopy; }
    // The label width of the controls (kWideLabelWidth in a double-byte language).
    static int32 labelWidth();
    static void setLabelWidth(int32 width);

    // GPreference
    void resetToDefault() override;
    bool hasDefaults() const override { return true; }
    void apply() override;
    OPtr<UView> createEditor(const URect& rect) override;
    void endEdit() override;
    bool isValuePreference() const override { return true; }
    // Stores the current value where the key is still missing; true when it stored.
    bool bind(const char8* section, const char8* key) override;
    void saveToDefaults() override;
    void loadFromDefaults() override;

    // The default follows quietly into the value; the value passes its change to the
    // callback; an action's edit copy goes straight into the value.
    void notify(CmObject* sender, int32 message) override;
    // The edit copy's while editing, else the value's (filled by the callback first).
    bool storeAttributes(FAttributes& attributes) override;
    // Into the edit copy while editing, else into the value, which the callback takes over.
    bool restoreAttributes(FAttributes& attributes) override;

protected:
    void fill(UValue* value);
    void takeOver(UValue* value);
    // The edit copy made on first call, then filled from the value.
    void prepareEditCopy();
    // The value's state into the section under the key: replacing it, or only where the
    // key is missing; false when nothing was stored.
    bool storeInto(FDefaults& defaults, bool onlyWhereMissing);
    // The section of the item, made when missing; null when the pool has none.
    FDefaults* boundSection() const;

private:
    OPtr<UView> createControl(const URect& rect);
    void copyQuietly(UValue& from, UValue& to);

    int32 m_kind;
    Callback m_callback = nullptr;
    String m_unit;
    String m_commandName;
    IPtr<UValue> m_value;
    IPtr<UValue> m_default;
    IPtr<UValue> m_editCopy;
};

} // namespace Quillmark
