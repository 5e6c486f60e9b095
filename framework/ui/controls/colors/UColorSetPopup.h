#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/controls/optionmenu/UOptionPopup.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// An option control for a colour of a colour set: it shows the chosen colour as a swatch,
// and a click opens a one-row popup of swatches (UColorSetPopupView), "Default Color" first
// and then the set's colours, naming the highlighted one below the row. The integer value
// is the index in the set, -1 for the default colour: the popup's own default colour, or
// the set's colour at the default index for the popup's first entry.
//
// The control holds a reference to its set.
class UColorSetPopup : public UOptionPopup {
    QM_CLASS(UColorSetPopup, UOptionPopup)
public:
    // Style bits, beside the option menu's.
    static constexpr uint32 kHideDefault = 0x02000000; // nothing drawn at -1
    static constexpr uint32 kHideDisabled = 0x04000000; // nothing drawn while disabled
    static constexpr uint32 kNoPopup = 0x08000000; // openPopup answers false
    static constexpr uint32 kMarker = 0x10000000; // a popup triangle on the swatch
    static constexpr uint32 kWheelModifier = 0x40000000; // the wheel only with a modifier key
    static constexpr uint32 kClickModifier = 0x80000000; // a click only with a modifier key
    // The value of the default colour.
    static constexpr int32 kDefaultEntry = -1;
    // The cells of the control's popup, and the bounds of their height.
    static constexpr int32 kCellWidth = 22;
    static constexpr int32 kMinCellHeight = 20;
    static constexpr int32 kMaxCellHeight = 60;

    // set must not be null.
    UColorSetPopup(UColorSet* set, const URect& size, uint32 style, UValue* value);
    UColorSetPopup(const UColorSetPopup& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UColorSetPopup(*this); }

    UColorSet* getColorSet() const { return m_set.get(); }
    // The own default colour goes back to standard colour kGray50.
    void setDefaultIndex(int32 index);
    int32 getDefaultIndex() const { return m_defaultIndex; }
    void setDefaultColor(const UColor& color);
    // The own default colour at default index -1, else the set's colour there.
    UColor getDefaultColor();

    // With kWheelModifier a "Wheel" without a modifier key is not taken.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    // With kClickModifier a click without a modifier key is not taken.
    bool onMouseDown(UPoint& p) override;
    // Opens the popup at the control's top right; a choice sets the value and tells its
    // target. True unless kNoPopup.
    bool openPopup() override;

    // Runs a popup of the set with its top left 2 pixels above and left of anchor (screen),
    // entry the one highlighted (0 = the default colour); on a choice entry becomes the
    // chosen entry - 1 and the answer is true. cellHeight is kept to kMinCellHeight..
    // kMaxCellHeight. False while another popup is open.
    static bool runPopup(UColorSet* set, int32& entry, const UPoint& anchor, const UColor& defaultColor, UControl* owner,
        int32 cellWidth, int32 cellHeight);
    // The cell height of the control's popup for a visible height.
    static int32 popupCellHeight(int32 visibleHeight);
    // As runPopup at position itself with cellHeight as given; the chosen entry - 1, or
    // entry when nothing was chosen.
    static int32 popupAt(UColorSet* set, const UColor& defaultColor, const UPoint& position, UControl* owner, int32 entry,
        int32 cellWidth, int32 cellHeight);

private:
    bool hasModifier() const;

    IPtr<UColorSet> m_set;
    int32 m_defaultIndex = kDefaultEntry;
    UColor m_defaultColor;
};

} // namespace Quillmark
