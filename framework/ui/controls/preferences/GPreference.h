#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class URect;
class UScheme;
class UView;

// One entry of the preference tree: a titled object bound to a key of a section of the
// preference pool, which can show an editor control for itself, keep an edit copy while
// the editor is open, apply or reset that copy, and load and save its value. This base is
// a plain, non-editable entry whose operations do nothing. Main thread only.
class GPreference : public CmObject {
    QM_CMOBJECT_CLASS(GPreference, CmObject)
public:
    // The prefix of a tip id.
    static constexpr const char8* kTipIdPrefix = "Preference/";

    GPreference() = default;
    explicit GPreference(const char16* title);
    GPreference(const GPreference& other) = default;
    GPreference& operator=(const GPreference&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GPreference(*this); }

    virtual void setTitle(const char16* title) { m_title.assign(title ? title : u""); }
    virtual const String& title() const { return m_title; }
    // The edit copy takes the default.
    virtual void resetToDefault() { }
    // Whether resetToDefault has defaults to give, so that the editor's "Defaults" resets
    // the item when its own entry is selected.
    virtual bool hasDefaults() const { return false; }
    // The edit copy becomes the value.
    virtual void apply() { }
    // The editor control at rect, bound to a new edit copy; null for none.
    virtual OPtr<UView> createEditor(const URect& rect);
    // Forgets the edit copy.
    virtual void endEdit() { }
    virtual bool isValuePreference() const { return false; }
    virtual void setSortKey(const char8* key) { m_sortKey.assign(key ? key : ""); }
    virtual const String& sortKey() const { return m_sortKey; }
    // Binds the item to the key of the pool's section.
    virtual bool bind(const char8* section, const char8* key);
    // The section name followed directly by the key; false without a key.
    virtual bool storageName(String& name) const;
    // The key alone, without a section.
    virtual void setKey(const char8* key);
    virtual void saveToDefaults() { }
    virtual void loadFromDefaults() { }
    // kTipIdPrefix, the section and "/" when there is a section, then the key; false
    // without a key.
    virtual bool tipId(String& id) const;

    const String& section() const { return m_section; }
    const String& key() const { return m_key; }
    bool isEdited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }

protected:
    // The scheme the editor controls are made with: the override scheme, else the
    // application's current one; null without either.
    static UScheme* currentScheme();
    // Whether the item has a section and a key to load and save under.
    bool isBound() const { return !m_section.isEmpty() && !m_key.isEmpty(); }

private:
    String m_title;
    String m_sortKey;
    String m_section;
    String m_key;
    bool m_edited = false;
};

} // namespace Quillmark
