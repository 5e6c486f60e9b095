#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UIScript;

// A view that draws itself by script: the script runs for the view on every draw, then
// the subviews are drawn.
class UGraphicsView : public UView {
    QM_CLASS(UGraphicsView, UView)
public:
    // Keeps a reference to the script (null allowed).
    UGraphicsView(const URect& frame, const char16* name, UIScript* script);
    // The same frame and name, sharing the script.
    UGraphicsView(const UGraphicsView& other);
    UGraphicsView& operator=(const UGraphicsView&) = delete;
    ~UGraphicsView() override;

    [[nodiscard]] CmObject* clone() const override { return new UGraphicsView(*this); }

    bool draw(const URect& update) override;

    UIScript* getScript() const { return m_script; }

private:
    IPtr<UIScript> m_script;
};

} // namespace Quillmark
