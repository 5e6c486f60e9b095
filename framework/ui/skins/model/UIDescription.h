#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FPath.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quillmark {

class FFileSystem;
class UIElement;
class UIRootElement;
class UTagList;

// A skin description held in memory: the element tree of one skin text under its root,
// with the resource source (an archive or a folder) the text came from and the skin file's
// path inside it. Everything that builds user interface from the skin asks it by name.
// Results that are elements are borrowed and live as long as the description. Main thread
// only.
class UIDescription : public CmObject {
    QM_CLASS(UIDescription, CmObject)
public:
    UIDescription();
    ~UIDescription() override;
    UIDescription(const UIDescription&) = delete;
    UIDescription& operator=(const UIDescription&) = delete;

    // A copy would share the tree: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    UIRootElement* getRoot() const { return m_root.get(); }
    FFileSystem* getSource() const { return m_source; }
    // The skin file's path inside the source; null when unknown.
    const FPath* getLocation() const { return m_location; }
    // Replaces the source (one reference kept) and copies the location, or clears it.
    void setSource(FFileSystem* source, const FPath* location);

    // Lookups by name (exact, case-sensitive). The templates and resources sections are
    // searched sorted, the others from the front.
    // The templates section's element of that name when it is a template.
    UIElement* findTemplate(const char8* name) const;
    // A bitmap-family element of the resources.
    UIElement* findBitmapElement(const char8* name) const;
    // A new tag list of the taglist's items; null without such taglist or without items.
    [[nodiscard]] UTagList* createTagList(const char8* name) const;
    // The first color element of the scheme; out unchanged when there is none.
    bool findColor(const char8* name, UColor& out) const;
    // Sets the first color element of that name, appending one when there is none.
    void setColor(const char8* name, const UColor& color);
    // True when a scheme section exists and has children; creates none.
    bool hasSchemeEntries() const;
    UIElement* findScript(const char8* name) const;
    bool findDefine(const char8* name, int32& out) const;
    // The header's info value of that name, else the path of its bitmap of that name.
    bool getInfo(const char8* name, String& out) const;
    UIElement* findInfo(const char8* name) const;
    // Sets the info's value; without one, appends one when create is set. Answers whether
    // an info holds the value now.
    bool setInfo(const char8* name, const char8* value, bool create);

    // Loading steps.
    // Appends the paths of the header's include elements with a file whose condition holds
    // (or that have none); answers the count of paths afterwards. Creates no header.
    int32 getIncludes(std::vector<OPtr<FPath>>& paths) const;
    // Moves the header, templates, resources, scheme and definitions content of other into
    // this description (inserted by name into templates and resources), then releases other.
    void merge(IPtr<UIDescription> other);
    // Resolves every template of the templates section, in order.
    void resolveTemplates();
    // Adds the presets of the preset elements to the preset pool, after taking out the ones
    // this description added before, so that a description made current again adds none twice.
    void loadPresets();
    // Takes the presets that loadPresets added out of the preset pool again.
    void removePresets();
    // Runs the script "onLoad"; there is no script engine yet, so it does nothing.
    void runOnLoad() { }
    // Loads the cursors of the scheme and the resources and registers them by name.
    void loadCursors();

private:
    UIElement* section(int32 kind) const;
    bool hasSection(int32 kind) const;

    std::unique_ptr<UIRootElement> m_root;
    IPtr<FFileSystem> m_source;
    OPtr<FPath> m_location;
    // The presets loadPresets added: their list's name and object (the list holds it).
    std::vector<std::pair<String, CmObject*>> m_presets;
};

} // namespace Quillmark
