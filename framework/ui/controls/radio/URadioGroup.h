#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

// A control whose value is the index of the one member that is on. The members are other
// value controls (typically switches) added as subviews; the group keeps a reference to
// each member's value and follows it. Turning a member on turns the others off and sets
// the index; setting the index turns that member on. A member counts as on when its value
// differs from its minimum; on is its maximum, off its minimum.
//
// The group lays its members out in a row or column through the layout record below,
// which the layout layer applies.
class URadioGroup : public UControl {
    QM_CLASS(URadioGroup, UControl)
public:
    // Style bits read here (the rest belong to the layout): the members are laid out
    // (in a row, in a column) whenever one is added, and the wheel of that axis is left to
    // the parent.
    static constexpr uint32 kRow = 0x1;
    static constexpr uint32 kColumn = 0x2;
    // The maximum is not grown while members are added; it becomes (members - 1) when the
    // group is attached.
    static constexpr uint32 kMaximumOnAttach = 0x80000;

    // The layout of the members: margins, pitch (-1: each member's own extent), flags, and
    // the mark set while a layout runs.
    struct Layout {
        int32 left = 0;
        int32 top = 0;
        int32 right = 0;
        int32 bottom = 0;
        int32 pitch = -1;
        uint32 flags = 0;
        bool busy = false;
    };
    // Arranges the group's subviews by the record; installed by the layout layer. Without
    // one nothing is moved.
    using LayoutApplier = void (*)(UView& group, Layout& layout);
    static void setLayoutApplier(LayoutApplier applier);

    // Over a value without target, and without kMaximumOnAttach, the maximum starts at 0.
    URadioGroup(const URect& frame, const char16* name, UValue* value, uint32 style, int32 pitch);
    // The copy has the layout and no members, as it has no subviews.
    URadioGroup(const URadioGroup& other);
    URadioGroup& operator=(const URadioGroup&) = delete;
    ~URadioGroup() override;

    [[nodiscard]] CmObject* clone() const override { return new URadioGroup(*this); }

    // A value control with a value that is not yet a member becomes the last member.
    void addControl(UView* view);
    void removeControl(UView* view);
    int32 countMembers() const { return m_memberValues.count(); }
    // The member value at index, or null; not referenced.
    UValue* getMemberValue(int32 index) const;

    // addControl, then the subview, then the layout.
    bool addSubview(UView* view) override;
    // Changes the layout's flags and lays out; getStyle keeps the constructor's style.
    void setStyle(uint32 style) override;
    void setMargins(int32 horizontal, int32 vertical);
    void setMargins(int32 left, int32 top, int32 right, int32 bottom);
    const Layout& getLayout() const { return m_layout; }
    bool attached(UView* parent) override;
    void notify(CmObject* sender, int32 message) override;
    // The vertical wheel with kRow and the horizontal one with kColumn are left to the
    // parent; every other wheel, the second axis too, moves the index.
    int32 handleMessage(FMessage& message) override;

private:
    void follow(UValue* member);
    void applyLayout();
    int32 indexOfMember(UValue* value) const;
    void indexChanged();
    void memberChanged(UValue* member);
    // Every member but keep (may be null) to its minimum.
    void turnOthersOff(UValue* keep);

    // The members' values in the order added; each holds a reference (kShared).
    CmLinkedList m_memberValues;
    Layout m_layout;
};

} // namespace Quillmark
