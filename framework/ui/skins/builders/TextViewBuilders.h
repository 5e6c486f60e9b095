#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the text kinds in the kinds table: text displays and the controls that
// show their value as text (edit, value, rational and up-down boxes, option menu and
// toggle, bitmap text and bitmap text switch), labels, text views, links, text editors
// and path selectors. Each makes
// its element's view over the value the element binds, or null when the kind's rules make
// none.
class TextViewBuilders {
public:
    // The text, edit, value box, option menu, option toggle and bitmap text kinds: the
    // display of the kind with title, display width, title colour, justification, offset
    // and translated units.
    static OPtr<UView> buildTextControl(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildRationalBox(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildUpDownBox(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildBitmapTextSwitch(UIViewElement& element, ViewBuildContext& context);
    // The substituted and translated title, or the text of the value when it binds one.
    static OPtr<UView> buildLabel(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildTextView(UIViewElement& element, ViewBuildContext& context);
    // The address is the text of the controller's value of the element's name when it has
    // one, else "href"; a title "%url" shows the address.
    static OPtr<UView> buildLink(UIViewElement& element, ViewBuildContext& context);
    // A text editor of the element's value in the element's font, on "bgcolor" when that
    // is a colour.
    static OPtr<UView> buildTextEditor(UIViewElement& element, ViewBuildContext& context);
    // A path selector without a path, labelled with the title, whose text field shows the
    // element's value when that is a string value.
    static OPtr<UView> buildPathSelector(UIViewElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
