#pragma once

#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One column of a UColumnList: its width and minimum width, its title (and the text shown
// for it), tool tip, the number that identifies it through moves and hiding, and its flag
// bits. Free attributes ride along for the code that uses the list.
class UColumn : public CmObject {
    QM_CMOBJECT_CLASS(UColumn, CmObject)
public:
    enum Flags : uint32 {
        kMovable = 0x1,
        kVisible = 0x2,
        kSortable = 0x4,
        kHideable = 0x8,
        kUntranslated = 0x10,
        kFixedWidth = 0x20,
        kBitmapTitle = 0x40,
        kStretch = 0x80,
    };

    // Width 0, minimum 0, empty texts, movable, visible and untranslated.
    UColumn();
    // A minimum width of -1 equals the width. Movable and visible, untranslated unless
    // translate is set.
    UColumn(int32 width, const String& title, int32 minWidth, bool translate, const String& tooltip);
    UColumn(const UColumn& other);
    UColumn& operator=(const UColumn&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UColumn(*this); }

    int32 getWidth() const { return m_width; }
    void setWidth(int32 width) { m_width = width; }
    int32 getMinWidth() const { return m_minWidth; }
    void setMinWidth(int32 minWidth) { m_minWidth = minWidth; }
    // Numbers name columns across a list's changes. Stored lists give them back as they were
    // written, so the readers take them only up to this, which bounds the sets of numbers.
    static constexpr int32 kMaxStoredNumber = 0xFFFF;
    int32 getNumber() const { return m_number; }
    void setNumber(int32 number) { m_number = number; }
    uint32 getFlags() const { return m_flags; }
    bool hasFlags(uint32 flags) const { return (m_flags & flags) == flags; }
    void setFlags(uint32 flags, bool state);
    bool isVisible() const { return hasFlags(kVisible); }
    bool getHighlight() const { return m_highlight; }

    const String& getTitle() const { return m_title; }
    // Stores the title and recomputes the text shown, translated unless kUntranslated.
    void setTitle(const String& title);
    const String& getDisplayTitle() const { return m_displayTitle; }
    const String& getTooltip() const { return m_tooltip; }
    void setTooltip(const String& tooltip) { m_tooltip = tooltip; }
    FAttributes& attributes() { return m_attributes; }

    // "Width", "MinWidth", "Number", "Flags", "Name", "Tip" and, when not empty, the
    // sub-tree "attributes". Restoring takes 100 and 50 for a missing width and minimum.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // Width, minimum, title, number, flags and the attribute tree. Version 0 streams carry
    // a movable switch in place of the flags, and no attribute tree before version 2.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

private:
    void updateDisplayTitle();

    FAttributes m_attributes;
    int32 m_width = 0;
    int32 m_minWidth = 0;
    String m_title;
    String m_displayTitle;
    String m_tooltip;
    int32 m_number = 0;
    uint32 m_flags = kMovable | kVisible | kUntranslated;
    bool m_highlight = false;
};

} // namespace Quillmark
