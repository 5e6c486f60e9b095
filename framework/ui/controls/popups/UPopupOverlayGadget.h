#pragma once

#include "base/core/string/String.h"
#include "ui/controls/switches/UIconSwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class IController;

// An icon switch that opens a popup overlay: switched on (by a click or by its key
// command) it springs back, builds the view of its skin template with its controller
// (through controlPopups) and hands it to UPopupOverlayManager. A template that builds no
// view, or one without a control, disables its value.
//
// The key command is the one named by the view attributes "commandCategory" and
// "commandName"; the gadget takes it while attached and its window is the desktop's first.
// "MouseInitiated" marks a press on the gadget until the overlay it opened closes.
class UPopupOverlayGadget : public UIconSwitch {
    QM_CLASS(UPopupOverlayGadget, UIconSwitch)
public:
    static constexpr const char8* kCommandCategoryAttribute = "commandCategory";
    static constexpr const char8* kCommandNameAttribute = "commandName";
    static constexpr const char8* kMouseInitiatedAttribute = "MouseInitiated";

    UPopupOverlayGadget() = default;
    // controller is not counted and must outlive the gadget.
    UPopupOverlayGadget(const URect& size, int32 style, UBitmap* icon, UBitmap* icon2, IController* controller,
        const char8* templateName, const UColor& maskColor);
    UPopupOverlayGadget(const UPopupOverlayGadget& other) = default;
    // Leaves the key commands also when it goes while attached, with a window that was
    // destroyed without closing.
    ~UPopupOverlayGadget() override;

    [[nodiscard]] CmObject* clone() const override { return new UPopupOverlayGadget(*this); }

    const String& getTemplateName() const { return m_templateName; }
    const UColor& getMaskColor() const { return m_maskColor; }
    bool isMouseInitiated() const { return indexOf(kMouseInitiatedAttribute) >= 0; }
    void clearMouseInitiated() { remove(kMouseInitiatedAttribute); }

    void notify(CmObject* sender, int32 message) override;
    // "Interpret" of the gadget's key command.
    int32 handleMessage(FMessage& message) override;
    bool onMouseDown(UPoint& p) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

private:
    void openOverlay();
    void leaveKeyCommands();
    bool isOwnKeyCommand(FMessage& message);

    IController* m_controller = nullptr;
    String m_templateName;
    UColor m_maskColor;
};

} // namespace Quillmark
