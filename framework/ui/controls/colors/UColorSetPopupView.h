#pragma once

#include "ui/controls/popups/UPopupSelector.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UColorSet;
class UControl;

// The content and selector of a colour-set popup: one row of swatches, entry 0 the default
// colour and entry k the set's colour k - 1, with the name of the highlighted entry below
// the row when asked. The entry travels in the selector's second coordinate; the first
// stays -1. The set is borrowed (the owner holds it); the selector references the owner.
class UColorSetPopupView : public UView, public UPopupSelector {
public:
    UColorSetPopupView(int32 cellWidth, int32 cellHeight, UColorSet* set, const UColor& defaultColor, UControl* owner,
        bool showNames);

    bool draw(const URect& update) override;

    bool cellAt(const UPoint& point, int32& first, int32& second) override;
    // Only a highlight (on) does anything: the entry is kept and drawn at once.
    void setHighlight(int32 first, int32 second, bool on) override;
    bool getSelection(int32& first, int32& second) override;

    int32 getSelectedEntry() const { return m_selected; }
    const URect& getSwatchRow() const { return m_row; }
    const URect& getNameRect() const { return m_nameRect; }
    int32 countEntries() const;

    // The translated name of entry 0.
    static const char16* defaultColorName();

private:
    void measureNames(int32 cellHeight);
    URect slotRect(int32 entry) const;

    UColorSet* m_set;
    UColor m_defaultColor;
    int32 m_selected = -1;
    URect m_row;
    URect m_nameRect;
};

} // namespace Quillmark
