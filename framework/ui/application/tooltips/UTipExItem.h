#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One extended tip: the tip key (ID) that views name in their "tipexID" attribute, a title,
// a brief text and a link relative to the tool-tip handler's link base. Items are equal
// when their IDs are (case-sensitive), and hash by the ID, so a table finds them by key.
class UTipExItem : public CmObject {
    QM_CLASS(UTipExItem, CmObject)
public:
    // The title shows the key text of the view's command as well.
    static constexpr int32 kKeyText = 0x1;
    // The item came from a link element outside a tip element.
    static constexpr int32 kLinkOnly = 0x2;

    explicit UTipExItem(const char8* id = nullptr);
    UTipExItem(const UTipExItem& other) = default;

    const String& getId() const { return m_id; }
    const String& getTitle() const { return m_title; }
    void setTitle(const String& title) { m_title = title; }
    const String& getBrief() const { return m_brief; }
    void setBrief(const String& brief) { m_brief = brief; }
    const String& getLink() const { return m_link; }
    void setLink(const String& link) { m_link = link; }
    int32 getFlags() const { return m_flags; }
    bool hasFlags(int32 flags) const { return (m_flags & flags) != 0; }
    void setFlags(int32 flags, bool on) { m_flags = on ? (m_flags | flags) : (m_flags & ~flags); }

    bool isEqual(const CmObject* other) const override;
    // The IDs' order; -1 when other is no item.
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    [[nodiscard]] CmObject* clone() const override { return new UTipExItem(*this); }

private:
    String m_id;
    String m_title;
    String m_brief;
    String m_link;
    int32 m_flags = 0;
};

} // namespace Quillmark
