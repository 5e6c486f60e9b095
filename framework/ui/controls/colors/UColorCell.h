#pragma once

#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UColorValue;
class UDrawPort;

// A control that shows the colour of its UColorValue as a swatch, optionally framed,
// bevelled or rounded. It does not edit the colour: a click sends "ColorCell Selected"
// (kSelectedMessage) to the value's target, which decides what to do and writes the result
// back into the value. Main thread only: getColor answers a colour shared by all cells.
class UColorCell : public UControl {
    QM_CLASS(UColorCell, UControl)
public:
    // Style bits.
    static constexpr uint32 kBorder = 0x02; // a sunken double bevel around the swatch
    static constexpr uint32 kOutline = 0x04; // a one-pixel black frame around the swatch
    static constexpr uint32 kSelection = 0x08; // a "dialogback" ring, framed black while selected
    static constexpr uint32 kDoubleClick = 0x20; // the click message carries kDoubleClickAttribute
    static constexpr uint32 kClickThrough = 0x40; // sends nothing, takes no focus
    static constexpr uint32 kHideInactive = 0x80; // no swatch while the value is disabled

    // The click message and its attributes.
    static constexpr const char8* kSelectedMessage = "ColorCell Selected";
    static constexpr const char8* kCellAttribute = "ColorCell";
    static constexpr const char8* kWhereAttribute = "where";
    static constexpr const char8* kDoubleClickAttribute = "Dbl Click";

    // A cell on a new value holding color (set without telling a target).
    UColorCell(const URect& size, const UColor& color, uint32 style, int32 radius);
    // A cell sharing value, which must not be null.
    UColorCell(const URect& size, UColorValue* value, uint32 style, int32 radius);
    UColorCell(const UColorCell& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UColorCell(*this); }

    // Sets the value's colour without telling its target.
    void setColor(const UColor& color);
    // The value's colour in a colour shared by every cell: copy it at once.
    const UColor& getColor();
    // Redraws at once when the state changes.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int32 getRadius() const { return m_radius; }

    // "Wheel" is taken and changes nothing.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;

    // The ring colour of cells with kSelection; opaque black until the skin sets it.
    static UColor& dialogBackColor();

private:
    static void drawBevel(UDrawPort& port, URect& r, StandardColor light, StandardColor dark);

    bool m_selected = false;
    int32 m_radius = 0;
};

} // namespace Quillmark
