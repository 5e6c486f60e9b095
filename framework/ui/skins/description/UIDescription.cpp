/*
 * Looks up the entries of a skin description by name and turns them into live objects such as
 * bitmaps, cursors, fonts, property collections and scripts. Most lookups find a section under the
 * root, then a child in it, build the object on first request and cache it in the element, so
 * later requests share it. Reading files needs a source, which setSource must supply first. A
 * bitmap may be built from another bitmap resource, so resolveBitmap, pictureOf and makePicture
 * call one another and pass along the list of elements in progress. Other methods merge
 * descriptions and exchange schemes, presets and translations with the application.
 */
#include "ui/skins/description/UIDescription.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslationTable.h"
#include "base/presets/FPreset.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "platform/system/DebugOutput.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UBitmapSection.h"
#include "ui/graphics/bitmaps/UDynamicBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/skins/description/SkinSchemeElement.h"
#include "ui/views/animation/BitmapAnimation.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/elements/resources/UIAnimationElement.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/skins/elements/resources/UIDBitmapElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/document/UIDefinitionsElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/document/UIHeaderElement.h"
#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/elements/resources/UIPropertyCollectionElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/resources/UIResourcesElement.h"
#include "ui/skins/elements/styles/UISchemeElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/skins/elements/document/UIScriptsElement.h"
#include "ui/skins/elements/resources/UISectionElement.h"
#include "ui/skins/elements/lists/UITagListElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UITemplatesElement.h"
#include "ui/skins/elements/document/UITranslationsElement.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(UIDescription, &CmObject::metaClassRecord);

namespace {

// A file path of a UTF-16 skin text ("\\" separators); a bare name is the path's name.
FPath filePath(const String& text)
{
    // A text such as knob.png has no separator and is passed as a name with an empty folder; one
    // with a separator is parsed as a whole path.
    if (text.findNext(0, FPath::kSeparator) < 0)
        return FPath(text.wideText(), u"", FPath::kFile);
    return FPath(text.wideText(), FPath::kFile);
}

bool sortedLookups() { return SkinOptions::isSet(SkinOptions::kSortedLookups); }

// A child of section of that name and kind (0: any), by binary search when sorted lookups are on.
UIElement* findByName(const UIElement* section, const char8* name, int32 kind)
{
    if (!section)
        return nullptr;
    // The binary search relies on the section being in sorted order. Only the templates and
    // resources sections are searched this way, and merge keeps the order when it moves children
    // into them.
    return sortedLookups() ? section->findSortedChild(name, kind) : section->findChild(name, kind);
}

// The element's name (a file text) as a path through the ANSI code page, added to paths.
void addPath(CmArray& paths, const UIElement& element)
{
    String text(element.getName());
    text.toWideString(kCodePageAnsi);
    // The array receives a heap object, so a caller must give the array ownership, as
    // loadTranslations does, or free the paths itself.
    paths.add(new FPath(filePath(text)));
}

// A stream of path in source, or null; a file larger than maxBytes is not read.
OPtr<FStream> openFile(FFileSystem& source, FPath& path, int64 maxBytes)
{
    return FStoredFiles::openBounded(source, path, maxBytes, "it is not read", FFileSystem::kRead);
}

FPath pathOf(const UIResElement& element) { return filePath(element.getPath()); }

// A cursor file, else a picture made into a cursor with the element's hot spot.
OPtr<UCursor> readCursorFile(FFileSystem& source, const UICursorElement& element)
{
    FPath path = pathOf(element);
    OPtr<FStream> stream = openFile(source, path, UBitmap::kMaxFileBytes);
    if (!stream)
        return nullptr;
    stream->setFileType(path.getFileType());
    OPtr<UCursor> cursor = UCursor::loadFromStream(*stream);
    // The cursor reader has already consumed part of the stream, so it must be rewound before the
    // same bytes are tried as a picture. If the seek fails, no picture is attempted and the result
    // stays null.
    if (!cursor && stream->seek(0, FStreamer::kSeekSet) == 0) {
        OPtr<UBitmap> picture = adoptRef(new UBitmap(stream.get()));
        if (picture->isValid())
            cursor = UCursor::createFromBitmap(picture.get(), element.hotspot);
    }
    // Reached whether or not a cursor was made, so a file in an unknown format does not leave its
    // stream open in the source.
    source.closeStream(stream.take());
    return cursor;
}

// The element's alpha as the picture's opacity, its colorize colour and its mask colour,
// each when given (a colour text that reads as no colour is not applied).
void applyBitmapEffects(UBitmap& picture, const UIBitmapElement& element)
{
    // -1 stands for no alpha given, while 0 is a real value and gives opacity 0. An alpha of 128
    // becomes 128 / 255, about 0.5.
    if (element.alpha != -1)
        picture.setOpacity(element.alpha / 255.0);
    UColor color;
    if (SkinSyntax::parseColor(element.colorize.narrowText(), color))
        picture.colorize(color, 1);
    // Runs after the colorize step, so the mask colour is applied to the picture as already
    // coloured.
    if (SkinSyntax::parseColor(element.mask.narrowText(), color))
        picture.makeColorTransparent(color);
}

// The element's path as the name of another bitmap resource.
String nameInPath(const UIResElement& element)
{
    // The conversion works on a copy: the path is wide text, while resources are looked up by
    // 8-bit names, so the copy becomes UTF-8 and the element keeps its path.
    String name(element.getPath());
    name.toMultiByte(kCodePageUtf8);
    return name;
}

} // namespace

UIDescription::UIDescription()
    : m_root(std::make_unique<UIRootElement>(this))
{
}

UIDescription::~UIDescription() = default;

// The location is copied, so the caller may drop its own path afterwards. Pass null to clear it;
// getScript then labels scripts with their name alone.
void UIDescription::setSource(FFileSystem* source, const FPath* location)
{
    m_source = source;
    m_location = location ? adoptRef(new FPath(*location)) : nullptr;
}

// Returns the first section of that kind and adds nothing to the root. A missing section gives
// null, which the lookups treat the same way as a missing name.
UIElement* UIDescription::existingSection(int32 kind) const
{
    for (int32 index = 0; index < m_root->countChildren(); ++index) {
        if (m_root->getChild(index)->getKind() == kind)
            return m_root->getChild(index);
    }
    return nullptr;
}

UIElement* UIDescription::findTemplate(const char8* name) const
{
    UIElement* found = findByName(existingSection(UITemplatesElement::kKind), name, 0);
    // The lookup accepts a child of another kind, so the kind is tested here before callers treat
    // the result as a template.
    return found && found->getKind() == UITemplateElement::kKind ? found : nullptr;
}

UIElement* UIDescription::findBitmapElement(const char8* name) const
{
    return findByName(existingSection(UIResourcesElement::kKind), name, UIBitmapElement::kKind);
}

UBitmap* UIDescription::getBitmap(const char8* name) const
{
    // Each outside request starts with an empty list, because the list describes one chain of
    // bitmaps built from each other and not the state of the description.
    Resolving resolving;
    return resolveBitmap(name, resolving);
}

UBitmap* UIDescription::resolveBitmap(const char8* name, Resolving& resolving) const
{
    if (!name || !name[0])
        return nullptr;
    UIElement* element = findBitmapElement(name);
    // The same list is passed on, so a bitmap reached through another bitmap's path still knows
    // which elements are waiting for it.
    return element ? pictureOf(static_cast<UIBitmapElement&>(*element), resolving) : nullptr;
}

UBitmap* UIDescription::getResourceBitmap(UIBitmapElement& element) const
{
    Resolving resolving;
    return pictureOf(element, resolving);
}

UBitmap* UIDescription::pictureOf(UIBitmapElement& element, Resolving& resolving) const
{
    if (element.image)
        return element.image;
    const int32 kind = element.getKind();
    // Only these three kinds can take their pixels from another resource. The others are read from
    // their own file, cannot form a loop and skip the bookkeeping below.
    if (kind != UIFilmStripElement::kKind && kind != UIDBitmapElement::kKind && kind != UISectionElement::kKind)
        return loadImage(element);
    // Suppose section A names strip B and B names A. A is added, then B, and the lookup of A from
    // B finds it in the list. That inner request returns null, so B has no source, and in turn
    // neither has A.
    if (std::find(resolving.begin(), resolving.end(), &element) != resolving.end()) {
        String line;
        line.printf("Skin: the bitmap '%s' leads back to itself and is not built\n", element.getName().narrowText());
        platform::debugOutput(line.narrowText());
        return nullptr;
    }
    resolving.push_back(&element);
    OPtr<UBitmap> picture = makePicture(element, resolving);
    resolving.pop_back();
    // The element takes its own reference before the local one is released. After a failure this
    // stores null, so the next request tries again instead of remembering the failure.
    element.image = picture.get();
    return element.image;
}

OPtr<UBitmap> UIDescription::readPicture(const UIBitmapElement& element) const
{
    FPath path = pathOf(element);
    if (!m_source || !m_source->exists(&path))
        return nullptr;
    // The size limit is applied when opening, so an oversized file is refused before it is
    // decoded. Callers see the same null as for a missing file.
    OPtr<FStream> stream = openFile(*m_source, path, UBitmap::kMaxFileBytes);
    if (!stream)
        return nullptr;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(stream.get()));
    // The stream is closed before the validity check, so a file that does not decode is closed as
    // well.
    m_source->closeStream(stream.take());
    if (!picture->isValid())
        return nullptr;
    return picture;
}

UBitmap* UIDescription::loadImage(UIBitmapElement& element) const
{
    if (element.image)
        return element.image;
    OPtr<UBitmap> picture = readPicture(element);
    if (!picture)
        return nullptr;
    // The effects change the pixels in place and must run once per picture. The early return for a
    // cached image above ensures that; a failed read is not cached and is tried again on the next
    // call.
    applyBitmapEffects(*picture, element);
    element.image = picture.get();
    return element.image;
}

OPtr<UBitmap> UIDescription::makePicture(UIBitmapElement& element, Resolving& resolving) const
{
    // The file at the path, else the picture of the bitmap resource the path names.
    OPtr<UBitmap> file = readPicture(element);
    // Remembers where the pixels came from. A picture read from a file here belongs to this
    // element alone, while one found by name is shared with another resource, and the steps below
    // depend on that difference.
    const bool fromFile = file != nullptr;
    IPtr<UBitmap> source = file.get();
    // A file takes precedence: the path is tried as a resource name only when no picture could be
    // read from it.
    if (!fromFile)
        source = resolveBitmap(nameInPath(element).narrowText(), resolving);
    if (!source)
        return nullptr;
    if (auto* section = dynamic_cast<UISectionElement*>(&element)) {
        // A reference section is built directly on the other resource's picture and returns
        // without effects, which would otherwise change that shared picture. With a file as source
        // there is no such resource to refer to, so the region is copied even for a reference.
        if (!fromFile && section->isReference())
            return adoptRef(new UBitmapSection(source, section->part));
        // The copy is private to this element, so the effects touch the cut-out region and leave
        // the source unchanged. A region that cannot be copied gives null.
        OPtr<UBitmap> part = adoptRef(source->copyRegion(section->part));
        if (part)
            applyBitmapEffects(*part, element);
        return part;
    }
    // Skipped for a shared source: setting this element's alpha of 128 on a picture found by name
    // would also fade it for the resource that owns it.
    if (fromFile)
        applyBitmapEffects(*source, element);
    if (auto* strip = dynamic_cast<UIFilmStripElement*>(&element))
        return adoptRef(new UFilmStrip(source, strip->frameCount, strip->frameAlign == 1, strip->interval, strip->defaultFrame));
    // The cast holds because pictureOf sends only sections, film strips and this kind here, and
    // the first two have returned. A further kind admitted in pictureOf needs its own branch above
    // this line.
    auto& dynamic = static_cast<UIDBitmapElement&>(element);
    return adoptRef(new UDynamicBitmap(source, int32(dynamic.style), dynamic.center));
}

UBitmapCollection* UIDescription::getBitmapCollection(const char8* name) const
{
    UIElement* element = findByName(existingSection(UIResourcesElement::kKind), name, UIBitmapCollectionElement::kKind);
    return element ? collectionOf(static_cast<UIBitmapCollectionElement&>(*element)) : nullptr;
}

UBitmapCollection* UIDescription::collectionOf(UIBitmapCollectionElement& element) const
{
    if (element.collection)
        return element.collection;
    OPtr<UBitmapCollection> collection;
    for (int32 index = 0; index < element.countChildren(); ++index) {
        UIElement* child = element.getChild(index);
        UBitmap* picture = child->isKindOf(UIBitmapElement::kKind)
            ? getResourceBitmap(static_cast<UIBitmapElement&>(*child))
            : nullptr;
        // A child that is no bitmap, or whose picture cannot be built, is left out and does not
        // spoil the rest of the collection.
        if (!picture)
            continue;
        // The collection is created from its first usable picture, so an element without one
        // yields null instead of an empty collection. That null is not remembered as a result, and
        // the children are scanned again next time.
        if (!collection)
            collection = adoptRef(new UBitmapCollection(picture, child->getName().narrowText()));
        else
            collection->addBitmap(picture, child->getName().narrowText());
    }
    element.collection = collection.get();
    return element.collection;
}

UCursor* UIDescription::getCursor(const char8* name) const
{
    UIElement* element = findByName(existingSection(UIResourcesElement::kKind), name, UICursorElement::kKind);
    // Names the skin does not define go to the named cursors, which include those registered by
    // loadCursors. A cursor that is defined but cannot be loaded does not fall back to them.
    if (!element)
        return UCursor::getNamedCursor(name);
    auto& cursor = static_cast<UICursorElement&>(*element);
    loadCursor(cursor);
    return cursor.getLoadedCursor();
}

bool UIDescription::loadCursor(UICursorElement& element) const
{
    // Reads the file once. While there is no source or the read fails, the cursor stays null and a
    // later call tries again.
    if (!element.loadedCursor && m_source)
        element.loadedCursor = readCursorFile(*m_source, element);
    return element.loadedCursor.get() != nullptr;
}

// Makes a new animation on each call and gives it to the caller; only the film strip is shared
// through the bitmap cache. A missing element, or a bitmap that is not a film strip, leads to the
// plain bitmap animation with the fallback picture.
OPtr<UAnimation> UIDescription::createAnimation(const char8* name, CmObject* target, UBitmap* fallback) const
{
    UIElement* element = findByName(existingSection(UIResourcesElement::kKind), name, UIAnimationElement::kKind);
    UFilmStrip* strip = nullptr;
    if (element) {
        String bitmap;
        static_cast<UIAnimationElement&>(*element).getAnimationBitmap(bitmap);
        strip = dynamic_cast<UFilmStrip*>(getBitmap(bitmap.narrowText()));
    }
    if (!strip)
        return createBitmapAnimation(name, target, fallback);
    // The element cannot be null here, since strip is set only when it was found. One number holds
    // both the repeat and the play mode, and the two masks below separate them.
    const int32 mode = static_cast<UIAnimationElement&>(*element).mode;
    OPtr<UAnimation> made = adoptRef<UAnimation>(new UFilmStripAnimation(target, strip));
    made->setMode(mode & UAnimation::kRepeatMask);
    made->setPlayMode(mode & UAnimation::kPlayModeMask);
    return made;
}

UBitmapFont* UIDescription::getBitmapFont(const char8* name) const
{
    UIElement* resources = existingSection(UIResourcesElement::kKind);
    auto* element = resources ? static_cast<UIBitmapFontElement*>(resources->findChild(name, UIBitmapFontElement::kKind)) : nullptr;
    if (!element)
        return nullptr;
    // The font is made from a bitmap resource looked up by name and then kept in the element, so
    // the bitmap lookup happens only while no font is cached.
    if (!element->font)
        element->font = element->makeFont(getBitmap(element->bitmap.narrowText()));
    return element->font.get();
}

UBitmap* UIDescription::getPreviewBitmap() const
{
    UIElement* header = existingSection(UIHeaderElement::kKind);
    UIElement* element = header ? header->findChild("Preview-Bitmap", UIBitmapElement::kKind) : nullptr;
    return element ? getResourceBitmap(static_cast<UIBitmapElement&>(*element)) : nullptr;
}

// Finds the direct child of the resources whose cached image is this very picture, compared by
// pointer. Afterwards that element has no image, so the next request for it builds a new picture.
// Null, or a picture not found there, gives false.
bool UIDescription::detachBitmap(UBitmap* picture)
{
    UIElement* resources = existingSection(UIResourcesElement::kKind);
    for (int32 index = 0; picture && resources && index < resources->countChildren(); ++index) {
        UIElement* child = resources->getChild(index);
        if (!child->isKindOf(UIBitmapElement::kKind))
            continue;
        auto& bitmap = static_cast<UIBitmapElement&>(*child);
        if (bitmap.image.get() != picture)
            continue;
        // The reference goes to the caller, unreleased.
        [[maybe_unused]] UBitmap* handedOver = bitmap.image.take();
        return true;
    }
    return false;
}

// Builds the resources ahead of use by calling the same methods as the lookups, so what is already
// cached is not built twice. Entries that fail are passed over.
void UIDescription::preloadResources()
{
    UIElement* resources = m_root->getResources();
    std::vector<UIBitmapElement*> temporary;
    for (int32 index = 0; index < resources->countChildren(); ++index) {
        UIElement* child = resources->getChild(index);
        if (child->isKindOf(UIBitmapElement::kKind)) {
            auto& bitmap = static_cast<UIBitmapElement&>(*child);
            getResourceBitmap(bitmap);
            // Temporary bitmaps are only noted here, because an element later in the list may
            // still be built from them. Dropping one at once would make a following film strip
            // that names it read the file again.
            if (bitmap.isTemporary())
                temporary.push_back(&bitmap);
        } else if (child->getKind() == UIBitmapCollectionElement::kKind) {
            collectionOf(static_cast<UIBitmapCollectionElement&>(*child));
        } else if (child->getKind() == UICursorElement::kKind) {
            loadCursor(static_cast<UICursorElement&>(*child));
        } else if (child->getKind() == UIBitmapFontElement::kKind) {
            getBitmapFont(child->getName().narrowText());
        }
    }
    // Clears just the element's reference to the picture; a later lookup by name can build it
    // again.
    for (UIBitmapElement* bitmap : temporary)
        bitmap->image = nullptr;
    getPreviewBitmap();
}

UPropertyCollection* UIDescription::getPropertyCollection(const char8* name) const
{
    auto* element = static_cast<UIPropertyCollectionElement*>(
        findByName(existingSection(UIResourcesElement::kKind), name, UIPropertyCollectionElement::kKind));
    if (!element)
        return nullptr;
    if (element->collection)
        return element->collection;
    OPtr<UPropertyCollection> collection;
    for (int32 index = 0; index < element->countChildren(); ++index) {
        auto* property = dynamic_cast<UIPropertyElement*>(element->getChild(index));
        // An entry without a condition is taken as it stands; one with a condition counts only
        // when that condition holds at this moment. Since the finished collection is cached, a
        // later change of the condition has no effect on it.
        if (!property || (!property->condition.isEmpty() && !UIElement::conditionHolds(property->condition.narrowText())))
            continue;
        if (!collection)
            collection = adoptRef(new (std::nothrow) UPropertyCollection);
        // When memory runs out or an entry is refused, the partial collection is released and not
        // cached, so callers do not receive an incomplete one.
        if (!collection || !collection->addProperty(*property))
            return nullptr;
    }
    element->collection = collection.get();
    return element->collection;
}

// Nothing is cached here: each call builds a new list, and the caller owns the returned reference.
// An element without items gives null, as does a failure halfway, which releases what was built.
UTagList* UIDescription::createTagList(const char8* name) const
{
    UIElement* resources = existingSection(UIResourcesElement::kKind);
    UIElement* element = resources ? resources->findChild(name, UITagListElement::kKind) : nullptr;
    if (!element)
        return nullptr;
    OPtr<UTagList> list;
    for (int32 index = 0; index < element->countChildren(); ++index) {
        auto* item = dynamic_cast<UIItemElement*>(element->getChild(index));
        if (!item)
            continue;
        if (!list)
            list = adoptRef(new (std::nothrow) UTagList);
        if (!list || !list->addEntry(item->getName().narrowText(), item->title.wideText(), item->getData().narrowText()))
            return nullptr;
    }
    return list.take();
}

// Leaves out unchanged when the colour is missing, so a caller can preset a default and ignore the
// result.
bool UIDescription::findColor(const char8* name, UColor& out) const
{
    UIElement* scheme = existingSection(UISchemeElement::kKind);
    auto* color = scheme ? static_cast<UIColorElement*>(scheme->findChild(name, UIColorElement::kKind)) : nullptr;
    if (!color)
        return false;
    out = color->value;
    return true;
}

// Changes the entry in place when the name exists, so repeated calls do not pile up duplicates;
// otherwise a new colour element is added first.
void UIDescription::setColor(const char8* name, const UColor& value)
{
    UIElement* scheme = m_root->getSchemeSection();
    auto* color = static_cast<UIColorElement*>(scheme->findChild(name, UIColorElement::kKind));
    if (!color) {
        color = new (std::nothrow) UIColorElement;
        if (!color)
            return;
        color->setName(name);
        // Destroys the element when the child list cannot grow.
        if (!scheme->addChild(color))
            return;
    }
    // Set last for both cases. A new element has passed addChild by now and belongs to the
    // section, so it is not freed here.
    color->value = value;
}

bool UIDescription::hasSchemeEntries() const
{
    UIElement* scheme = existingSection(UISchemeElement::kKind);
    return scheme && scheme->countChildren() > 0;
}

void UIDescription::applyScheme(UScheme* scheme) const
{
    if (!scheme) {
        IViewApplication* application = viewApplication();
        scheme = application ? application->getDefaultScheme() : nullptr;
    }
    // Without entries the scheme is left as it is, instead of being read from an empty section.
    if (!scheme || !hasSchemeEntries())
        return;
    // The wrapper only borrows the section and lives for this call, so the scheme must not keep
    // it. The section exists, as hasSchemeEntries has just confirmed.
    SkinSchemeElement face(*existingSection(UISchemeElement::kKind));
    scheme->readFromSkin(face);
}

UIElement* UIDescription::findScript(const char8* name) const
{
    UIElement* scripts = existingSection(UIScriptsElement::kKind);
    return scripts ? scripts->findChild(name, UIScriptElement::kKind) : nullptr;
}

bool UIDescription::findDefine(const char8* name, int32& out) const
{
    UIElement* definitions = existingSection(UIDefinitionsElement::kKind);
    auto* define = definitions ? static_cast<UIDefineElement*>(definitions->findChild(name, UIDefineElement::kKind)) : nullptr;
    if (!define)
        return false;
    out = define->value;
    return true;
}

bool UIDescription::getInfo(const char8* name, String& out) const
{
    if (auto* info = static_cast<UIInfoElement*>(findInfo(name))) {
        out = info->value;
        return true;
    }
    // Info entries take precedence. A bitmap of that name in the header answers with its path, so
    // the name of the preview bitmap gives the place of its file.
    UIElement* header = existingSection(UIHeaderElement::kKind);
    auto* bitmap = header ? static_cast<UIBitmapElement*>(header->findChild(name, UIBitmapElement::kKind)) : nullptr;
    if (!bitmap)
        return false;
    out = bitmap->getPath();
    return true;
}

UIElement* UIDescription::findInfo(const char8* name) const
{
    UIElement* header = existingSection(UIHeaderElement::kKind);
    return header ? header->findChild(name, UIInfoElement::kKind) : nullptr;
}

// Without create, only an existing entry is changed, and a missing header or entry gives false.
// With create, the entry is added when needed, and false then means that it could not be allocated
// or added.
bool UIDescription::setInfo(const char8* name, const char8* value, bool create)
{
    UIElement* header = create ? m_root->getHeader() : existingSection(UIHeaderElement::kKind);
    auto* info = header ? static_cast<UIInfoElement*>(header->findChild(name, UIInfoElement::kKind)) : nullptr;
    if (!info) {
        if (!create)
            return false;
        info = new (std::nothrow) UIInfoElement;
        if (!info)
            return false;
        info->setName(name);
        if (!header->addChild(info))
            return false;
    }
    info->value = value;
    return true;
}

int32 UIDescription::getIncludes(CmArray& paths) const
{
    if (UIElement* header = existingSection(UIHeaderElement::kKind)) {
        for (int32 index = 0; index < header->countChildren(); ++index) {
            auto* include = header->getChild(index);
            if (include->getKind() != UIIncludeElement::kKind || include->getName().isEmpty())
                continue;
            const FString& condition = static_cast<UIIncludeElement*>(include)->condition;
            // An include is taken when it has no condition, when no condition test is installed,
            // or when its condition holds. The middle case means that without a test conditional
            // includes are listed too.
            if (condition.isEmpty() || !UIElement::hasConditionTest()
                || UIElement::conditionHolds(condition.narrowText()))
                addPath(paths, *include);
        }
    }
    // Counts the whole array and not just what was added: with two paths in it beforehand and
    // three found here, the result is five.
    return paths.count();
}

// Takes over the caller's reference to other, which is released on return on each path, including
// the early one. Objects cached in the moved elements move along with them. Scripts and
// translations are not in the table below and stay behind.
void UIDescription::merge(UIDescription* other)
{
    OPtr<UIDescription> consumed = adoptRef(other);
    if (!other || other == this)
        return;
    // Elements from a source that may not run scripts could carry inline scripts.
    if (!other->mayRunScripts())
        m_tookOutsideElements = true;
    using Getter = UIElement* (UIRootElement::*)();
    struct Section {
        Getter getter;
        bool sorted;
    };
    static constexpr Section kSections[] = {
        { &UIRootElement::getHeader, false },
        { &UIRootElement::getTemplates, true },
        { &UIRootElement::getResources, true },
        { &UIRootElement::getSchemeSection, false },
        { &UIRootElement::getDefinitions, false },
    };
    for (const Section& section : kSections) {
        UIElement* target = (m_root.get()->*section.getter)();
        UIElement* source = (other->m_root.get()->*section.getter)();
        if (!target || !source)
            continue;
        // Removing a child shifts the rest down, so index 0 is taken until the section is empty.
        // Each child must leave its old parent before it joins the new one, or other would still
        // hold it when it is released.
        while (source->countChildren() > 0) {
            UIElement* child = source->getChild(0);
            source->removeChild(child);
            // Appending to a section that is searched by bisection would make names in it
            // impossible to find reliably, so the child goes to its sorted place.
            if (section.sorted && sortedLookups())
                target->insertSortedChild(child);
            else
                target->addChild(child);
        }
    }
}

void UIDescription::resolveTemplates()
{
    UIElement* templates = m_root->getTemplates();
    if (!templates)
        return;
    for (int32 index = 0; index < templates->countChildren(); ++index) {
        UIElement* child = templates->getChild(index);
        if (child->getKind() == UITemplateElement::kKind)
            child->resolve();
    }
}

int32 UIDescription::getTranslationFiles(CmArray& paths) const
{
    if (UIElement* header = existingSection(UIHeaderElement::kKind)) {
        for (int32 index = 0; index < header->countChildren(); ++index) {
            UIElement* child = header->getChild(index);
            if (child->getKind() == UITranslationsElement::kKind && !child->getName().isEmpty())
                addPath(paths, *child);
        }
    }
    return paths.count();
}

void UIDescription::loadTranslations()
{
    TranslationTable* table = TranslationTable::instance();
    if (!m_source || !table)
        return;
    CmArray paths(0, 10);
    // The array owns the path objects, so they are freed when it goes out of scope.
    paths.setOwnership(CmContainer::kOwned);
    getTranslationFiles(paths);
    for (CmObject* item : paths)
        table->loadFile(*m_source, *static_cast<FPath*>(item), false);
}

void UIDescription::loadPresets()
{
    // Presets from an earlier call go first, so that loading twice does not leave each of them in
    // its list two times.
    removePresets();
    UIElement* resources = m_source ? m_root->getResources() : nullptr;
    for (int32 index = 0; resources && index < resources->countChildren(); ++index) {
        UIElement* child = resources->getChild(index);
        if (child->getKind() != UIPresetElement::kKind)
            continue;
        auto* preset = static_cast<UIPresetElement*>(child);
        FPath path = pathOf(*preset);
        OPtr<FStream> stream = openFile(*m_source, path, kMaxTextFileBytes);
        if (!stream)
            continue;
        // The expected root element depends on the preset's data text: for data Reverb the
        // document must start with ReverbPreset. A document that does not read as such gives no
        // object and is skipped.
        String rootName(preset->getData());
        rootName.append("Preset");
        FAttributes tree;
        bool read = AttrXmlDocument(stream.get(), false).readTreeDocument(rootName.narrowText(), tree);
        m_source->closeStream(stream.take());
        OPtr<CmObject> object = adoptRef(read ? tree.getObject("Preset", "CmObject") : nullptr);
        if (!object)
            continue;
        String listName(preset->getData());
        listName.toWideString(kCodePageAnsi);
        String name(preset->getName());
        name.toWideString(kCodePageAnsi);
        FPresetList* list = FPresetPool::instance().getPresetList(listName.wideText(), 0, nullptr);
        // The pointer is saved because take empties the owner when the object passes to the list.
        // removePresets later needs this same pointer to recognise the preset.
        CmObject* added = object.get();
        if (list && list->addPreset(object.take(), name.wideText(), !(preset->flags & UIPresetElement::kTemporary), -1) >= 0)
            m_presets.emplace_back(listName, added);
    }
}

void UIDescription::removePresets()
{
    for (auto& [listName, object] : m_presets) {
        FPresetList* list = FPresetPool::instance().getPresetList(listName.wideText(), 0, nullptr);
        // By the item itself: a preset the user may not change goes too.
        for (int32 index = list ? list->countPresets(false) - 1 : -1; index >= 0; --index) {
            if (list->getPresetObject(index) == object) {
                list->removeItem(list->getPreset(index), false);
                break;
            }
        }
    }
    m_presets.clear();
}

void UIDescription::storeScheme(UScheme* scheme)
{
    if (!scheme) {
        IViewApplication* application = viewApplication();
        scheme = application ? application->getDefaultScheme() : nullptr;
    }
    UIElement* section = m_root->getSchemeSection();
    if (!scheme || !section)
        return;
    // One wrapper serves the three writes below. It drops its cached children whenever the scheme
    // adds or removes some, so each write sees the section as the previous one left it.
    SkinSchemeElement face(*section);
    scheme->writeColorsToSkin(face, true);
    scheme->writeMetricsToSkin(face, true);
    scheme->writeFontsToSkin(face, true);
}

void UIDescription::loadCursors()
{
    if (!m_source)
        return;
    std::vector<UICursorElement*> cursors;
    auto collect = [&cursors](UIElement* section) {
        for (int32 index = 0; section && index < section->countChildren(); ++index) {
            if (section->getChild(index)->getKind() == UICursorElement::kKind)
                cursors.push_back(static_cast<UICursorElement*>(section->getChild(index)));
        }
    };
    // Cursors of the scheme section come before those of the resources, and this order carries
    // through to their registration.
    collect(existingSection(UISchemeElement::kKind));
    collect(m_root->getResources());
    for (UICursorElement* cursor : cursors) {
        loadCursor(*cursor);
    }
    for (UICursorElement* cursor : cursors) {
        // Cursors whose file could not be read are not registered. After this, getCursor can find
        // the others by name even from a description that does not define them.
        if (cursor->loadedCursor)
            UCursor::registerCursor(cursor->loadedCursor, cursor->getName().narrowText());
    }
}

UIScript* UIDescription::getScript(const char8* name) const
{
    auto* element = static_cast<UIScriptElement*>(findScript(name));
    // The permission is checked before the cached script is returned, so a script compiled earlier
    // is no longer handed out once merge has withdrawn the permission.
    if (!element || !mayRunScripts())
        return nullptr;
    if (element->compiled)
        return element->compiled;
    UIScriptContext* context = UIScriptContext::instance();
    if (!context)
        return nullptr;
    String source;
    if (m_location)
        m_location->getFullPath(source);
    source.toMultiByte(kCodePageUtf8);
    // Builds the label passed along with the script text: the full path of the description, an at
    // sign and the script's name, for example a path ending in skin.xml@onLoad.
    source.append("@");
    source.append(name);
    IScriptEngineContext::Handle handle = context->compile(element->text.narrowText(), -1, source.narrowText());
    // When compiling fails nothing is stored, so null is returned and the next request compiles
    // the text again.
    if (handle)
        element->compiled = adoptRef(new UIScript(handle));
    return element->compiled;
}

void UIDescription::runOnLoad()
{
    // The script runs without a view. Nothing happens when the skin has no script of this name or
    // may not run scripts.
    if (UIScript* script = getScript("onLoad"))
        script->runForView(nullptr);
}

bool UIDescription::mayRunScripts() const
{
    // Scripts need a source of the resource archive type and a description that has taken no
    // elements from one without that right. Without a source the answer is false, so setSource
    // must come before the first script is requested.
    return !m_tookOutsideElements && m_source && m_source->isTypeOf("FResourceArchive", true);
}

} // namespace Quillmark
