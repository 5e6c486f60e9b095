#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

// An invisible control whose value is at its maximum while its parent is narrower or
// lower than the pad's initial size ("clipped"), and at its minimum otherwise.
class UClippingPad : public UControl {
    QM_CLASS(UClippingPad, UControl)
public:
    // initialRect: the size below which the parent counts as clipping.
    UClippingPad(const URect& frame, const URect& initialRect, UValue* value, uint32 style);
    UClippingPad(const UClippingPad& other);

    [[nodiscard]] CmObject* clone() const override { return new UClippingPad(*this); }

    // "Wheel" is left to others (0), so that it reaches an enclosing scroll view; the rest
    // as a control.
    int32 handleMessage(FMessage& message) override;
    void onSize(const URect& oldClient) override;
    bool attached(UView* parent) override;

    const URect& getInitialRect() const { return m_initialRect; }

private:
    void followParent();

    URect m_initialRect;
};

} // namespace Quillmark
