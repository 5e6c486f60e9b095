#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FPath.h"
#include "base/objects/object/CmObject.h"
#include "ui/skins/model/UIRootElement.h"

#include <memory>

namespace Quillmark {

class CmArray;
class UScheme;

// A skin description held in memory: the element tree that the description reader builds,
// with the resource source (an archive or a folder) the text came from. The loading steps
// below run over a description after it was read: they merge included files into it,
// prepare its templates and load its translation files.
class UIDescription : public CmObject {
    QM_CMOBJECT_CLASS(UIDescription, CmObject)
public:
    UIDescription();
    UIDescription(const UIDescription&) = delete;
    UIDescription& operator=(const UIDescription&) = delete;
    ~UIDescription() override;

    UIRootElement& getRoot() { return *m_root; }
    // Keeps a reference to source (may be null) and copies location, or clears it when null.
    void setSource(FFileSystem* source, const FPath* location);
    FFileSystem* getSource() const { return m_source; }
    const FPath& getLocation() const { return m_location; }

    // Appends to paths (a list that owns its items) one FPath per include of the header
    // with a file whose condition is empty or holds (every condition counts while no skin
    // holder has installed its condition test). Answers the count of paths afterwards;
    // nothing is added without a header.
    int32 getIncludes(CmArray& paths);
    // Moves the elements of other's header, templates, resources, scheme and definitions into
    // the sections of this description (templates and resources by name, the others at the
    // end), then destroys other with everything else it held. The caller gives up other.
    void merge(UIDescription* other);
    // The pass over every template of the templates section, in order.
    void resolveTemplates();
    // Appends one FPath per translations element of the header with a file, conditions not
    // applied. Answers the count afterwards.
    int32 getTranslationFiles(CmArray& paths);
    // Reads each translation file of the header from the resource source into the
    // translation table; missing, empty or unreadable files are skipped. Nothing without a
    // resource source.
    void loadTranslations();
    // Adds each preset of the resources to the in-memory preset list named by its data
    // text, named after the element; a preset of that name that an earlier run added is
    // replaced, so loading the same skin again adds nothing twice. Nothing without a
    // resource source.
    void loadPresets();
    // Loads every cursor of the scheme, then of the resources, that is not loaded yet (a
    // cursor file, else a picture with the element's hot spot), and registers each loaded
    // one under its name: a resources cursor wins over a scheme cursor of the same name.
    // Nothing without a resource source.
    void loadCursors();
    // Replaces the colours, metrics and fonts of the scheme section (made when missing) by
    // those of scheme, or of the application's default scheme when scheme is null.
    void storeScheme(UScheme* scheme);

private:
    std::unique_ptr<UIRootElement> m_root;
    IPtr<FFileSystem> m_source;
    FPath m_location;
};

} // namespace Quillmark
