#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/matrix/UMatrixView.h"

namespace Quillmark {

class CmString;
class UStringListDef;

// A one-column list of texts: a matrix view whose rows are the strings it owns. The
// selected row is kept in an integer value (-1 for none) that others can watch.
class UStringList : public UMatrixView {
    QM_CMOBJECT_CLASS(UStringList, UMatrixView)
public:
    enum ListFlags : int32 {
        kEditOnDoubleClick = 0x1,
        kEditOnClick = 0x2,
        kTranslate = 0x4,
        kCopyToClipboard = 0x8,
    };
    // The menu tag of "Copy To Clipboard".
    static constexpr int32 kCopyTag = 1234;

    // A title shows a header over the one column.
    UStringList(const URect& frame, uint64 style, int32 listFlags, const char16* title = nullptr);
    // For creation by name: the members around a default matrix view, no list flags, a
    // selection from 0 to 1.
    UStringList();
    UStringList(const UStringList&) = delete;
    UStringList& operator=(const UStringList&) = delete;
    ~UStringList() override;

    // A new list with the same frame, style, flags, strings, bold row, font and selection.
    [[nodiscard]] CmObject* clone() const override;

    // "ContextMenu" offers and "MenuSelect" runs "Copy To Clipboard" with its list flag.
    int32 handleMessage(FMessage& message) override;
    void select(int32 row) override;
    void deselect(int32 row) override;
    void deselectAll() override;

    void addString(const char16* text);
    void insertString(int32 position, const char16* text);
    // Sorted by the translated text when the list translates; the row keeps the source.
    void addStringSorted(const char16* text);
    // Nothing for a row that does not exist.
    void setString(int32 row, const char16* text);
    void removeString(int32 row);
    void removeAll();
    // Copies of the container's strings replace the rows.
    void setStrings(const CmContainer& strings);
    // An empty text for a row that does not exist.
    const String& getStringAt(int32 row) const;
    int32 getCount() const { return m_items.count(); }
    int32 getSelectedIndex() { return m_selection.getValue(); }
    void setSelectedIndex(int32 row) { m_selection.setValue(row); }
    UIntValue& getSelectionValue() { return m_selection; }
    // The selection value tells target (not owned) of its changes, under its own tag.
    void setSelectionTarget(CmObject* target) { m_selection.setTarget(target, m_selection.getTag(), false); }
    void setListFont(const UFont& font) { m_font = font; }
    void setBoldRow(int32 row);
    // Widens the view to the widest text plus margin (at least minimumWidth).
    void sizeToFit(int32 margin, int32 minimumWidth);
    // The rows' texts, each followed by a line feed.
    std::u16string getAllText() const;

protected:
    // The row's string object, or null.
    CmString* getItem(int32 row) const;
    // Inserts item, which the list takes over, in the order of the strings; no auto-width.
    void addItemSorted(CmString* item);
    // Gives copy this list's strings (cloned), font, bold row and selection.
    void copyContentTo(UStringList& copy) const;

private:
    void rowsChanged();
    void widenColumnFor(const String& text);
    bool autoWidth() const;
    int32 widestText() const;

    int32 m_listFlags;
    UIntValue m_selection;
    UFont m_font;
    CmLinkedList m_items;
    UStringListDef* m_stringDefinition;
};

} // namespace Quillmark
