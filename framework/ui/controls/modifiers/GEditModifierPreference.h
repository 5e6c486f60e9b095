#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/preferences/GPreference.h"

namespace Quillmark {

class GEditModifierPool;
class GEditModifierView;

// The preference page of the edit modifiers, "Tool Modifiers". While it is edited it works on
// a copy of the global pool, which its editor shows and apply hands to the global pool;
// reset returns the copy to the pool as it was when the page was first restored. It is stored in the attribute
// file "Edit Modifiers" as one sub-tree "EditModifiers" with one sub-tree per category.
// Main thread only.
class GEditModifierPreference : public GPreference {
    QM_CMOBJECT_CLASS(GEditModifierPreference, GPreference)
public:
    static constexpr const char16* kFileName = u"Edit Modifiers";
    static constexpr const char8* kRootName = "EditModifiers";
    static constexpr int32 kMinimumEditorWidth = 350;

    GEditModifierPreference();
    ~GEditModifierPreference() override;
    GEditModifierPreference(const GEditModifierPreference& other);
    GEditModifierPreference& operator=(const GEditModifierPreference&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GEditModifierPreference(*this); }

    // The working copy while the editor is open, else the global pool.
    bool storeAttributes(FAttributes& attributes) override;
    // Takes the defaults on the first call, then restores the working copy or the global pool.
    bool restoreAttributes(FAttributes& attributes) override;
    void resetToDefault() override;
    void apply() override;
    // Makes the working copy from the global pool when there is none, and the editor on it,
    // at least kMinimumEditorWidth wide.
    OPtr<UView> createEditor(const URect& rect) override;
    void endEdit() override;
    bool storageName(String& name) const override;
    void saveToDefaults() override;
    void loadFromDefaults() override;

    GEditModifierPool* workingCopy() const { return m_workingCopy; }

private:
    GEditModifierPool& edited() const;

    IPtr<GEditModifierPool> m_workingCopy;
    // The editor made last, until endEdit.
    GEditModifierView* m_view = nullptr;
};

} // namespace Quillmark
