#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the control kinds in the kinds table: registered control classes,
// buttons, switches, check boxes, radio buttons and groups, scroll bars, sliders, knobs,
// pads, size handles and popup overlay gadgets. Each makes its element's view over the value the element binds,
// or null when the kind's rules make none.
class ControlViewBuilders {
public:
    // The controller's own view, else the registered control class of the element, else the
    // application's control.
    static OPtr<UView> buildControl(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildButton(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildHelpButton(UIViewElement& element, ViewBuildContext& context);
    // The scheme's switch, else by the title: a transparent button, text switch or push
    // button with one, an image switch without; then its event handlers, opacity and popup
    // template.
    static OPtr<UView> buildSwitch(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildCheckBox(UIViewElement& element, ViewBuildContext& context);
    // The radio button and bitmap radio button kinds.
    static OPtr<UView> buildRadioButton(UIViewElement& element, ViewBuildContext& context);
    // A radio group control over a string list value without children, else a radio group
    // that builds its own children: made in the group directly ("horizontal" or
    // "vertical") or built as a tree whose controls then join the group.
    static OPtr<UView> buildRadioGroup(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildScrollBar(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildSlider(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildRangeSlider(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildKnob(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildRingKnob(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildHoverPad(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildDragPad(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildSizeHandle(UIViewElement& element, ViewBuildContext& context);
    // A gadget that opens the template "template" with the controller over its window,
    // drawn with the icons "bitmap" and "icon", masking the window in "maskcolor".
    static OPtr<UView> buildPopupOverlayGadget(UIViewElement& element, ViewBuildContext& context);
    // A key command memo of the element's size; its command comes from the view's command
    // attributes when it is attached.
    static OPtr<UView> buildKeyCommandMemo(UIViewElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
