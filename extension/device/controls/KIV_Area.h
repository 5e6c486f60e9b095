#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

#include <array>

class KIV_CapSlider;
class KIV_Command;

// One area of a unit's surface: its controls by element id, and its cap sliders by element
// id apart from them. The unit classes fill an area once, before its device receives
// events, and never change it afterwards; the area keeps a reference to each control.
class KIV_Area : public Quillmark::CmObject {
    QM_CLASS(KIV_Area, CmObject)
public:
    KIV_Area();
    // Lets the cap sliders go, then the other controls.
    ~KIV_Area() override;

    // The cap slider of the element id; null when there is none.
    virtual KIV_CapSlider* element(Quillmark::int32 elementId) const;

    // Puts the control (or cap slider) under the element id, in place of one there before.
    void addElement(Quillmark::uint8 elementId, KIV_Command* control);
    void addCapSlider(Quillmark::uint8 elementId, KIV_CapSlider* slider);
    // The control of the element id; null when there is none.
    KIV_Command* findElement(Quillmark::uint8 elementId) const { return m_elements[elementId].get(); }

private:
    // Indexed by element id: a lookup on the receive thread is one step.
    std::array<Quillmark::IPtr<KIV_Command>, 256> m_elements;
    std::array<Quillmark::IPtr<KIV_CapSlider>, 256> m_capSliders;
};
