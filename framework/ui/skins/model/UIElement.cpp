#include "ui/skins/model/UIElement.h"

#include "base/core/runtime/Assert.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/text/CmString.h"
#include "base/core/templates/Buffer.h"
#include "base/xml/writer/FXmlWriter.h"
#include "base/xml/writer/XmlEscaping.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIElementPool.h"
#include "ui/skins/syntax/SkinAttributes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Quillmark {

namespace {

// An element's character data as XML text: "<" and "&" of a script escaped, its lines kept.
bool writeEscapedText(FXmlWriter& writer, const char8* text)
{
    Buffer escaped;
    return appendXmlText8(escaped, text, true) && escaped.put(char8(0))
        && writer.writeText(reinterpret_cast<const char8*>(escaped.getData()), true) == kResultOk;
}

UIElement::ConditionTest& conditionTest()
{
    static UIElement::ConditionTest test;
    return test;
}

// A tree lies in memory in the order it was read, in which the pool cut its blocks, and a
// teardown destroys it in that order: it fetches the memory this far behind the child being
// destroyed, some twenty elements later, while it goes (a tree larger than the caches waits on
// the memory, and a nearer distance leaves it waiting longer the larger the tree).
constexpr std::uintptr_t kPrefetchedAhead = 6144;
// The bytes fetched there: about what the destruction of one element reads.
constexpr size_t kPrefetchedBytes = 256;
constexpr size_t kCacheLineBytes = 64;
// From this many children on, a teardown destroys them in the order of their addresses: a
// shorter list's elements mostly stay in the core's cache, where their order does not matter
// (the module's skin files some 850 bitmaps).
constexpr int32 kAddressOrderedChildren = 1024;

void prefetchAhead(const UIElement* element)
{
    // An address, not a pointer: the memory there may belong to no element.
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(element) + kPrefetchedAhead;
    for (size_t offset = 0; offset < kPrefetchedBytes; offset += kCacheLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + offset));
}

// A child's place in a sort by name: the first word of its name key and its index among the
// keys.
struct SortPlace {
    uint64 head;
    size_t index;
};

// Runs of more places than this are sorted by a pass on the next byte in which their names
// differ; shorter ones by merging.
constexpr size_t kRadixRun = 1024;
constexpr size_t kByteValues = 256;
constexpr unsigned kBitsPerByte = 8;

// Sorts places[0, count) by name, stably, with spare as room for as many. The places' names
// share their first depth bytes, and each head holds the key word that byte lies in. Skins
// name their parts with long shared beginnings, which a merge alone compares again and again.
void sortByName(SortPlace* places, SortPlace* spare, size_t count, size_t depth, const std::vector<UIElement::NameKey>& keys)
{
    using NameKey = UIElement::NameKey;
    QM_ASSERT(depth <= NameKey::kKeyBytes, "a depth within the key");
    QM_ASSERT(count <= std::numeric_limits<uint32>::max(), "no more places than a count of the pass holds");
    auto byName = [&keys](const SortPlace& a, const SortPlace& b) {
        return a.head != b.head ? a.head < b.head : keys[a.index] < keys[b.index];
    };
    while (count > kRadixRun && depth < NameKey::kKeyBytes) {
        const size_t word = depth / NameKey::kWordBytes;
        const size_t inWord = depth % NameKey::kWordBytes;
        if (inWord == 0 && word > 0) {
            for (size_t at = 0; at < count; ++at)
                places[at].head = keys[places[at].index].words[word];
        }
        // The bytes from depth to the word's end in which the names differ.
        uint64 differing = 0;
        for (size_t at = 1; at < count; ++at)
            differing |= places[at].head ^ places[0].head;
        differing &= ~uint64(0) >> (kBitsPerByte * inWord);
        if (differing == 0) {
            // The names are the same up to the word's end: when they end in it (its last byte
            // 0, as every byte behind the end is), they are equal.
            if ((places[0].head & 0xFF) == 0)
                return;
            depth = (word + 1) * NameKey::kWordBytes;
            continue;
        }
        const size_t byte = size_t(std::countl_zero(differing)) / kBitsPerByte;
        const unsigned shift = unsigned(kBitsPerByte * (NameKey::kWordBytes - 1 - byte));
        auto valueOf = [shift](const SortPlace& place) { return size_t(place.head >> shift) & (kByteValues - 1); };
        // The places of each value of the byte, in their order: the counts, then where each
        // value's places start, which the pass moves on to where they end.
        std::array<uint32, kByteValues> ends {};
        for (size_t at = 0; at < count; ++at)
            ++ends[valueOf(places[at])];
        uint32 start = 0;
        for (uint32& end : ends)
            start += std::exchange(end, start);
        for (size_t at = 0; at < count; ++at)
            spare[ends[valueOf(places[at])]++] = places[at];
        std::copy(spare, spare + count, places);
        // The names of value 0 end before the byte: they are equal.
        for (size_t value = 1; value < kByteValues; ++value) {
            const size_t first = ends[value - 1];
            if (ends[value] - first > 1)
                sortByName(places + first, spare + first, ends[value] - first, word * NameKey::kWordBytes + byte + 1, keys);
        }
        return;
    }
    std::stable_sort(places, places + count, byName);
}

// Sorts places by their keys' names, stably.
void sortByName(SortPlace* places, size_t count, const std::vector<UIElement::NameKey>& keys)
{
    std::vector<SortPlace> spare(count > kRadixRun ? count : 0);
    sortByName(places, spare.data(), count, 0, keys);
}

bool containsIgnoringCase(const char8* text, const char8* word)
{
    size_t length = std::strlen(word);
    for (const char8* at = text; *at; ++at) {
        if (strncasecmp(at, word, length) == 0)
            return true;
    }
    return false;
}

} // namespace

UIElement::UIElement(const char8* name)
    // 8-bit texts, empty ones without a buffer.
    : m_data(static_cast<const char8*>(nullptr))
    , m_name(name)
{
}

void* UIElement::operator new(std::size_t size)
{
    void* block = UIElementPool::take(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* UIElement::operator new(std::size_t size, const std::nothrow_t&) noexcept { return UIElementPool::take(size); }

void UIElement::operator delete(void* block, std::size_t size) noexcept { UIElementPool::give(block, size); }

UIElement::~UIElement()
{
    destroyChildren();
    dropKeptName();
}

void UIElement::destroyChildren() noexcept
{
    // Most elements have none; a leaf's few blocks go back within its parent's batch.
    const int32 count = m_children.count();
    if (count == 0)
        return;
    // A tree lies in few slabs in its order: its blocks are counted off them in runs.
    UIElementPool::ReleaseBatch batch;
    // A sorted list's children lie in memory in their reading order, not in their names':
    // they go in the order of their addresses, in which the memory ahead is fetched.
    if (count >= kAddressOrderedChildren)
        m_children.orderByAddress();
    UIElement** children = m_children.begin();
    for (int32 index = 0; index < count; ++index) {
        prefetchAhead(children[index]);
        delete children[index];
    }
}

const FString& UIElement::getName() const
{
    if (!m_nameMade.load(std::memory_order_acquire))
        makeName();
    return m_name;
}

void UIElement::makeName() const
{
    static std::mutex making;
    std::lock_guard<std::mutex> lock(making);
    if (m_nameMade.load(std::memory_order_relaxed))
        return;
    m_name.assign(m_keptName, int32(m_keptLength), false);
    m_nameMade.store(true, std::memory_order_release);
}

void UIElement::setName(const String& name) { editName() = name; }

FString& UIElement::editName()
{
    getName();
    dropKeptName();
    return m_name;
}

void UIElement::dropKeptName()
{
    if (!m_keptName)
        return;
    if (m_keptName != m_shortName)
        UIElementPool::give(m_keptName, m_keptLength + 1);
    m_keptName = nullptr;
    m_keptLength = 0;
    m_nameMade.store(true, std::memory_order_relaxed);
}

const char8* UIElement::narrowName() const
{
    if (m_keptName)
        return m_keptName;
    if (m_name.isEmpty())
        return "";
    return m_name.isWideString() ? nullptr : m_name.narrowText();
}

int32 UIElement::compareName(const UIElement& other) const
{
    const char8* text = narrowName();
    const char8* otherText = other.narrowName();
    if (text && otherText)
        return std::strcmp(text, otherText);
    return getName().compare(other.getName(), ConstString::kCaseSensitive);
}

int32 UIElement::compareName(const char8* name) const
{
    if (const char8* text = narrowName())
        return std::strcmp(text, name ? name : "");
    return getName().compare(ConstString(name ? name : ""), ConstString::kCaseSensitive);
}

void UIElement::readAttributes(const XmlTagAttributes& attributes)
{
    static constexpr std::array<std::string_view, 2> kNames = { "name", "data" };
    static constexpr SkinAttributes::NameSet kNameSet { kNames };
    std::array<const char8*, kNames.size()> values;
    std::array<size_t, kNames.size()> lengths;
    SkinAttributes::getAttributes(attributes, kNameSet, values, lengths);
    takeNameAndData(values[0], lengths[0], values[1]);
}

void UIElement::takeNameAndData(const char8* name, const char8* data)
{
    takeNameAndData(name, name ? std::strlen(name) : 0, data);
}

void UIElement::takeNameAndData(const char8* name, size_t length, const char8* data)
{
    QM_ASSERT(name ? std::strlen(name) == length : length == 0, "the name's length");
    dropKeptName();
    // Copied once, into the element or into a pooled block. A name that fits neither is kept
    // as a string; an empty one leaves an empty 8-bit string, as assigning it does.
    char8* kept = nullptr;
    if (length > 0 && length < kShortName)
        kept = m_shortName;
    else if (length > 0 && length < UIElementPool::kLargestPooled)
        kept = static_cast<char8*>(UIElementPool::take(length + 1));
    if (kept) {
        std::memcpy(kept, name, length + 1);
        if (m_name.isWideString() || !m_name.isEmpty())
            m_name.assign("");
        m_keptName = kept;
        m_keptLength = uint32(length);
        m_nameMade.store(false, std::memory_order_relaxed);
    } else {
        m_name.assign(name ? name : "");
    }
    // Most elements have no data: an empty 8-bit text stays as it is.
    if ((data && *data) || m_data.isWideString() || !m_data.isEmpty())
        m_data.assign(data ? data : "");
}

void UIElement::writeAttributes(CmArray& list) const
{
    QM_ASSERT(list.getOwnership() == CmContainer::kOwned);
    list.add(new FXmlAttribute("name", getName().narrowText()));
    list.add(new FXmlAttribute("data", m_data.narrowText()));
}

void UIElement::resolve()
{
    for (UIElement* child : m_children)
        child->resolve();
}

void UIElement::setText(const char8*) { }

UIDescription* UIElement::getDescription() const { return m_parent ? m_parent->getDescription() : nullptr; }

bool UIElement::readBinary(FStreamer& stream) { return editName().readFromStream(stream) && m_data.readFromStream(stream); }

bool UIElement::writeBinary(FStreamer& stream) const
{
    return CmString::writeStringToStreamer(getName(), stream) && CmString::writeStringToStreamer(m_data, stream);
}

UIElement* UIElement::newInstance() const { return new (std::nothrow) UIElement; }

UIElement* UIElement::createElement(int32 kind)
{
    UIElementKinds::Factory factory = UIElementKinds::factoryOf(kind);
    return factory ? factory() : nullptr;
}

UIElement* UIElement::getChild(int32 index) const
{
    QM_ASSERT(index >= 0 && index < m_children.count());
    if (index < 0 || index >= m_children.count())
        return nullptr;
    return m_children.at(index);
}

bool UIElement::addChild(UIElement* child)
{
    QM_ASSERT(child && !child->m_parent);
    if (!m_children.add(child)) {
        delete child;
        return false;
    }
    child->m_parent = this;
    return true;
}

bool UIElement::insertSortedChild(UIElement* child)
{
    int32 position = insertIndex(*child);
    if (!addChild(child))
        return false;
    std::rotate(m_children.begin() + position, m_children.end() - 1, m_children.end());
    return true;
}

UIElement::NameKey::NameKey(const UIElement* element)
    : name(element->narrowName())
{
    if (!name)
        return;
    // Big-endian, the bytes behind the terminator 0. A whole word is loaded at once, the bytes
    // of the last one in turn (a read behind the name could leave its block).
    const size_t length = element->m_keptName ? std::min<size_t>(element->m_keptLength, kKeyBytes) : strnlen(name, kKeyBytes);
    for (size_t word = 0, at = 0; word < kKeyWords && at < length; ++word, at += kWordBytes) {
        uint64 bytes = 0;
        if (length - at >= kWordBytes) {
            std::memcpy(&bytes, name + at, kWordBytes);
            if constexpr (std::endian::native == std::endian::little)
                bytes = __builtin_bswap64(bytes);
        } else {
            for (size_t byte = 0; byte < length - at; ++byte)
                bytes |= uint64(uint8(name[at + byte])) << (kBitsPerByte * (kWordBytes - 1 - byte));
        }
        words[word] = bytes;
    }
}

bool UIElement::NameKey::operator<(const NameKey& other) const
{
    for (size_t word = 0; word < kKeyWords; ++word) {
        if (words[word] != other.words[word])
            return words[word] < other.words[word];
    }
    // The same first bytes: names that go on behind them compare on, shorter ones are equal.
    return (words[kKeyWords - 1] & 0xFF) != 0 && std::strcmp(name + kKeyBytes, other.name + kKeyBytes) < 0;
}

void UIElement::mergeSortedChildren(int32 first)
{
    QM_ASSERT(first >= 0 && first <= m_children.count(), "first beyond the children");
    std::vector<NameKey> appended(m_children.begin() + first, m_children.end());
    mergeSortedChildren(first, std::move(appended));
}

void UIElement::mergeSortedChildren(int32 first, std::vector<NameKey> appended)
{
    QM_ASSERT(first >= 0 && size_t(m_children.count() - first) == appended.size(), "a key for each child from first on");
    UIElement** begin = m_children.begin();
    UIElement** end = m_children.end();
    std::vector<NameKey> keys = std::move(appended);
    if (first > 0) {
        const std::vector<NameKey> sorted(begin, begin + first);
        keys.insert(keys.begin(), sorted.begin(), sorted.end());
    }
    auto isWide = [](const NameKey& key) { return !key.name; };
    if (std::any_of(keys.begin(), keys.end(), isWide)) {
        auto byName = [](const UIElement* a, const UIElement* b) { return a->compareName(*b) < 0; };
        // Stable both: equal names keep their order, the earlier children first.
        std::stable_sort(begin + first, end, byName);
        std::inplace_merge(begin, begin + first, end, byName);
        return;
    }
    // The sort moves a key's first word and the child's index, a third of the key: the rest
    // of the key only decides between equal first words.
    std::vector<SortPlace> places(keys.size());
    for (size_t index = 0; index < keys.size(); ++index)
        places[index] = { keys[index].words[0], index };
    // 8-bit names compare as their bytes (strcmp), which is ConstString's order for them.
    sortByName(places.data() + first, places.size() - size_t(first), keys);
    // The sort leaves other words of the keys in the heads.
    auto byKey = [&keys](const SortPlace& a, const SortPlace& b) { return keys[a.index] < keys[b.index]; };
    std::inplace_merge(places.begin(), places.begin() + first, places.end(), byKey);
    const std::vector<UIElement*> children(begin, end);
    for (const SortPlace& place : places) {
        UIElement* child = children[place.index];
        QM_ASSERT(keys[place.index].name == child->narrowName(), "a child renamed since its key was taken");
        *begin++ = child;
    }
}

int32 UIElement::insertIndex(const UIElement& child) const
{
    int32 count = m_children.count();
    auto compareAt = [&](int32 index) { return m_children.at(index)->compareName(child); };
    if (count == 0 || compareAt(0) > 0)
        return 0;
    if (compareAt(count - 1) <= 0)
        return count;
    int32 low = 0;
    int32 high = count - 1;
    int32 middle = 0;
    while (low <= high) {
        middle = (low + high) / 2;
        int32 order = compareAt(middle);
        if (order < 0)
            low = middle + 1;
        else if (order > 0)
            high = middle - 1;
        else
            break;
    }
    int32 position = low <= high ? middle : low;
    while (position < count && compareAt(position) <= 0)
        ++position;
    return position;
}

bool UIElement::removeChild(UIElement* child)
{
    if (!child || child->m_parent != this || !m_children.remove(child))
        return false;
    child->m_parent = nullptr;
    return true;
}

int32 UIElement::removeChildrenOfKind(int32 kind, TArray<UIElement*>& taken)
{
    int32 removed = 0;
    int32 kept = 0;
    for (UIElement* child : m_children) {
        if (child->getKind() == kind) {
            child->m_parent = nullptr;
            taken.add(child);
            ++removed;
        } else {
            m_children.begin()[kept++] = child;
        }
    }
    m_children.truncate(kept);
    return removed;
}

UIElement* UIElement::findAncestor(int32 kind) const
{
    for (UIElement* element = m_parent; element; element = element->m_parent) {
        if (element->getKind() == kind)
            return element;
    }
    return nullptr;
}

bool UIElement::getFont(UFont& font) const
{
    const UIElement* element = getKind() == UIFontElement::kKind ? this : findAncestor(UIFontElement::kKind);
    return element && static_cast<const UIFontElement*>(element)->makeFont(font);
}

UIElement* UIElement::findElement(const char8* name, int32 kind, bool recursive) const
{
    for (UIElement* child : m_children) {
        if (child->compareName(name) == 0 && (kind == 0 || child->isKindOf(kind)))
            return child;
        if (recursive) {
            if (UIElement* found = child->findElement(name, kind, true))
                return found;
        }
    }
    return nullptr;
}

UIElement* UIElement::findChild(const char8* name, int32 kind) const { return findElement(name, kind, false); }

UIElement* UIElement::findSortedChild(const char8* name, int32 kind) const
{
    int32 count = m_children.count();
    if (count <= 2)
        return findChild(name, kind);
    auto accepts = [&](int32 index) {
        UIElement* child = m_children.at(index);
        return kind == 0 || child->isKindOf(kind);
    };
    auto nameAt = [&](int32 index) { return m_children.at(index)->compareName(name); };
    int32 low = 0;
    int32 high = count - 1;
    while (low <= high) {
        int32 middle = (low + high) / 2;
        int32 order = nameAt(middle);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            if (accepts(middle))
                return m_children.at(middle);
            for (int32 index = middle - 1; index >= 0 && nameAt(index) == 0; --index) {
                if (accepts(index))
                    return m_children.at(index);
            }
            for (int32 index = middle + 1; index < count && nameAt(index) == 0; ++index) {
                if (accepts(index))
                    return m_children.at(index);
            }
            return nullptr;
        }
    }
    return nullptr;
}

UIElement* UIElement::findView(const char8* name, bool recursive) const
{
    for (UIElement* child : m_children) {
        bool isView = child->isKindOf(int32(UIElementKind::View));
        if (isView && child->compareName(name) == 0)
            return child;
        if (recursive) {
            if (child->countChildren() == 0)
                continue;
            if (child->getKind() == UIVariantElement::kKind && !conditionHolds(child->getName().narrowText()))
                continue;
            if (UIElement* found = child->findView(name, true))
                return found;
        } else {
            if (UIElement* found = child->findElement(name, 45, true))
                return found;
        }
    }
    return nullptr;
}

bool UIElement::collectChildren(int32 kind, TArray<UIElement*>& container) const
{
    for (UIElement* child : m_children) {
        if (child->isKindOf(kind))
            container.add(child);
    }
    return !container.isEmpty();
}

bool UIElement::collectChildren(int32 kind, const char8* prefix, TArray<UIElement*>& container) const
{
    ConstString start(prefix ? prefix : "");
    for (UIElement* child : m_children) {
        if (child->isKindOf(kind) && child->getName().startsWith(start))
            container.add(child);
    }
    return !container.isEmpty();
}

bool UIElement::collectViews(TArray<UIElement*>& container) const
{
    bool appended = false;
    for (UIElement* child : m_children) {
        if (child->isKindOf(int32(UIElementKind::View))) {
            container.add(child);
            appended = true;
        } else if (child->collectViews(container)) {
            appended = true;
        }
    }
    return appended;
}

bool UIElement::visit(const Test& test, const Action& action, bool recursive)
{
    bool result = false;
    for (UIElement* child : m_children) {
        if (test(*child))
            result = action(*child) || result;
        if (recursive)
            result = child->visit(test, action, true) || result;
    }
    return result;
}

UIElement* UIElement::findFirst(const Test& test, bool recursive) const
{
    for (UIElement* child : m_children) {
        if (test(*child))
            return child;
        if (recursive) {
            if (UIElement* found = child->findFirst(test, true))
                return found;
        }
    }
    return nullptr;
}

UIElement* UIElement::findPreviousSibling() const
{
    if (!m_parent)
        return nullptr;
    const UIChildList& siblings = m_parent->m_children;
    int32 index = siblings.indexOf(this);
    while (--index >= 0) {
        UIElement* sibling = siblings.at(index);
        if (sibling->getKind() >= int32(UIElementKind::View))
            return sibling;
    }
    return nullptr;
}

int32 UIElement::countProperties(const char8* name) const
{
    int32 count = 0;
    for (UIElement* child : m_children) {
        if (child->getKind() == UIPropertyElement::kKind && (!name || child->compareName(name) == 0))
            ++count;
    }
    return count;
}

UIElement* UIElement::getProperty(const char8* name, int32 n) const
{
    for (UIElement* child : m_children) {
        if (child->getKind() != UIPropertyElement::kKind || (name && child->compareName(name) != 0))
            continue;
        if (n-- == 0)
            return child;
    }
    return nullptr;
}

UIElement* UIElement::getPropertyAt(int32 n) const { return getProperty(nullptr, n); }

const char8* UIElement::getPropertyNameAt(int32 n) const
{
    UIElement* property = getPropertyAt(n);
    return property ? property->getName().narrowText() : nullptr;
}

const char8* UIElement::getPropertyValueAt(int32 n) const { return getPropertyValue(nullptr, n); }

const String* UIElement::getPropertyTitleAt(int32 n) const { return getPropertyTitle(nullptr, n); }

const char8* UIElement::getPropertyExtraAt(int32 n) const { return getPropertyExtra(nullptr, n); }

const char8* UIElement::getPropertyValue(const char8* name, int32 n) const
{
    UIElement* property = getProperty(name, n);
    return property ? property->getData().narrowText() : nullptr;
}

const String* UIElement::getPropertyTitle(const char8* name, int32 n) const
{
    auto* property = static_cast<UIPropertyElement*>(getProperty(name, n));
    return property ? &property->title : nullptr;
}

const char8* UIElement::getPropertyExtra(const char8* name, int32 n) const
{
    auto* property = static_cast<UIPropertyElement*>(getProperty(name, n));
    return property ? property->extra.narrowText() : nullptr;
}

bool UIElement::getPropertyBool(const char8* name, bool fallback, int32 n) const
{
    const char8* value = getPropertyValue(name, n);
    if (!value)
        return fallback;
    return std::strchr(value, '1') || containsIgnoringCase(value, "yes") || containsIgnoringCase(value, "true");
}

int32 UIElement::getPropertyInt(const char8* name, int32 fallback, int32 n) const
{
    UIElement* property = getProperty(name, n);
    if (!property)
        return fallback;
    int32 value = 0;
    return property->getData().scanInt32(value, 0, false) ? value : 0;
}

bool UIElement::writeElement(FXmlWriter& writer, const UIElement& element)
{
    if (element.getKind() == int32(UIElementKind::Comment))
        return writer.writeComment(element.getName().narrowText());
    const char8* tag = UIElementKinds::tagOf(element.getKind());
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    element.writeAttributes(attributes);
    const char8* text = element.getText();
    bool empty = element.countChildren() == 0 && !text;
    if (!writer.startElement(tag, attributes, empty))
        return false;
    if (empty)
        return true;
    if (text && *text && !writeEscapedText(writer, text))
        return false;
    for (UIElement* child : element.m_children) {
        if (!writeElement(writer, *child))
            return false;
    }
    return writer.endElement(tag) == kResultOk;
}

void UIElement::elementToText(const UIElement& element, String& text)
{
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    element.writeAttributes(attributes);
    text.assign("<");
    text.append(UIElementKinds::tagOf(element.getKind()));
    for (CmObject* item : attributes) {
        auto* attribute = static_cast<FXmlAttribute*>(item);
        if (attribute->value.isEmpty())
            continue;
        text.append(" ").append(attribute->name).append("=\"").append(attribute->value).append("\"");
    }
    text.append("/>");
}

void UIElement::setConditionTest(ConditionTest test) { conditionTest() = std::move(test); }

bool UIElement::hasConditionTest() { return bool(conditionTest()); }

bool UIElement::conditionHolds(const char8* condition)
{
    const ConditionTest& test = conditionTest();
    return test && test(condition);
}

} // namespace Quillmark
