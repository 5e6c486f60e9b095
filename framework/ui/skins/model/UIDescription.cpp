/*
 * Answers lookups in a skin's element tree and changes it, and brings the presets and cursors it
 * names into the application. The root element holds one section per kind; section maps a kind to
 * the root's getter, and the find, get and set methods search the children of the section they
 * need. merge moves the children of another description into this one. loadPresets and loadCursors
 * open their files through the file system given to setSource and do nothing to load without it,
 * so setSource has to come first. m_presets remembers what loadPresets added, for removePresets to
 * take out again.
 */
#include "ui/skins/model/UIDescription.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/streams/FStream.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/elements/UIBitmapElement.h"
#include "ui/skins/elements/UIColorElement.h"
#include "ui/skins/elements/UICursorElement.h"
#include "ui/skins/elements/UIDefineElement.h"
#include "ui/skins/elements/UIIncludeElement.h"
#include "ui/skins/elements/UIInfoElement.h"
#include "ui/skins/elements/UIItemElement.h"
#include "ui/skins/elements/UIPresetElement.h"
#include "ui/skins/elements/UIScriptElement.h"
#include "ui/skins/elements/UITagListElement.h"
#include "ui/skins/elements/UITemplateElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/views/cursor/UCursor.h"

#include <new>

namespace Quillmark {

namespace {

constexpr int32 kHeader = 3;
constexpr int32 kResources = 6;
constexpr int32 kScheme = 21;
constexpr int32 kScripts = 27;
constexpr int32 kDefinitions = 29;
constexpr int32 kTemplates = 33;
constexpr int32 kBitmapFamily = UIBitmapElement::kKind;

// Resources and templates are searched by name in order when sorted lookups are on.
UIElement* findInSorted(UIElement* section, const char8* name, int32 kind)
{
    // The sorted search relies on children being in name order, which merge keeps up by using
    // insertSortedChild under the same option. The option must therefore not be switched on over
    // sections that were filled unsorted.
    if (SkinOptions::isSet(SkinOptions::kSortedLookups))
        return section->findSortedChild(name, kind);
    return section->findChild(name, kind);
}

// The path of an include's text: a folder part up to the last backslash, and a name.
OPtr<FPath> pathOf(const ConstString& text)
{
    String wide(text);
    wide.toWideString();
    String folder;
    String name(wide);
    // Searches backwards from the end. For "Skins\Dark\base.xml" last is 10, so the folder is the
    // first 11 characters, "Skins\Dark\", and the name is "base.xml". Without a backslash last is
    // -1, the folder stays empty and the whole text is the name.
    int32 last = wide.findPrev(-1, FPath::kSeparator);
    if (last >= 0) {
        folder = String(wide, last + 1);
        name = String(wide.wideText() + last + 1);
    }
    folder.toWideString();
    name.toWideString();
    return adoptRef(new FPath(name.wideText(), folder.wideText(), FPath::kFile));
}

} // namespace

UIDescription::UIDescription()
    : m_root(new UIRootElement(this))
{
}

UIDescription::~UIDescription() = default;

void UIDescription::setSource(FFileSystem* source, const FPath* location)
{
    m_source = source;
    // The path is copied, so the caller's location may go away after the call; null clears the
    // stored one.
    m_location = location ? adoptRef(new FPath(*location)) : nullptr;
}

UIElement* UIDescription::section(int32 kind) const
{
    switch (kind) {
    case kHeader:
        return m_root->getHeader();
    case kResources:
        return m_root->getResources();
    case kScheme:
        return m_root->getSchemeSection();
    case kScripts:
        return m_root->getScripts();
    case kDefinitions:
        return m_root->getDefinitions();
    // Any kind not listed above lands here as well, so a new section kind needs its own case or it
    // would silently address the templates.
    default:
        return m_root->getTemplates();
    }
}

// Looks through the root's present children instead of calling a section getter, so the question
// itself leaves the tree as it is.
bool UIDescription::hasSection(int32 kind) const
{
    for (int32 index = 0; index < m_root->countChildren(); ++index) {
        if (m_root->getChild(index)->getKind() == kind)
            return true;
    }
    return false;
}

UIElement* UIDescription::findTemplate(const char8* name) const
{
    UIElement* templates = section(kTemplates);
    UIElement* found = templates ? findInSorted(templates, name, 0) : nullptr;
    // The search is given kind 0 rather than the template kind, so the match is tested afterwards.
    // A match of another kind answers null, and no further search is made for a template of the
    // same name.
    return found && found->getKind() == UITemplateElement::kKind ? found : nullptr;
}

UIElement* UIDescription::findBitmapElement(const char8* name) const
{
    UIElement* resources = section(kResources);
    return resources ? findInSorted(resources, name, kBitmapFamily) : nullptr;
}

UTagList* UIDescription::createTagList(const char8* name) const
{
    UIElement* resources = section(kResources);
    UIElement* element = resources ? resources->findChild(name, UITagListElement::kKind) : nullptr;
    if (!element)
        return nullptr;
    OPtr<UTagList> list;
    for (int32 index = 0; index < element->countChildren(); ++index) {
        auto* item = dynamic_cast<UIItemElement*>(element->getChild(index));
        if (!item)
            continue;
        // Made at the first item, so an element without items answers null rather than an empty
        // list.
        if (!list)
            list = adoptRef(new (std::nothrow) UTagList);
        // One entry that cannot be added gives up the whole list: the OPtr releases what was built
        // so far, and the caller never sees a partial list.
        if (!list || !list->addEntry(item->getName().narrowText(), item->title.wideText(), item->getData().narrowText()))
            return nullptr;
    }
    return list.take();
}

bool UIDescription::findColor(const char8* name, UColor& out) const
{
    UIElement* scheme = section(kScheme);
    auto* color = scheme ? static_cast<UIColorElement*>(scheme->findChild(name, UIColorElement::kKind)) : nullptr;
    if (!color)
        return false;
    out = color->value;
    return true;
}

void UIDescription::setColor(const char8* name, const UColor& value)
{
    UIElement* scheme = section(kScheme);
    if (!scheme)
        return;
    auto* color = static_cast<UIColorElement*>(scheme->findChild(name, UIColorElement::kKind));
    if (!color) {
        color = new (std::nothrow) UIColorElement;
        if (!color)
            return;
        color->setName(name);
        if (!scheme->addChild(color))
            return;
    }
    // Reached for a found and for a new element alike, so setting a name twice overwrites its
    // colour instead of adding a second entry.
    color->value = value;
}

bool UIDescription::hasSchemeEntries() const { return hasSection(kScheme) && section(kScheme)->countChildren() > 0; }

UIElement* UIDescription::findScript(const char8* name) const
{
    UIElement* scripts = section(kScripts);
    return scripts ? scripts->findChild(name, UIScriptElement::kKind) : nullptr;
}

bool UIDescription::findDefine(const char8* name, int32& out) const
{
    UIElement* definitions = section(kDefinitions);
    auto* define = definitions ? static_cast<UIDefineElement*>(definitions->findChild(name, UIDefineElement::kKind)) : nullptr;
    if (!define)
        return false;
    out = define->value;
    return true;
}

bool UIDescription::getInfo(const char8* name, String& out) const
{
    if (!hasSection(kHeader))
        return false;
    // An info element wins over a bitmap element of the same name; the bitmap answers with its
    // path as the text. When neither exists, out keeps its former content.
    if (auto* info = static_cast<UIInfoElement*>(findInfo(name))) {
        out = info->value;
        return true;
    }
    auto* bitmap = static_cast<UIBitmapElement*>(section(kHeader)->findChild(name, kBitmapFamily));
    if (!bitmap)
        return false;
    out = bitmap->path;
    return true;
}

UIElement* UIDescription::findInfo(const char8* name) const
{
    return hasSection(kHeader) ? section(kHeader)->findChild(name, UIInfoElement::kKind) : nullptr;
}

bool UIDescription::setInfo(const char8* name, const char8* value, bool create)
{
    UIElement* header = section(kHeader);
    if (!header)
        return false;
    auto* info = static_cast<UIInfoElement*>(header->findChild(name, UIInfoElement::kKind));
    if (!info) {
        // Without create only an existing entry is changed, and false tells the caller that there
        // was none.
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

// Appends to paths and answers its whole size, not the number added: with 2 paths already there
// and 3 includes, one of them unnamed and the others without a condition, the result is 4.
int32 UIDescription::getIncludes(std::vector<OPtr<FPath>>& paths) const
{
    if (!hasSection(kHeader))
        return static_cast<int32>(paths.size());
    UIElement* header = section(kHeader);
    for (int32 index = 0; index < header->countChildren(); ++index) {
        UIElement* child = header->getChild(index);
        if (child->getKind() != UIIncludeElement::kKind || child->getName().isEmpty())
            continue;
        const FString& condition = static_cast<UIIncludeElement*>(child)->condition;
        // An empty condition means the include applies; otherwise it is evaluated now, so the
        // answer can differ between calls when the condition's outcome changes.
        if (!condition.isEmpty() && !UIElement::conditionHolds(condition.narrowText()))
            continue;
        paths.push_back(pathOf(child->getName()));
    }
    return static_cast<int32>(paths.size());
}

void UIDescription::merge(IPtr<UIDescription> other)
{
    // Merging a description into itself must be refused: source and target would be the same
    // section, each child taken out would go back in, and the loop below would not end.
    if (!other || other.get() == this)
        return;
    bool sorted = SkinOptions::isSet(SkinOptions::kSortedLookups);
    // Scripts are not in this list and stay with the other description.
    for (int32 kind : { kHeader, kTemplates, kResources, kScheme, kDefinitions }) {
        UIElement* target = section(kind);
        UIElement* source = other->section(kind);
        if (!target || !source)
            continue;
        // Moves the children instead of copying them, emptying the source section. Taking child 0
        // each time keeps their order: A, B appended to X gives X, A, B. Each child leaves its old
        // parent before it enters the new one, so it is never listed in both.
        while (source->countChildren() > 0) {
            UIElement* child = source->getChild(0);
            source->removeChild(child);
            bool byName = sorted && (kind == kTemplates || kind == kResources);
            if (byName)
                target->insertSortedChild(child);
            else
                target->addChild(child);
        }
    }
}

void UIDescription::resolveTemplates()
{
    UIElement* templates = section(kTemplates);
    // Only direct children of the section are asked to resolve, and those of other kinds are
    // passed over. The count is read again on each round.
    for (int32 index = 0; templates && index < templates->countChildren(); ++index) {
        if (templates->getChild(index)->getKind() == UITemplateElement::kKind)
            templates->getChild(index)->resolve();
    }
}

void UIDescription::loadPresets()
{
    // Takes out the presets of an earlier call first, so loading again does not add them twice.
    // This happens even without a source, which makes the call a plain removal then.
    removePresets();
    if (!m_source)
        return;
    UIElement* resources = section(kResources);
    for (int32 index = 0; resources && index < resources->countChildren(); ++index) {
        if (resources->getChild(index)->getKind() != UIPresetElement::kKind)
            continue;
        auto* preset = static_cast<UIPresetElement*>(resources->getChild(index));
        FPath path(preset->path.wideText(), FPath::kFile);
        FStream* stream = m_source->openStream(&path, FFileSystem::kRead, nullptr);
        if (!stream)
            continue;
        // The element's data names both the document root and the preset list: data "Reverb"
        // expects the root "ReverbPreset" and adds to the list "Reverb".
        String root(preset->getData());
        root.append("Preset");
        OPtr<FAttributes> tree = adoptRef(new (std::nothrow) FAttributes);
        OPtr<CmObject> object;
        // The inner scope ends the document's life before the stream it reads from is closed.
        if (tree) {
            AttrXmlDocument document(stream, false);
            if (document.readTreeDocument(root.narrowText(), *tree))
                object = adoptRef(tree->getObject("Preset", "CmObject"));
        }
        // Closed ahead of the test on object, so a document that does not read still gives its
        // stream back.
        m_source->closeStream(stream);
        if (!object)
            continue;
        String listName(preset->getData());
        listName.toWideString();
        FPresetList* list = FPresetPool::instance().getPresetList(listName.wideText(), 0, nullptr);
        if (!list)
            continue;
        String name(preset->getName());
        name.toWideString();
        // Kept as a plain pointer because take() empties object in the next call. removePresets
        // uses it to recognise the preset.
        CmObject* added = object.get();
        if (list->addPreset(object.take(), name.wideText(), (preset->flags & 0x1) == 0, -1) < 0)
            continue;
        // Recorded only after the list has accepted the preset, so removePresets looks for nothing
        // that was refused.
        m_presets.emplace_back(listName, added);
    }
}

void UIDescription::removePresets()
{
    for (auto& [listName, object] : m_presets) {
        // The list is looked up again by name rather than remembered; without one the index below
        // starts at -1 and the loop is skipped.
        FPresetList* list = FPresetPool::instance().getPresetList(listName.wideText(), 0, nullptr);
        for (int32 index = list ? list->countPresets(false) - 1 : -1; index >= 0; --index) {
            // Compares identity, not name, so another preset of the same name stays. The stored
            // pointer is not dereferenced, and a preset that is no longer in the list is simply
            // not found.
            if (list->getPresetObject(index) == object) {
                list->removePreset(index);
                break;
            }
        }
    }
    m_presets.clear();
}

// Works in three steps: collect the cursor elements of both sections, load those that have no
// cursor yet, then register the loaded ones under their element names. A cursor that fails to load
// is left out and does not stop the others.
void UIDescription::loadCursors()
{
    if (!m_source)
        return;
    std::vector<UICursorElement*> cursors;
    for (int32 kind : { kScheme, kResources }) {
        // Asks hasSchemeEntries first, so the scheme's getter is not called for a description that
        // has no scheme section.
        if (kind == kScheme && !hasSchemeEntries())
            continue;
        UIElement* holder = section(kind);
        for (int32 index = 0; holder && index < holder->countChildren(); ++index) {
            if (holder->getChild(index)->getKind() == UICursorElement::kKind)
                cursors.push_back(static_cast<UICursorElement*>(holder->getChild(index)));
        }
    }
    for (UICursorElement* cursor : cursors) {
        // A second call does not read the file again, but the cursor still takes part in the
        // registration below.
        if (cursor->loadedCursor)
            continue;
        FPath path(cursor->path.wideText(), FPath::kFile);
        FStream* stream = m_source->openStream(&path, FFileSystem::kRead, nullptr);
        if (!stream)
            continue;
        // The type comes from the path and is set before the stream is handed to a loader.
        stream->setFileType(path.getFileType());
        OPtr<UCursor> loaded = UCursor::loadFromStream(*stream);
        if (!loaded) {
            // The first attempt may have consumed part of the stream, so the picture reader has to
            // start again from the beginning.
            stream->seek(0, FStreamer::kSeekSet);
            OPtr<UBitmap> picture = adoptRef(new (std::nothrow) UBitmap(static_cast<IByteStream*>(stream)));
            // A plain picture has no hotspot of its own to offer here, so the element's hotspot is
            // used; a file that loads directly as a cursor does not consult it.
            if (picture && picture->isValid())
                loaded = UCursor::createFromBitmap(picture, cursor->hotspot);
        }
        m_source->closeStream(stream);
        cursor->loadedCursor = loaded.get();
    }
    // Registration follows the order of collection, scheme cursors before those of the resources.
    for (UICursorElement* cursor : cursors) {
        if (cursor->loadedCursor)
            UCursor::registerCursor(cursor->loadedCursor, cursor->getName().narrowText());
    }
}

} // namespace Quillmark
