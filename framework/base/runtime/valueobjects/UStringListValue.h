#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/valueobjects/IStringListValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"

namespace Quillmark {

class CmString;

// An integer value that selects one of its texts: the selected text is the one at
// position value - minimum. An empty list has the range -1 to -1 and the value -1; the
// list operations keep the range 0 to count - 1. Texts compare exactly.
class UStringListValue : public UIntDefValue, public IStringListValue {
    QM_CMOBJECT_CLASS(UStringListValue, UIntDefValue)
    QM_REFCOUNT_METHODS(UIntDefValue)
public:
    UStringListValue();
    // The texts of a null-terminated array (null: none); the first one is selected.
    explicit UStringListValue(const char16* const* texts);
    UStringListValue(const UStringListValue& other);
    UStringListValue& operator=(const UStringListValue&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Before the first text that compares greater, else at the end.
    virtual void addSorted(const char16* text);
    // At the head; the selection moves along with its text.
    virtual void prepend(const char16* text);
    // Before position index (0 to count); false, and nothing inserted, outside that.
    virtual bool insertAt(int32 index, const char16* text);
    // Empties the list; the range and the value become -1.
    void removeAll() override;
    // The maximum follows the count; false for an index outside the list.
    virtual bool removeAt(int32 index);

    // Adds every text to target, cloned when target owns its items.
    void copyStringsTo(CmContainer& target) const;
    // The first position of text, -1 when it is not in the list.
    int32 indexOfString(const char16* text) const;

    // The selected text, empty when there is none.
    void toText(String& text) override;
    // The count, then each text; reading appends to the list, sets the maximum, tells the
    // target and reports kChanged.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // "Value", "Min", "Max" and the text list "Strings"; restoring refills the list and
    // leaves the range as stored.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override { return new UStringListValue(*this); }

    // IValue: selects the first text equal to text; other text changes nothing.
    void setText(const char16* text) override;

    // IStringListValue.
    bool addString(const char16* text) override;
    void addStrings(const char16** texts) override;
    bool setString(int32 index, const char16* text) override;
    const char16* getString(int32 index) override;
    bool removeString(int32 index) override { return removeAt(index); }
    int32 countStrings() override { return m_strings.count(); }
    bool hasString(const char16* text) override { return indexOfString(text) >= 0; }

protected:
    // The range 0 to count - 1, then kChanged.
    void updateRange();
    CmString* stringAt(int32 index) const;

private:
    CmLinkedList m_strings;
};

} // namespace Quillmark
