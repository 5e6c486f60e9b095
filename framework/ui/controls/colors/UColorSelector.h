#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// The model through which code asks the user for a colour: it holds a colour and a mode,
// run lets the user change the colour, and the caller reads it back afterwards. Mode
// kOwnDialog runs the framework's UColorSelectorDialog, any other mode the platform colour
// dialog (UPlatformColorDialog). Each change of the colour tells the dependents
// kColorChanged. Main thread only.
class UColorSelector : public CmObject {
    QM_CMOBJECT_CLASS(UColorSelector, CmObject)
public:
    static constexpr int32 kOwnDialog = 0;
    static constexpr int32 kPlatformDialog = 1;
    // The message of a change of the colour.
    static constexpr int32 kColorChanged = 1;

    // Opaque black.
    explicit UColorSelector(int32 mode = kOwnDialog);
    UColorSelector(const UColor& color, int32 mode);
    UColorSelector(const UColorSelector& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UColorSelector(*this); }

    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color);
    int32 getMode() const { return m_mode; }

    // Runs the dialog of the mode modally; true when it wrote the colour (OK, or Apply
    // before the dialog was cancelled). The colour is worth reading either way.
    bool run();

private:
    UColor m_color;
    int32 m_mode = kOwnDialog;
};

} // namespace Quillmark
