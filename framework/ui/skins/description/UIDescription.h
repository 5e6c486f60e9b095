#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FPath.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/model/UIRootElement.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quillmark {

class CmArray;
class FUnknown;
class UBitmap;
class UBitmapCollection;
class UBitmapFont;
class UCursor;
class UAnimation;
class UIBitmapElement;
class UIScript;
class UProgressContext;
class UICursorElement;
class UIBitmapCollectionElement;
class UScheme;
class UPropertyCollection;
class UTagList;

// A skin description held in memory: the element tree that the description reader builds
// under one root, with the resource source (an archive or a folder) the text came from and
// the skin file's path inside it. Everything that builds user interface from the skin asks
// it by name; results that are elements are borrowed and live as long as the description.
// The loading steps run over a description after it was read: they merge included files
// into it, prepare its templates and hand its translations, presets and cursors to the
// services that keep them. Main thread only.
class UIDescription : public CmObject {
    QM_CMOBJECT_CLASS(UIDescription, CmObject)
public:
    // A skin text file (the skin file, an include, a preset) larger than this is not read,
    // nor a picture or cursor file larger than UBitmap::kMaxFileBytes; a line on the
    // debugging output names it, and the skin goes on without it.
    static constexpr int64 kMaxTextFileBytes = 16 << 20;

    UIDescription();
    UIDescription(const UIDescription&) = delete;
    UIDescription& operator=(const UIDescription&) = delete;
    ~UIDescription() override;

    // A copy would share the tree: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // The root element; never null.
    UIRootElement* getRoot() const { return m_root.get(); }
    // Keeps a reference to source (may be null) and copies location, or clears it when null.
    void setSource(FFileSystem* source, const FPath* location);
    FFileSystem* getSource() const { return m_source; }
    // The skin file's path inside the source; null when unknown.
    const FPath* getLocation() const { return m_location; }

    // Lookups by name (exact, case-sensitive). With sorted lookups on, the templates and
    // resources sections are searched by binary search, the others from the front.
    // The templates section's element of that name when it is a template.
    UIElement* findTemplate(const char8* name) const;
    // A bitmap-family element of the resources.
    UIElement* findBitmapElement(const char8* name) const;
    // The picture of the resources' bitmap-family element of that name, built on first use
    // and kept by the element (getResourceBitmap); null for a null or empty name, an
    // unknown name, or a picture that cannot be built (tried again next time).
    UBitmap* getBitmap(const char8* name) const;
    // The element's picture by its kind: a filmstrip's UFilmStrip, a dbitmap's
    // UDynamicBitmap, a section's part, any other bitmap's loaded image. A filmstrip,
    // dbitmap or section whose path is no file of the source takes it as the name of
    // another bitmap resource; one whose path leads back to itself, directly or through a
    // ring of such elements, gets null (and the ring is logged).
    UBitmap* getResourceBitmap(UIBitmapElement& element) const;
    // The element's image of the file at its path with its alpha, colorize and mask
    // applied, loaded on the first call and kept; null without source, file or image.
    UBitmap* loadImage(UIBitmapElement& element) const;
    // The collection of the resources' bitmapcollection of that name: each child's picture
    // under the child's name, in order, built on first use and kept. Null without such
    // element or when no child gives a picture.
    UBitmapCollection* getBitmapCollection(const char8* name) const;
    // The cursor of the resources' cursor element of that name, loaded on first use (null
    // when it cannot be); without such element the cursor registry's cursor of the name.
    UCursor* getCursor(const char8* name) const;
    // Loads the element's cursor through the source when it has none yet: a cursor file,
    // else a picture with the element's hot spot. True when the element has a cursor.
    bool loadCursor(UICursorElement& element) const;
    // A new animation of target through the film strip that the resources' animation
    // element of that name names by its "bitmap", with the repeat mode and the direction
    // of its "mode". Without such element or when that bitmap is no film strip, the skin
    // holder's own animation of that name plays on fallback ("blend" and "rotate" of an
    // animated bitmap); null when neither gives one.
    OPtr<UAnimation> createAnimation(const char8* name, CmObject* target, UBitmap* fallback) const;
    // The font of the resources' first bitmapfont of that name, built from its bitmap on
    // first use; null without such element, without its bitmap, or when the font refuses
    // its sizes (retried on the next lookup).
    UBitmapFont* getBitmapFont(const char8* name) const;
    // The picture of the header's bitmap "Preview-Bitmap"; null without one. Creates no
    // header.
    UBitmap* getPreviewBitmap() const;
    // Makes the first bitmap-family element of the resources that holds picture forget it
    // without releasing it: the caller takes over that reference. False when none holds it.
    bool detachBitmap(UBitmap* picture);
    // Builds every picture, collection, cursor and bitmap font of the resources once, then releases the
    // pictures of the elements whose data holds "temporary" (what was built from them keeps
    // them as needed; a later request loads them again), then builds the preview picture.
    void preloadResources();
    // A new tag list of the taglist's items; null without such taglist or without items.
    [[nodiscard]] UTagList* createTagList(const char8* name) const;
    // The built property collection of that name among the resources: the properties whose
    // condition is empty or holds, built on the first call and kept by the collection
    // element. Null when there is no such element or none of its properties holds.
    UPropertyCollection* getPropertyCollection(const char8* name) const;
    // The first color element of the scheme; out unchanged when there is none.
    bool findColor(const char8* name, UColor& out) const;
    // Sets the first color element of that name, appending one when there is none.
    void setColor(const char8* name, const UColor& color);
    // True when a scheme section exists and has children; creates none.
    bool hasSchemeEntries() const;
    // Copies the colours, metrics and fonts of the scheme section into scheme, or into the
    // application's default scheme when scheme is null. Nothing without scheme entries.
    void applyScheme(UScheme* scheme) const;
    UIElement* findScript(const char8* name) const;
    bool findDefine(const char8* name, int32& out) const;
    // The header's info value of that name, else the path of its bitmap of that name.
    bool getInfo(const char8* name, String& out) const;
    UIElement* findInfo(const char8* name) const;
    // Sets the info's value; without one, appends one when create is set. Answers whether
    // an info holds the value now.
    bool setInfo(const char8* name, const char8* value, bool create);

    // Loading steps.
    // Appends to paths (a list that owns its items) one FPath per include of the header
    // with a file whose condition is empty or holds (every condition counts while no skin
    // holder has installed its condition test). Answers the count of paths afterwards;
    // nothing is added without a header.
    int32 getIncludes(CmArray& paths) const;
    // Moves the elements of other's header, templates, resources, scheme and definitions into
    // the sections of this description (templates and resources by name when sorted lookups
    // are on, the others at the end), then destroys other with everything else it held. The
    // caller gives up other.
    void merge(UIDescription* other);
    // The pass over every template of the templates section, in order.
    void resolveTemplates();
    // Appends one FPath per translations element of the header with a file, conditions not
    // applied. Answers the count afterwards.
    int32 getTranslationFiles(CmArray& paths) const;
    // Reads each translation file of the header from the resource source into the
    // translation table; missing, empty, unreadable or too large files are skipped. Nothing
    // without a resource source.
    void loadTranslations();
    // Adds each preset of the resources to the in-memory preset list named by its data
    // text, named after the element, after taking out the ones this description added
    // before: loading the same description again adds nothing twice. Nothing without a
    // resource source.
    void loadPresets();
    // Takes the presets that loadPresets added out of the preset pool again.
    void removePresets();
    // Runs the script "onLoad" once without a view, when there is one.
    void runOnLoad();
    // Scripts of a description run only when it was read from a resource archive that a
    // module carries, and nothing from another source was merged into it; never from files
    // a user can change.
    bool mayRunScripts() const;
    // Loads every cursor of the scheme, then of the resources, that is not loaded yet (a
    // cursor file, else a picture with the element's hot spot), and registers each loaded
    // one under its name: a resources cursor wins over a scheme cursor of the same name.
    // Nothing without a resource source.
    void loadCursors();
    // Replaces the colours, metrics and fonts of the scheme section (made when missing) by
    // those of scheme, or of the application's default scheme when scheme is null.
    void storeScheme(UScheme* scheme);

    // Writing.
    // Writes the description as skin XML: the declaration, then one skin element holding
    // the root's children in order, the templates section's templates directly among them
    // (the reader takes templates at that level), each element with the attributes its
    // writeAttributes sets (escaped, empty ones left out), its text and its children.
    // progress, when given, runs from 0 to the count of the root's children. False when a
    // write fails.
    bool write(FStream& stream, UProgressContext* progress) const;
    // Writes the description into a new file at path through the native file system. False,
    // with nothing written, when the file cannot be made; else the writer's result.
    bool saveToFile(FPath& path, UProgressContext* progress) const;

private:
    // The elements whose pictures one lookup is building: one met again closes a ring.
    using Resolving = std::vector<const UIElement*>;

    // The first child of the root of that kind, or null; creates nothing.
    UIElement* existingSection(int32 kind) const;
    UBitmap* resolveBitmap(const char8* name, Resolving& resolving) const;
    UBitmap* pictureOf(UIBitmapElement& element, Resolving& resolving) const;
    // A new picture for a filmstrip, dbitmap or section element; null when it cannot be made.
    OPtr<UBitmap> makePicture(UIBitmapElement& element, Resolving& resolving) const;
    // The image of the file at the element's path as it stands; null without one.
    OPtr<UBitmap> readPicture(const UIBitmapElement& element) const;
    UBitmapCollection* collectionOf(UIBitmapCollectionElement& element) const;

    std::unique_ptr<UIRootElement> m_root;
    IPtr<FFileSystem> m_source;
    OPtr<FPath> m_location;
    // The presets loadPresets added: their list's name and object (the list holds it).
    std::vector<std::pair<String, CmObject*>> m_presets;
    // Set once elements of a description that may not run scripts were merged in.
    bool m_tookOutsideElements = false;

public:
    // The compiled script of the script element of that name, compiled once in the UI
    // script context and kept by the element; null without the element, without a context,
    // when the text does not compile, or when the description may not run scripts.
    UIScript* getScript(const char8* name) const;
};

} // namespace Quillmark
