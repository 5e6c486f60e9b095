#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/switching/UTemplateList.h"

namespace Quillmark {

// Holds at most one subview: the view of the template that its value selects from a list
// of templates, built with the view's controller by the installed template source
// (IControlPopups) when the view is first attached and at every change of the value; the
// previous view is thrown away. With kAnimated, in an open window while the application's
// animations are on, an exchange fades from the old picture in kSwitchMs.
class UExchangeableView : public UControl {
    QM_CLASS(UExchangeableView, UControl)
public:
    enum Style : uint32 {
        kResizeToChild = 0x1,
        kResizeParents = 0x2,
        kNotifyParentsOnResize = 0x4,
        kRequestParentResize = 0x8,
        kAlwaysActive = 0x10,
        kAnimated = 0x20,
    };
    // The length of an animated exchange.
    static constexpr int32 kSwitchMs = 400;

    // templates and controller may be null; without a value a new empty string-list value
    // serves. A string-list value whose count differs from the list's takes its titles.
    UExchangeableView(UTemplateList* templates, const URect& frame, UValue* value, uint32 style,
        IController* controller);
    // Shares the list and the controller.
    UExchangeableView(const UExchangeableView& other) = default;
    UExchangeableView& operator=(const UExchangeableView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UExchangeableView(*this); }

    void notify(CmObject* sender, int32 message) override;
    // "Wheel" is not handled.
    int32 handleMessage(FMessage& message) override;
    bool attached(UView* parent) override;

    // Builds the view of the selected template in place of the current one; an entry that
    // is missing, unnamed or cannot be built leaves the view empty.
    void exchange();

    UTemplateList* getTemplateList() const { return m_templates; }
    IController* getController() const { return m_controller; }

private:
    static OPtr<UValue> valueOrNew(UValue* value);
    void fillTitles();
    void placeChild(UView* child);
    void requestParentResize(UView& parent, UView& child);
    void notifyAncestors();

    IPtr<IController> m_controller;
    IPtr<UTemplateList> m_templates;
};

} // namespace Quillmark
