#pragma once

#include "base/core/string/FString.h"
#include "base/core/templates/TArray.h"
#include "ui/skins/model/UIChildList.h"
#include "ui/skins/model/UIElementKind.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

namespace Quillmark {

class CmArray;
class XmlTagAttributes;
class FStreamer;
class FXmlWriter;
class UFont;
class UIDescription;

// One element of a skin description: the tree node that every skin tag becomes. The kind
// (the tag's line in the list of kinds, UIElementKinds.def) selects the class; each kind's
// class adds the members of its tag. An element owns its children and destroys them with
// itself; the parent pointer is not owned.
class UIElement {
public:
    static constexpr int32 kKind = int32(UIElementKind::Unknown);

    // Picks elements for visit and findFirst.
    using Test = std::function<bool(const UIElement&)>;
    using Action = std::function<bool(UIElement&)>;
    // Answers whether a variant's condition holds; installed by the skin holder. Without
    // one, no condition holds.
    using ConditionTest = std::function<bool(const char8* condition)>;

    // Elements of every kind take their memory from UIElementPool.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size) noexcept;

    explicit UIElement(const char8* name = nullptr);
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;
    virtual ~UIElement();

    // Takes "name" and "data" from a start tag's attributes (the first of a name counts).
    // The views are valid during the call only: an element copies what it keeps.
    virtual void readAttributes(const XmlTagAttributes& attributes);
    // Appends "name" and "data" to list, also when they are empty.
    virtual void writeAttributes(CmArray& list) const;
    // The pass over a template after loading: resolves each child in order.
    virtual void resolve();
    virtual bool isValid() const { return true; }
    // The character data between the element's tags; only scripts keep it.
    virtual void setText(const char8* text);
    virtual const char8* getText() const { return nullptr; }
    // The description that holds the tree; null for an element that is not in one.
    virtual UIDescription* getDescription() const;
    // Name and data as string records; false at the first field that fails.
    virtual bool readBinary(FStreamer& stream);
    virtual bool writeBinary(FStreamer& stream) const;
    // A new, empty element of the same class, or null without memory.
    [[nodiscard]] virtual UIElement* newInstance() const;
    virtual int32 getKind() const { return kKind; }
    // True for the own kind, the kinds of the classes it derives from, and 0.
    virtual bool isKindOf(int32 kind) const { return kind == kKind; }

    // A new element of that kind, or null for a kind without element class or without
    // memory. The caller owns it.
    [[nodiscard]] static UIElement* createElement(int32 kind);

    // The name. A name read from a tag is kept as 8-bit text, in the element when it is short
    // and else cut from UIElementPool, and the string is made from it on the first call
    // (under a lock, so that threads may ask at once): reading and freeing a tree makes no
    // string for a name nobody asks for.
    const FString& getName() const;
    void setName(const String& name);
    // True when the name is not empty, without making the string.
    bool hasName() const { return m_keptName || !m_name.isEmpty(); }
    const FString& getData() const { return m_data; }
    void setData(const String& data) { m_data = data; }

    // Tree
    UIElement* getParent() const { return m_parent; }
    int32 countChildren() const { return m_children.count(); }
    UIElement* getChild(int32 index) const;
    // Takes child over and appends it. Without memory for the child list the child is
    // destroyed and the answer is false.
    bool addChild(UIElement* child);
    // Takes child over and inserts it at insertIndex: behind every child of a lower or
    // equal name. False as for addChild.
    bool insertSortedChild(UIElement* child);
    // The first bytes of a child's 8-bit name, read once into numbers of the same order
    // (strcmp's, which is ConstString's for 8-bit names): most names differ within them
    // (skins name their parts with long shared prefixes, hence 32 bytes), so that a sort by
    // keys reads no element and no text. A UTF-16 name has no key (name null). A key holds
    // while the child keeps its name.
    struct NameKey {
        static constexpr size_t kWordBytes = sizeof(uint64);
        static constexpr size_t kKeyWords = 4;
        static constexpr size_t kKeyBytes = kKeyWords * kWordBytes;

        explicit NameKey(const UIElement* child);
        bool operator<(const NameKey& other) const;

        uint64 words[kKeyWords] = {};
        const char8* name = nullptr;
    };

    // The children from first on, appended in any order, take the places that
    // insertSortedChild would have given them one by one, in a time that grows in
    // proportion: the children before first must be sorted by name.
    void mergeSortedChildren(int32 first);
    // The same, given the keys of the children from first on in child order, taken as they
    // were filed: a reader files tens of thousands, which by now have left the cache.
    void mergeSortedChildren(int32 first, std::vector<NameKey> appended);
    // Where a child of that name goes in children sorted by name (case-sensitive).
    int32 insertIndex(const UIElement& child) const;
    // Takes child out without destroying it; the caller owns it then. False when it is no
    // child of this element.
    bool removeChild(UIElement* child);
    // Takes every direct child whose getKind equals kind out and appends it to taken, in
    // child order; the caller owns them then. Answers how many.
    int32 removeChildrenOfKind(int32 kind, TArray<UIElement*>& taken);
    UIElement* findAncestor(int32 kind) const;
    // The first element below this one with that name and, kind not 0, of that kind;
    // recursive searches each child's subtree right after the child.
    UIElement* findElement(const char8* name, int32 kind, bool recursive) const;
    // The first direct child of that name and kind (0 any), in child order.
    UIElement* findChild(const char8* name, int32 kind) const;
    // The same over children kept sorted by name: a binary search, then the equal-named
    // children around the hit for one of that kind.
    UIElement* findSortedChild(const char8* name, int32 kind) const;
    // The first view element of that name; recursive skips variants whose condition does
    // not hold.
    UIElement* findView(const char8* name, bool recursive) const;
    bool collectChildren(int32 kind, TArray<UIElement*>& container) const;
    // Children of that kind (0 all) whose name begins with prefix.
    bool collectChildren(int32 kind, const char8* prefix, TArray<UIElement*>& container) const;
    // The nearest view elements below this one.
    bool collectViews(TArray<UIElement*>& container) const;
    // Hands every child that test accepts to action; the or of the action results.
    bool visit(const Test& test, const Action& action, bool recursive);
    UIElement* findFirst(const Test& test, bool recursive) const;
    // The nearest sibling before this one whose kind is the view's or a later one.
    UIElement* findPreviousSibling() const;

    // Values of the direct `property` children. The ...At forms count property children
    // only; the named forms count those of that name. Null when there is no such child.
    int32 countProperties(const char8* name) const;
    UIElement* getPropertyAt(int32 n) const;
    const char8* getPropertyNameAt(int32 n) const;
    const char8* getPropertyValueAt(int32 n) const;
    const String* getPropertyTitleAt(int32 n) const;
    const char8* getPropertyExtraAt(int32 n) const;
    UIElement* getProperty(const char8* name, int32 n) const;
    const char8* getPropertyValue(const char8* name, int32 n) const;
    const String* getPropertyTitle(const char8* name, int32 n) const;
    const char8* getPropertyExtra(const char8* name, int32 n) const;
    // True when the value contains "1", or "yes" or "true" in any letter case.
    bool getPropertyBool(const char8* name, bool fallback, int32 n) const;
    // The value as a decimal integer; 0 when it is not one.
    int32 getPropertyInt(const char8* name, int32 fallback, int32 n) const;

    // Writes element and its subtree: comments as XML comments, others as tags with their
    // attributes, text and children. False when a write fails.
    static bool writeElement(FXmlWriter& writer, const UIElement& element);
    // "<tag" and each non-empty attribute as name="value" (unescaped), then "/>".
    static void elementToText(const UIElement& element, String& text);

    // Fills font from this element when it is a font element, else from the nearest
    // enclosing one (UIFontElement::makeFont). False without one or when it finds no font.
    bool getFont(UFont& font) const;

    static void setConditionTest(ConditionTest test);
    static bool conditionHolds(const char8* condition);
    // True once a skin holder has installed its condition test.
    static bool hasConditionTest();

protected:
    // Takes the values of "name" and "data" (null for a missing one): the part of
    // readAttributes that a class reading its attributes in one pass does itself.
    void takeNameAndData(const char8* name, const char8* data);
    // The same with the name's length (strlen's), as the parser measured it.
    void takeNameAndData(const char8* name, size_t nameLength, const char8* data);
    // The name for a change: the string made, the kept text let go.
    FString& editName();

    FString m_data;

private:
    // The name's 8-bit text without making the string (the kept text or the string's own);
    // null for a UTF-16 name.
    const char8* narrowName() const;
    // ConstString's case-sensitive order of the names (negative, 0, positive).
    int32 compareName(const UIElement& other) const;
    int32 compareName(const char8* name) const;
    void makeName() const;
    void dropKeptName();
    // The teardown of the subtree: destroys every child, in memory order for a long list.
    void destroyChildren() noexcept;

    // Names shorter than this are kept in m_shortName, without a block of their own.
    static constexpr size_t kShortName = 16;

    // The 8-bit name a tag gave (null when the string holds the name), which the string
    // equals once made: m_shortName or a block cut from UIElementPool.
    char8* m_keptName = nullptr;
    uint32 m_keptLength = 0;
    mutable std::atomic<bool> m_nameMade { true };
    char8 m_shortName[kShortName];
    mutable FString m_name;

    UIElement* m_parent = nullptr;
    UIChildList m_children;
};

} // namespace Quillmark
