#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIElement;
class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the container kinds in the kinds table: views that hold other views
// (templates and registered view classes, alignment, alternative, expandable, row-column,
// rack, extensible, custom, view list, window composer, dependent content, decor,
// multi-pane and exchangeable views), and the structural kinds that shape their
// children's views (frame, row and col, separated, for, mutable and scroll view). A view
// builder makes its element's view or null when the kind's rules make none; a structure
// builder builds the element's children through the holder's buildChildren and leaves the
// variables and symbols as it found them.
class ContainerViewBuilders {
public:
    // The controller's own view, else the template of the (substituted) name built for the
    // controller's published sub-controller of the element's data, else the registered view
    // class of the name, else a plain view.
    static OPtr<UView> buildTemplateOrClassView(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildAlign(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildAlternative(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildExpandable(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildRowColumn(UIViewElement& element, ViewBuildContext& context);
    // A rack over the element's value, named and spaced as a row-column view; the expand
    // views among the children are its slots.
    static OPtr<UView> buildRack(UIViewElement& element, ViewBuildContext& context);
    // An extensible view over the element's value, its base the template "base" built
    // with the sub-controller that "data" names (else the controller), which also builds
    // the extension; null without that template's view. A holder other than the global one
    // stays the view's.
    static OPtr<UView> buildExtensible(UIViewElement& element, ViewBuildContext& context);
    // A custom view over the settings that the controller publishes under the element's
    // name, else over new ones from the skin's "customsettings" of that name; null without
    // either. "spacing" gives its margins and spacing.
    static OPtr<UView> buildCustomView(UIViewElement& element, ViewBuildContext& context);
    // A view list of the element's "item" children, its style and controller id from the
    // element's attributes, with the controller in force.
    static OPtr<UView> buildViewList(UIViewElement& element, ViewBuildContext& context);
    // The view of the skin's "windowcomposer" definition of the element's name, composed
    // by a composer controller under the controller in force; null without the definition.
    static OPtr<UView> buildWindowComposerView(UIViewElement& element, ViewBuildContext& context);
    // A view that builds the template "template" with the controller and this holder anew
    // at every change of the element's value; null without a value.
    static OPtr<UView> buildDependentContentView(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildDecor(UIViewElement& element, ViewBuildContext& context);
    static OPtr<UView> buildMultiPane(UIViewElement& element, ViewBuildContext& context);
    // An exchangeable view over the templates of the description's tag list named by
    // "templatelist", else of the element's "item" children; null when there are none.
    static OPtr<UView> buildExchangeable(UIViewElement& element, ViewBuildContext& context);

    // Frame, row and col: a row-column container around the children, at least the
    // element's width and height, added to parent.
    static void buildLayoutContainer(UView* parent, UIElement& element, ViewBuildContext& context);
    // The children into parent with a separator between every two neighbours they added.
    static void buildSeparated(UView* parent, UIElement& element, ViewBuildContext& context);
    // The children once per loop number, each pass moved by the offsets so far. A step
    // below 1 builds nothing and is noted in the build log.
    static void buildForLoop(UView* parent, UIElement& element, ViewBuildContext& context);
    // The children, or the children of the template named by "child" in a plain view, with
    // the element's variables set and its symbols imposed.
    static void buildMutable(UView* parent, UIElement& element, ViewBuildContext& context);
    // A scroll view around the children or the named template's children; nothing without
    // either.
    static void buildScrollView(UView* parent, UIElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
