#pragma once

#include "ui/controls/switches/UIconSwitch.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

class GTool;

// An icon switch that stands for one tool: it shows the icon of the tool's current option
// (the tool's own icon when the option has none), and is on while its tool is the
// selected one. A press on the button of the selected tool opens a menu of the tool's
// options at the button's bottom-left corner ("Open as Palette" too, for a tool that offers
// it); a pick becomes the tool's option and is told to the listener, the target of the
// button's value (or of its parent control's value). Without kCompact the button keeps a
// strip below its client area that marks a selected tool with options.
//
// The button holds one reference to its tool: the creator takes it for the button, which
// releases it when it goes. The button follows the tool as its dependent. Main thread only.
class GToolButton : public UIconSwitch {
    QM_CLASS(GToolButton, UIconSwitch)
public:
    static constexpr int32 kCompact = 0x1000000;
    static constexpr int32 kStripHeight = 5;
    static constexpr const char16* kPaletteEntry = u"Open as Palette";

    GToolButton() = default;
    // Takes over the caller's reference to tool. value null: an on/off value of its own.
    GToolButton(const URect& frame, UBitmap* bitmap, GTool* tool, int32 style, UValue* value);
    // Takes a reference of its own to the tool.
    GToolButton(const GToolButton& other);
    GToolButton& operator=(const GToolButton&) = delete;
    ~GToolButton() override;
    [[nodiscard]] CmObject* clone() const override { return new GToolButton(*this); }

    // The tool's option changes the icon; the value's change also refreshes the palette.
    void notify(CmObject* sender, int32 message) override;
    // Draws the strip's mark before the content.
    bool drawBackground(const URect& update) override;
    // The whole frame, so that the strip is repainted too.
    bool invalidate(const URect& r) override;
    bool onMouseDown(UPoint& p) override;
    bool hasTooltip() override { return true; }
    String& getTooltip(String& out) override;
    void updateClientRect() override;
    GTool* getTool() const { return m_tool; }

private:
    bool isCompact() { return getStyle() & kCompact; }
    bool showsOptionMark();
    void showOptionIcon();
    CmObject* listener();
    void popupOptionMenu();

    GTool* m_tool = nullptr;
};

} // namespace Quillmark
