#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/preferences/GPreference.h"

namespace Quillmark {

class FDefaults;
class FNPath;
class UPathSelectorView;

// A preference of a path of the application, edited with a path selector and kept in
// its pool section as a path object. The item shares the application's path and keeps a
// copy of it as the default. While the editor shows the selector, the selector holds a
// copy of the path that apply hands to the application's.
class GPathPreference : public GPreference {
    QM_CLASS(GPathPreference, GPreference)
public:
    // The selector's style: its label above, choosing a folder.
    static constexpr int32 kSelectorStyle = 33;

    // A null path gives the item a folder path of its own.
    GPathPreference(const char16* title, FNPath* path);
    GPathPreference(const GPathPreference& other);
    GPathPreference& operator=(const GPathPreference&) = delete;
    ~GPathPreference() override;

    [[nodiscard]] CmObject* clone() const override { return new GPathPreference(*this); }

    FNPath* getPath() const { return m_path; }
    UPathSelectorView* getEditorControl() const { return m_control; }

    void resetToDefault() override;
    bool hasDefaults() const override { return true; }
    void apply() override;
    // A path selector twice a button high showing a copy of the path.
    OPtr<UView> createEditor(const URect& rect) override;
    void endEdit() override { m_control = nullptr; }
    // Stores a copy of the path unless the key already holds a path.
    bool bind(const char8* section, const char8* key) override;
    void saveToDefaults() override;
    void loadFromDefaults() override;
    // The selector's path while editing, else the path.
    bool storeAttributes(FAttributes& attributes) override;
    // While editing the selector shows the path again and the attributes are not read.
    bool restoreAttributes(FAttributes& attributes) override;

private:
    FDefaults* boundSection() const;

    IPtr<FNPath> m_path;
    OPtr<FNPath> m_default;
    // Owned by the editor's view tree.
    UPathSelectorView* m_control = nullptr;
};

} // namespace Quillmark
