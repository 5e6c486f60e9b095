#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

class CmContainer;

// A control that builds its own members, one per index of its value's range, stacked in
// equal cells: image switches (one image each) or the scheme's radio buttons titled with
// the value's text of that index. The member that is on (above its minimum) is the index;
// setting the index turns that member on, and the others turn off when a member turns on.
//
// Code that looks for controls reaches the members: the type test does not answer
// "UControl".
class URadioGroupControl : public UControl {
public:
    // Style bit: the cells form a row (else a column).
    static constexpr uint32 kRow = 0x200;
    // The layout word of a column, which is also what any word without kRow gives.
    static constexpr uint32 kColumn = 0x100;

    const char8* getClassName() const override { return "URadioGroupControl"; }
    bool isTypeOf(const char8* name, bool askBaseClass) const override;

    // value null: a new string-list value and no members. images (UBitmap items, not owned)
    // may be null.
    URadioGroupControl(const URect& frame, uint32 style, UValue* value, CmContainer* images);
    // No members; value null: a new integer value 0..1.
    explicit URadioGroupControl(UValue* value);
    // The copy has no members, as it has no subviews.
    URadioGroupControl(const URadioGroupControl& other);
    URadioGroupControl& operator=(const URadioGroupControl&) = delete;
    ~URadioGroupControl() override;

    [[nodiscard]] CmObject* clone() const override { return new URadioGroupControl(*this); }

    void notify(CmObject* sender, int32 message) override;
    // The index-th subview that is a control, or null.
    UControl* getControl(int32 index) const;
    // The first subview control whose tag is tag, or null.
    UControl* findControlByTag(int32 tag) const;

private:
    void buildMembers(const URect& frame);
    void indexChanged();
    void memberChanged(UValue* member);
    void memberDestroyed(UValue* member);

    CmContainer* m_images = nullptr;
};

} // namespace Quillmark
