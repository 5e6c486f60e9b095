#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/FString.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class IController;
class UBaseView;
class UIWizard;

// Shows the view of one skin template and builds it again from scratch whenever a watched
// object reports a change, so that a rebuild takes up what the controller supplies now.
// With kSizeWindow the view follows its content's size, with kSizeChild the content fills
// the view; a template that builds nothing leaves an empty frame at the view's top-left.
//
// The view holds references to the watched object (as its dependent) and to the skin
// holder; the controller is borrowed and must outlive the view.
class UDependentContentView : public UView {
    QM_CLASS(UDependentContentView, UView)
public:
    enum Style : int32 {
        kSizeWindow = 0x1,
        kSizeChild = 0x2,
    };

    // wizard null: the current holder (else the global one); subControllerName null or empty: the controller
    // itself builds. Builds the content once.
    UDependentContentView(const URect& frame, CmObject* watched, const char8* templateName, IController* controller,
        const char8* subControllerName, UIWizard* wizard, int32 style);
    // Wraps a view built from a template, which becomes the content as it is: its
    // controller and template name are the ones of later rebuilds, its attach bits go to
    // this view. The first rebuild waits for the first change.
    UDependentContentView(UBaseView* view, CmObject* watched, int32 style);
    UDependentContentView(const UDependentContentView& other);
    UDependentContentView& operator=(const UDependentContentView&) = delete;
    ~UDependentContentView() override;

    [[nodiscard]] CmObject* clone() const override { return new UDependentContentView(*this); }

    // A change of the watched object rebuilds; the rest is ignored.
    void notify(CmObject* sender, int32 message) override;

    void rebuild();
    UView* getContent() const { return m_content; }

private:
    bool hasStyle(int32 bit) const { return (m_style & bit) != 0; }
    void placeContent(UView* content, const Rect& old);
    void shrinkToNothing();

    int32 m_style;
    IPtr<CmObject> m_watched;
    IController* m_controller;
    FString m_subControllerName;
    FString m_templateName;
    UView* m_content = nullptr;
    IPtr<UIWizard> m_wizard;
};

} // namespace Quillmark
