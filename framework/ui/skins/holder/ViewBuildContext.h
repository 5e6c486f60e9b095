#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/FString.h"
#include "base/core/string/String.h"

namespace Quillmark {

class CmObject;
class IController;
class UBitmap;
class UColor;
class UIDescription;
class UIElement;
class UIViewElement;
class UIWizard;
class URect;
class UScheme;
class UValue;
class UView;

// What a builder of the kinds table builds one element with: the skin holder (its
// description, variables, name substitution, conditions and children building), the
// controller, the current scheme and the value the element's name binds. The value is
// bound when a builder first asks for it. Lives for the building of one element, on the
// stack of the holder; main thread only.
class ViewBuildContext {
public:
    ViewBuildContext(UIWizard& holder, UIElement& element, IController* controller);
    ~ViewBuildContext();
    ViewBuildContext(const ViewBuildContext&) = delete;
    ViewBuildContext& operator=(const ViewBuildContext&) = delete;

    UIWizard& holder() const { return m_holder; }
    IController* controller() const { return m_controller; }
    // The holder's description, or null when it has none.
    UIDescription* description() const;
    // The scheme in force: the holder's default scheme.
    UScheme* scheme() const;

    // The value object that the element's "name" binds (the holder's resolveValue of it),
    // bound on the first call; null when the name is empty or names no value.
    UValue* value();

    // The value that name names through the holder's lookup (UIWizard::resolveValue with
    // the controller, which also finds the skin's own values); null for an empty name or
    // one that names no value.
    OPtr<UValue> resolvedValue(const FString& name) const;

    // text with the skin variables substituted (their values translated with translate);
    // refers to the holder's buffer until the next substitution.
    const char8* substitute(const char8* text, bool translate) const;
    // text with the skin variables substituted, as UTF-16.
    String substitutedText(const FString& text, bool translate) const;
    // The description's bitmap of the name, substituted first with substitute; null for an
    // empty name or without such bitmap.
    UBitmap* findSkinBitmap(const FString& name, bool substitute) const;
    // The controller's object of the name, substituted first with substitute; null without
    // controller, for an empty name or when the controller has none.
    CmObject* findControllerObject(const FString& name, bool substitute) const;
    // The controller's value of the substituted name; null when it has none.
    UValue* controllerValue(const FString& name) const;
    // A colour literal, a colour key of the default scheme, or one of its named colours.
    bool resolveColor(const char8* name, UColor& color) const;
    // The element's rectangle with a width of 0 and a height of 0 taken from the metrics
    // of the scheme in force.
    URect defaultSizedRect(const UIViewElement& element, int32 widthMetric, int32 heightMetric) const;
    // The popup template of a control: name, the controller and the class of the
    // controller made for it; nothing for an empty name or a view that is no control.
    void applyPopupTemplate(UView& view, const FString& name, const FString& controllerClass) const;

private:
    UIWizard& m_holder;
    UIElement& m_element;
    IController* m_controller;
    OPtr<UValue> m_value;
    bool m_valueBound = false;
};

} // namespace Quillmark
