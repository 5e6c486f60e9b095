#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class IController;
class UIViewElement;
class UView;

// The control classes that the skin engine provides itself, registered by name in the
// control-class registry when the first skin holder is made.
class BuiltInControlClasses {
public:
    BuiltInControlClasses() = delete;

    // Registers them on the first call; later calls do nothing.
    static void registerAll();

    // "ExpansionBox": the box style from "boxStyle", the element's size, the value that
    // "value" names, the fill colour from "backCol" (not for a transparent box) and the
    // pen colour from "penCol". Null for an element that is not a control element.
    static OPtr<UView> createExpansionBox(UIViewElement& element, IController* controller);
    // "ULabeledTextEdit": the style from "style" (only "hover"), the hint icon that
    // "labelBitmap" names in the current skin, the hint text "labelString", the element's
    // size, the value that "value" names, no title, the whole width for the text and the
    // justification of "just". Null without the icon or for an element that is not a
    // control element.
    static OPtr<UView> createLabeledTextEdit(UIViewElement& element, IController* controller);
    // "clipping-pad": a clipping pad of the element's size over the value that "value"
    // names, clipped below the size "initWidth" by "initHeight" (each defaulting to the
    // element's); it follows all four edges of its parent, or with the style word
    // "vertical" only the top and bottom. Null without the value or for an element that
    // is not a control element.
    static OPtr<UView> createClippingPad(UIViewElement& element, IController* controller);
    // "password": a password field of the element's size over the value that "value"
    // names (a new empty text without one), titled with the element's name, with the
    // display width "displaywidth" (0 when absent). Null for an element that is not a
    // control element.
    static OPtr<UView> createPasswordDisplay(UIViewElement& element, IController* controller);
    // "ustretchview": a stretch view of the element's size over the values that "xvalue"
    // and "yvalue" name, with the style words of "style" and the smallest
    // fractions "xminpercent" and "yminpercent" (percent, 0 when missing); both values
    // announce a change in the next idle pass. Null for an element that is not a control
    // element.
    static OPtr<UView> createStretchView(UIViewElement& element, IController* controller);
    // "uoffsetview": an offset view of the element's size over the values that "xvalue"
    // and "yvalue" name, with the style words of "style". Null for an element
    // that is not a control element.
    static OPtr<UView> createOffsetView(UIViewElement& element, IController* controller);
    // "combobox": a combo box over the text value that the element's "name" names and the
    // menu value that "menu" names, with the text style words of "style", the
    // justification of "just" and the font of an enclosing font element; a width or
    // height of 0 is the scheme's data field width or height. "noTargetUpdateOnSelect" in
    // "style" keeps a pick from the list from telling the text value's target. Null for an
    // element that is not a control element.
    static OPtr<UView> createComboBox(UIViewElement& element, IController* controller);
    // "visible-switch": an invisible control of the element's size over the value that the
    // element's "name" names (the control's own value without one) that takes its value's
    // maximum or minimum when it is shown or hidden, as the style words "show-on",
    // "show-off", "hide-on" and "hide-off" ask. Null for an element that is not a control
    // element.
    static OPtr<UView> createVisibilitySwitch(UIViewElement& element, IController* controller);
    // "UColorSetPopup": a colour-set popup of the element's size over the set that the
    // controller's object named by "colorset" is, the value that "value" names, and the
    // style words "hide-default", "hide-disabled", "no-popup", "marker", "wheel-modifier"
    // and "click-modifier". Null without the set or for an element that is not a control
    // element.
    static OPtr<UView> createColorSetPopup(UIViewElement& element, IController* controller);
};

} // namespace Quillmark
