#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class FAttributes;
class IController;
class UIWizard;
class USeparatorView;
class UValue;

// A base view with, on demand, an extension built from a template on one side of it
// (left, right, top or bottom), switched on and off by a state value. A separator may
// lie between them; the view may grow by the extension or share its area with it; with
// kRememberExt it remembers the frames of both views and the state of the extension's
// subviews from one extension to the next and, as "AddedMembers", with the view state.
//
// The extension is the first subview that is neither the base nor a separator. The view
// holds references to the state value (which it watches), the controller (which builds
// the extension and gets "View Added" and "Reset State") and the skin holder.
class UExtensibleView : public UView {
    QM_CLASS(UExtensibleView, UView)
public:
    enum Style : uint32 {
        kSeparator = 0x1,
        kInvert = 0x2,
        kResize = 0x4,
        kTop = 0x8,
        kBottom = 0x10,
        kLeft = 0x20,
        kRight = 0x40,
        kFullSeparator = 0x80,
        kResetSeparator = 0x100,
        kRememberExt = 0x200,
        kNoDefSize = 0x400,
        kNoTopLeftEnlarge = 0x1000,
        kNoBottomRightEnlarge = 0x2000,
        kSeparatorBeneathExt = 0x4000,
    };
    // The least the base keeps when it shares its area.
    static constexpr int32 kMinimumBaseExtent = 10;
    static constexpr const char8* kViewAddedMessage = "View Added";
    static constexpr const char8* kResetStateMessage = "Reset State";
    static constexpr const char8* kResetPositionMessage = "Reset Position";
    static constexpr const char8* kAddedMembers = "AddedMembers";
    static constexpr const char8* kDefSize = "defSize";

    // base may be null and is taken over as a subview; stateValue and controller may be
    // null (without a state value the view extends at once). The minima are the
    // separator's (-1 keeps its defaults), a thickness of 0 or less its default one.
    UExtensibleView(const URect& frame, UValue* stateValue, uint32 style, UView* base, IController* controller,
        const char8* extensionTemplate, int32 minFirst, int32 minSecond, int32 separatorThickness);
    // Copies the style, both attribute lists, the base pointer, the names and numbers, and
    // shares the value, the controller and the holder.
    UExtensibleView(const UExtensibleView& other);
    UExtensibleView& operator=(const UExtensibleView&) = delete;
    ~UExtensibleView() override;

    [[nodiscard]] CmObject* clone() const override { return new UExtensibleView(*this); }

    // Null: the current holder (else the global one) builds the extension.
    void setWizard(IPtr<UIWizard> wizard);
    // kResize, and the window neither maximized nor full screen (true without a window).
    bool resizeApplies();
    void extend();
    void retract();
    void createSeparator();
    void placeSeparator();
    void layoutExtension(UView& extension);
    UView* getExtension() const;
    USeparatorView* getSeparator() const;
    UView* getBase() const { return m_base; }
    uint32 getStyle() const { return m_style; }
    FAttributes& getMemberAttributes() { return *m_members; }

    // The state value's change extends (above 0) or retracts; its destruction forgets it.
    void notify(CmObject* sender, int32 message) override;
    // With kRememberExt and a base: the frames and the extension state as "AddedMembers".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // kResetPositionMessage moves the separator back to "defSize" (answers 1) when there
    // is one and an extension; otherwise 0, and the separator resets itself.
    int32 handleMessage(FMessage& message) override;

private:
    bool hasStyle(uint32 bits) const { return (m_style & bits) != 0; }
    // left or right: lengths are widths.
    bool isSideways() const { return hasStyle(kLeft | kRight); }
    // left or top: the extension lies before the base.
    bool extensionFirst() const { return hasStyle(kLeft | kTop); }
    int32 extentOf(const Rect& r) const;
    int32 crossExtentOf(const Rect& r) const;
    void tellController(FMessage& message);
    bool restoreRememberedFrames(Rect& extension, Rect& base);
    void computeGrownFrames(const Rect& extension, Rect& extFrame, Rect& baseFrame);
    void computeSharedFrames(const Rect& extension, Rect& extFrame, Rect& baseFrame);
    // Moves the one that lies before the other against it.
    void joinRememberedFrames(Rect& extFrame, Rect& baseFrame);
    void growToUnion(const Rect& a, const Rect& b);
    void setAttachBits(UView& extension);
    void stopWatching();

    IPtr<UValue> m_stateValue;
    uint32 m_style;
    OPtr<FAttributes> m_members;
    OPtr<FAttributes> m_extensionState;
    UView* m_base = nullptr;
    IPtr<IController> m_controller;
    FString m_extensionTemplate;
    int32 m_separatorThickness;
    IPtr<UIWizard> m_wizard;
    int32 m_minFirst;
    int32 m_minSecond;
};

} // namespace Quillmark
