#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/views/controller/IController.h"

namespace Quillmark {

class USlider;
class UValue;

// A popup window that holds one slider for a value. popup opens it at a screen point, moves
// the mouse pointer onto the handle, lets the slider follow the held button in its nested
// loop, closes the popup and puts the pointer back. At most one is open. The slider comes
// from the skin's template "PopupSliderVertical" or "PopupSliderHorizontal" when the skin
// has it (the template asks for the value and names its slider "popupSlider"), else from
// the scheme's standard slider inside a frame.
//
// The popup holds a reference to its value; the slider is one of its views.
class UPopupSlider : public UPopupWindow {
    QM_CLASS(UPopupSlider, UPopupWindow)
public:
    // The flag of a vertical popup; the other flags go to the slider's style.
    static constexpr int32 kVerticalPopup = 0x1;
    // The template names and the name of the value and of the slider in them.
    static constexpr const char8* kVerticalTemplate = "PopupSliderVertical";
    static constexpr const char8* kHorizontalTemplate = "PopupSliderHorizontal";
    static constexpr const char8* kSliderName = "popupSlider";
    // The window style of the popup: it takes no activation.
    static constexpr uint32 kPopupStyle = kNoActivate;
    // A popup value's tag that closes the popup when the value changes.
    static constexpr int32 kCloseTag = 1;

    // Opens, runs and closes a popup slider for value at the screen point; owner (may be
    // null) gets its window's focus back afterwards when it had it.
    static void popup(UView* owner, const UPoint& screenPoint, UValue* value, int32 flags);

    // Builds the popup without showing it.
    UPopupSlider(UValue* value, int32 flags);
    // The window and the value; the copy has no slider of its own.
    UPopupSlider(const UPopupSlider& other);
    UPopupSlider& operator=(const UPopupSlider&) = delete;
    // Puts the pointer back where it was when the popup moved it.
    ~UPopupSlider() override;

    [[nodiscard]] CmObject* clone() const override { return new UPopupSlider(*this); }
    // IController answers the template controller.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // A change of a value tagged kCloseTag closes the popup.
    void notify(CmObject* sender, int32 message) override;

    // Null when neither the template nor the scheme gave one.
    USlider* getSlider() const { return m_slider; }
    UValue* getValue() const { return m_value.get(); }
    bool isVertical() const { return m_vertical; }
    // Moves the pointer onto the slider's handle, remembering where it was.
    void moveMouseToHandle();
    // The slider follows the held button until it comes up, the popup holding the capture.
    void runModalDrag();

private:
    // The controller the skin's template is built with.
    class TemplateController : public IController {
    public:
        explicit TemplateController(UPopupSlider& popup)
            : m_popup(popup)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override;
        uint32 addRef() override { return m_popup.addRef(); }
        uint32 release() override { return m_popup.release(); }
        int32 interpret(FMessage&) override { return 0; }
        UValue* findValue(const char8* name) override;
        bool checkCondition(const char8*) override { return false; }
        CmObject* getObject(const char8* name) override;
        bool setObject(const char8*, CmObject*, bool) override { return false; }
        IController* getSubController(const char8*) override { return nullptr; }
        [[nodiscard]] UView* createView(UIElement*) override { return nullptr; }
        void viewCreated(UView* view, UIElement*) override;

    private:
        UPopupSlider& m_popup;
    };

    bool buildFromTemplate();
    void buildStandardSlider(int32 flags);
    // Where the popup goes for the screen point, kept on the point's monitor.
    void placeAt(const UPoint& screenPoint);

    TemplateController m_templateController { *this };
    USlider* m_slider = nullptr;
    IPtr<UValue> m_value;
    bool m_vertical = false;
    UPoint m_savedMousePosition;
    // The pointer goes back only when the popup moved it.
    bool m_mouseMoved = false;
};

} // namespace Quillmark
