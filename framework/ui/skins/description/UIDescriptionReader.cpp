/*
 * Turns the tag parser's events into the element tree of a UIDescription. startTag makes the
 * element, file hands it to the section or container that the current place calls for, and
 * readContent re-enters the parser for the nested content, so the recursion follows the nesting of
 * the tags. The place and the container are shared state that each level saves and restores.
 * Children of sorted lists are appended first and ordered later by mergeSortedChildren, which has
 * to run before anything searches those lists. Script text and comments arrive in pieces and are
 * gathered over several calls.
 */
#include "ui/skins/description/UIDescriptionReader.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/XmlDecoding.h"
#include "ui/skins/elements/document/UICommentElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/elements/lists/UITagListElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIElementPool.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinOptions.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Quillmark {

namespace {

// Options of the normaliser for script text: references decoded, line breaks kept as LF.
constexpr int32 kScriptTextOptions = 0x2;

// A negative length counts as an empty text.
OPtr<FStream> wrapText(const char8* text, int32 length)
{
    // The stream only reads the caller's memory.
    return adoptRef<FStream>(new FMemoryStream(const_cast<char8*>(text), length > 0 ? length : 0));
}

} // namespace

UIDescriptionReader::UIDescriptionReader(FStream* stream, FFileSystem* source)
    : FXmlTagParser(stream, true, AttributeForm::kViews)
    , m_description(adoptRef(new UIDescription))
{
    // Set before any parsing, because the translations are loaded in the middle of it, as soon as
    // the header ends, and that does nothing without a source.
    m_description->setSource(source, nullptr);
    if (SkinOptions::isSet(SkinOptions::kKeepComments))
        setOptions(getOptions() | kDeliverComments);
}

UIDescriptionReader::UIDescriptionReader(const char8* text, int32 length)
    : UIDescriptionReader(wrapText(text, length).get(), nullptr)
{
}

UIDescriptionReader::~UIDescriptionReader() = default;

UIDescription* UIDescriptionReader::takeDescription(bool prepare)
{
    // Children filed while the place is still kDocument have no enclosing readContent that merges
    // them, so the last merge happens here. It must precede take, since the pending entries point
    // into the description's tree.
    mergeSortedChildren();
    if (m_description && prepare)
        m_description->resolveTemplates();
    return m_description.take();
}

UIElement* UIDescriptionReader::createElement(const char8* tag, const XmlTagAttributes& attributes)
{
    return createElementOfKind(UIElementKinds::kindOfTag(tag), attributes);
}

UIElement* UIDescriptionReader::createElementOfKind(int32 kind, const XmlTagAttributes& attributes)
{
    UIElement* element = kind >= 0 ? UIElement::createElement(kind) : nullptr;
    if (element)
        element->readAttributes(attributes);
    return element;
}

// False ends the parse, and an error set here goes before it. Unknown or invalid elements are
// dropped before their place is checked, so they raise no error even where they could not stand.
bool UIDescriptionReader::startTag(const char8* name, const XmlTagAttributes& attributes, bool isEmpty, void* context)
{
    // Content passed over: the parser keeps the nesting.
    if (m_skipMode)
        return true;
    if (!m_description) {
        setError(kWrongTag);
        return false;
    }
    int32 kind = UIElementKinds::kindOfTag(name);
    // Inside a template a variant goes on below and becomes an element. Elsewhere it is decided
    // now and leaves no element, so its place is checked here instead of in file.
    if (kind == UIVariantElement::kKind && m_place != UISkinPlace::kTemplate) {
        if (!UISkinPlace::accepts(m_place, kind)) {
            setError(kWrongTag);
            return false;
        }
        return readVariant(attributes, isEmpty, context);
    }
    UIElement* element = createElementOfKind(kind, attributes);
    if (!element || !element->isValid()) {
        delete element;
        return isEmpty || skipElement();
    }
    bool filed = false;
    // file takes over the element on every path. Unless filed is set the pointer may already be
    // dangling, which is why the code below works with kind and passes on null.
    if (!file(element, kind, filed)) {
        setError(kWrongTag);
        return false;
    }
    if (isEmpty)
        return true;
    // m_place still names the place around the tag here; readContent switches it.
    UISkinPlace::Place place = UISkinPlace::placeOfContent(m_place, kind);
    if (!isRead(place))
        return skipElement();
    return readContent(place, filed ? element : nullptr, context);
}

bool UIDescriptionReader::file(UIElement* element, int32 kind, bool& filed)
{
    QM_ASSERT(element->getKind() == kind, "the kind the element was made of");
    filed = false;
    if (!UISkinPlace::accepts(m_place, kind)) {
        delete element;
        return false;
    }
    // A dropped element is no error: startTag still goes on to its content, with a null container.
    if (UISkinPlace::isDropped(m_place, kind)) {
        delete element;
        return true;
    }
    UIRootElement& root = *m_description->getRoot();
    UIElement* target = nullptr;
    bool sorted = false;
    switch (m_place) {
    case UISkinPlace::kDocument:
    case UISkinPlace::kRoot:
        // The root, the sections and "templates" only open a place for their content.
        if (kind == UITemplateElement::kKind && (m_sectionMask & kTemplatesSection)) {
            target = root.getTemplates();
            sorted = true;
        } else if ((kind == UICustomSettingsElement::kKind || kind == UIWindowComposerElement::kKind
                       || kind == UITagListElement::kKind)
            && (m_sectionMask & kResourcesSection)) {
            // These kinds standing directly under the root join the same sorted list as the
            // content of the resources section.
            target = root.getResources();
            sorted = true;
        }
        break;
    case UISkinPlace::kHeader:
        target = root.getHeader();
        break;
    case UISkinPlace::kResources:
        target = root.getResources();
        sorted = true;
        break;
    case UISkinPlace::kScheme:
        target = root.getSchemeSection();
        break;
    case UISkinPlace::kScripts:
        target = root.getScripts();
        break;
    case UISkinPlace::kDefinitions:
        target = root.getDefinitions();
        break;
    default:
        // Null when the enclosing element was not filed; its children are then destroyed below as
        // well.
        target = m_container;
        break;
    }
    if (!target) {
        delete element;
        return true;
    }
    sorted = sorted && SkinOptions::isSet(SkinOptions::kSortedLookups);
    // Comments join a sorted list unsorted, so that it can only take each child in turn.
    if (sorted && SkinOptions::isSet(SkinOptions::kKeepComments)) {
        filed = target->insertSortedChild(element);
        return true;
    }
    // Destroys the element when the child list cannot grow.
    filed = target->addChild(element);
    // Only a filed child may be noted, as its key is read from the element and its index from the
    // grown list.
    if (filed && sorted)
        noteSortedFiling(target, element);
    return true;
}

void UIDescriptionReader::noteSortedFiling(UIElement* target, UIElement* child)
{
    // Searched from the last list: most children go to the list the one before went to.
    auto pending = std::find_if(m_pendingSorts.rbegin(), m_pendingSorts.rend(),
        [target](const PendingSort& sort) { return sort.target == target; });
    // The child is already appended, so its index is the count less one: a list that held 5
    // children now counts 6, and first is 5. Later children only add a key, so keys[i] belongs to
    // the child at first + i as long as nothing else changes the list before the merge.
    if (pending == m_pendingSorts.rend()) {
        m_pendingSorts.push_back({ target, target->countChildren() - 1, {} });
        // Taken anew because push_back may have moved the entries.
        pending = m_pendingSorts.rbegin();
    }
    pending->keys.emplace_back(child);
}

void UIDescriptionReader::mergeSortedChildren()
{
    // Handles all pending lists, not just that of the content that ended. Children filed into the
    // same list afterwards start a new entry.
    for (PendingSort& pending : m_pendingSorts)
        pending.target->mergeSortedChildren(pending.first, std::move(pending.keys));
    m_pendingSorts.clear();
}

bool UIDescriptionReader::readVariant(const XmlTagAttributes& attributes, bool isEmpty, void* context)
{
    if (isEmpty)
        return true;
    // Without a context every variant holds; with one, an empty condition does not.
    const char8* condition = SkinAttributes::getAttribute(attributes, "condition");
    bool holds = !context || (condition && *condition && UIElement::conditionHolds(condition));
    if (!holds)
        return skipElement();
    // Transparent: the content stands in the variant's place.
    return parse(context);
}

bool UIDescriptionReader::readContent(UISkinPlace::Place place, UIElement* container, void* context)
{
    // The elements of the content are cut on this thread without the pool's lock.
    UIElementPool::CutBatch batch;
    // Both are put back even when the parse fails.
    UISkinPlace::Place outerPlace = std::exchange(m_place, place);
    UIElement* outerContainer = std::exchange(m_container, container);
    bool result = parse(context);
    // The places that file into sorted lists; the scheme and the translations may look up.
    if (place == UISkinPlace::kRoot || place == UISkinPlace::kResources || place == UISkinPlace::kScheme
        || place == UISkinPlace::kHeader)
        mergeSortedChildren();
    m_place = outerPlace;
    m_container = outerContainer;
    // Runs after the merge and only for the outermost header content, so nested content with the
    // same place does not load the files again.
    if (result && place == UISkinPlace::kHeader && outerPlace != UISkinPlace::kHeader)
        m_description->loadTranslations();
    // This changes the application's default scheme, so a scheme section whose parse failed is not
    // applied.
    if (result && place == UISkinPlace::kScheme)
        m_description->applyScheme(nullptr);
    return result;
}

bool UIDescriptionReader::isRead(UISkinPlace::Place place) const
{
    uint32 section = 0;
    switch (place) {
    case UISkinPlace::kHeader:
        section = kHeaderSection;
        break;
    case UISkinPlace::kResources:
    case UISkinPlace::kBitmapCollection:
    case UISkinPlace::kPropertyCollection:
    case UISkinPlace::kCustomSettings:
    case UISkinPlace::kTagList:
        section = kResourcesSection;
        break;
    case UISkinPlace::kScheme:
        section = kSchemeSection;
        break;
    case UISkinPlace::kScripts:
        section = kScriptsSection;
        break;
    case UISkinPlace::kDefinitions:
        section = kDefinitionsSection;
        break;
    case UISkinPlace::kTemplate:
        section = kTemplatesSection;
        break;
    default:
        // The document, the root and the content of plain elements.
        return true;
    }
    // With a mask of 0x0A, resources (0x02) and templates (0x08) are read, while a header (0x01)
    // gives 0 and is skipped.
    return (m_sectionMask & section) != 0;
}

void UIDescriptionReader::text(const char8* text, int32 length, void*)
{
    if (!m_container || m_container->getKind() != UIScriptElement::kKind)
        return;
    // A positive length brings another piece; zero ends the run.
    if (length > 0) {
        // A run of more than 2 GB keeps its beginning.
        auto room = size_t(std::numeric_limits<int32>::max()) - m_scriptText.size();
        // The run never exceeds 2147483647 characters, so room cannot wrap and the int32 cast
        // below loses nothing. With 2147483640 held, a piece of 100 adds only 7.
        m_scriptText.append(text, std::min(size_t(length), room));
        return;
    }
    if (m_scriptText.empty())
        return;
    // The whole run at once, so that references and line starts split between pieces
    // normalise as one text.
    int32 normalised = normalizeXmlText(kScriptTextOptions, m_scriptText.data(), int32(m_scriptText.size()), m_scriptText.data());
    m_scriptText.resize(size_t(normalised));
    if (normalised > 0) {
        const char8* before = m_container->getText();
        // A script may get several runs: "a;" followed by "b;" ends as "a;b;". The old text is
        // copied before setText replaces it.
        m_scriptText.insert(0, before ? before : "");
        m_container->setText(m_scriptText.c_str());
    }
    m_scriptText.clear();
}

void UIDescriptionReader::comment(const char8* text, void*, bool last)
{
    if (m_skipMode || !m_description)
        return;
    if (m_comment) {
        m_comment->appendText(text);
    } else {
        // Comments are appended without a pending entry. That upsets no index, because file
        // inserts sorted children directly while comments are kept.
        UIRootElement& root = *m_description->getRoot();
        UIElement* target = m_container;
        if (!target && m_place == UISkinPlace::kResources)
            target = root.getResources();
        else if (!target && m_place == UISkinPlace::kScheme)
            target = root.getSchemeSection();
        else if (!target)
            target = &root;
        auto* element = new UICommentElement;
        // The first piece becomes the element's name; later pieces go through appendText.
        element->setName(String(text));
        // The element is destroyed when the child list cannot grow.
        m_comment = target->addChild(element) ? element : nullptr;
    }
    // The next comment then starts an element of its own.
    if (last)
        m_comment = nullptr;
}

} // namespace Quillmark
