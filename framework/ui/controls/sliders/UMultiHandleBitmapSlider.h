#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/controls/sliders/UBitmapSlider.h"

namespace Quillmark {

// A bitmap slider with a list of handle bitmaps and a list of selector values whose states
// pick the handle shown: one selector's integer value is the index, several make a bit
// mask (bit i set while selector i is above 0).
//
// Both lists hold a reference to each entry; the slider is a dependent of each selector.
class UMultiHandleBitmapSlider : public UBitmapSlider {
    QM_CLASS(UMultiHandleBitmapSlider, UBitmapSlider)
public:
    // The handle is the list's first entry and the current handle.
    UMultiHandleBitmapSlider(const URect& frame, int32 style, UValue* value, UBitmap* handle, UBitmap* background,
        const UPoint& offset = UPoint());
    // Shares both lists' entries and follows the same selectors.
    UMultiHandleBitmapSlider(const UMultiHandleBitmapSlider& other);
    UMultiHandleBitmapSlider& operator=(const UMultiHandleBitmapSlider&) = delete;
    ~UMultiHandleBitmapSlider() override;

    [[nodiscard]] CmObject* clone() const override { return new UMultiHandleBitmapSlider(*this); }

    // A selector's change picks the handle again; a selector that goes is dropped.
    void notify(CmObject* sender, int32 message) override;

    // Null is ignored.
    virtual void addHandle(UBitmap* handle);
    // Null is ignored; else followed, appended, and the handle picked anew.
    virtual void addSelector(UValue* selector);
    // The handle at index becomes the current one, when it is a bitmap and a current handle
    // exists; otherwise nothing changes.
    virtual void selectHandle(int32 index);

    // The index the selectors pick now.
    int32 selectorIndex();
    const CmArray& getHandles() const { return m_handles; }
    const CmArray& getSelectors() const { return m_selectors; }

private:
    static constexpr int32 kListGrowth = 10;

    CmArray m_handles { 0, kListGrowth };
    CmArray m_selectors { 0, kListGrowth };
};

} // namespace Quillmark
