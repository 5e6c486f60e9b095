#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

// Places its first subview inside itself (centred, at the right or bottom, centred only
// while it fits), optionally hiding it when it does not fit and growing to its size; in
// the adjust modes its second subview fills the room beside or below the first. It aligns
// again when a subview comes or changes size and when its own size changes, and it is
// where upward auto-sizing stops (kNoGrow).
class UAlignView : public UView {
    QM_CLASS(UAlignView, UView)
public:
    enum Style : uint32 {
        kHCenter = 0x1,
        kVCenter = 0x2,
        kRight = 0x4,
        kBottom = 0x8,
        kHCenterLimitLeft = 0x10,
        kHCenterLimitRight = 0x20,
        kVCenterLimitTop = 0x40,
        kVCenterLimitBottom = 0x80,
        kHideClipped = 0x100,
        kHAdjust = 0x200,
        kVAdjust = 0x400,
        kResizeToChild = 0x800,
    };

    // groupName may be null (no group).
    UAlignView(const URect& frame, uint32 style, const char8* groupName);
    // Style and group key.
    UAlignView(const UAlignView& other) = default;
    UAlignView& operator=(const UAlignView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UAlignView(*this); }

    bool addSubview(UView* view) override;
    void onSize(const URect& oldClient) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    // Only in the adjust modes, or while detached with an empty frame; else the view keeps
    // its size.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;

    void setGroup(const char8* name) { m_groupKey = groupKeyOf(name); }
    // Whether name hashes to the view's group key.
    bool isGroup(const char8* name) const { return groupKeyOf(name) == m_groupKey; }
    uint32 getGroupKey() const { return m_groupKey; }
    uint32 getStyle() const { return m_style; }
    void align();

private:
    static uint32 groupKeyOf(const char8* name);
    void adjustSecond();
    void placeFirst();
    static int32 alignedStart(uint32 style, int32 start, int32 size, int32 room, const uint32 (&bits)[4]);

    uint32 m_style;
    uint32 m_groupKey;
};

} // namespace Quillmark
