#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class IController;
class UScheme;

// The view that stands for a whole window's content: it carries what belongs to its window
// (controller, size limits, background brush, colour scheme, the style of the windows made
// for it, the template it was built from) and hands the size limits to the window while it
// is that window's only content.
class UBaseView : public UView {
    QM_CLASS(UBaseView, UView)
public:
    enum BaseFlags : uint32 {
        // The window type is user-selectable.
        kUserWindowType = 0x1,
        // The position was set explicitly.
        kPositionSet = 0x2,
        // getBackground answers the view's own brush.
        kOwnBackground = 0x4,
        // A click into the view makes its controller the window's focus controller.
        kControllerTakesFocus = 0x8,
        // The view follows the size of its subviews.
        kSizeToContent = 0x10,
        // A builder may replace the view by its one subview.
        kStrippable = 0x20,
        // Full screen may be chosen.
        kFullScreenAllowed = 0x40,
    };

    // No minimum, at most 10000 by 10000.
    static constexpr int32 kNoMinimum = -1;
    static constexpr int32 kDefaultMaximum = 10000;

    // name may be null.
    UBaseView(const URect& frame, uint32 windowStyle, const char16* name);
    UBaseView(const UBaseView& other);
    UBaseView& operator=(const UBaseView&) = delete;
    ~UBaseView() override;

    [[nodiscard]] CmObject* clone() const override { return new UBaseView(*this); }

    uint32 getWindowStyle() const { return m_windowStyle; }
    void setWindowStyle(uint32 style) { m_windowStyle = style; }
    const String& getTemplateName() const { return m_templateName; }
    void setTemplateName(const String& name) { m_templateName = name; }

    uint32 getBaseFlags() const { return m_baseFlags; }
    bool hasBaseFlags(uint32 flags) const { return (m_baseFlags & flags) != 0; }
    void setBaseFlags(uint32 flags, bool on) { m_baseFlags = on ? (m_baseFlags | flags) : (m_baseFlags & ~flags); }
    void setControllerTakesFocus(bool on) { setBaseFlags(kControllerTakesFocus, on); }

    // Holds a reference to controller in place of the old one; the same controller changes
    // nothing and a view is refused.
    void setController(IController* controller);
    IController* getController() const { return m_controller; }

    // Minimum width, minimum height, maximum width, maximum height; also given to the
    // window while the view is its only content.
    void setSizeLimits(const URect& limits);
    const URect& getSizeLimits() const { return m_sizeLimits; }

    // Keeps brush as the view's own background.
    void setBackground(const UBrush& brush);
    // The own brush, or null without one.
    const UBrush* getBackground() const { return hasBaseFlags(kOwnBackground) ? &m_background : nullptr; }

    // Borrowed; null leaves the parent's scheme in force.
    void setScheme(UScheme* scheme) { m_scheme = scheme; }
    // The own scheme, else the parent's.
    UScheme* getScheme() override;

    // True when the view's window holds it as its first and last subview.
    bool isOnlyContent();

private:
    uint32 m_windowStyle;
    String m_templateName;
    IPtr<IController> m_controller;
    URect m_sizeLimits;
    UBrush m_background;
    uint32 m_baseFlags = 0;
    UScheme* m_scheme = nullptr;
};

} // namespace Quillmark
