#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

class KIV_Model;
class LabelPane;

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IHostServiceDirectory;
class UBitmap;
} // namespace Quillmark

// The frame around one label pane, for pages with more knob functions than eight: a label
// pane selector shows its pages and decides which page's pane drives the knobs. The pane is
// the page's only subview; the page releases it without detaching it (the selector detaches).
class LabelPanePage : public Quillmark::UView {
    QM_CLASS(LabelPanePage, UView)
public:
    ~LabelPanePage() override;
    LabelPanePage(const LabelPanePage&) = delete;
    LabelPanePage& operator=(const LabelPanePage&) = delete;

    LabelPane* pane() const { return m_pane.get(); }

protected:
    explicit LabelPanePage(const Quillmark::URect& rect);
    // Takes a reference to pane and adds it as the page's subview.
    void setPane(LabelPane* pane);

private:
    Quillmark::IPtr<LabelPane> m_pane;
};

// A page of a fixed selector, 71 pixels high, with its pane 5 pixels down; the page that
// owns it makes the pane.
class LabelPanePageFixed : public LabelPanePage {
    QM_CLASS(LabelPanePageFixed, LabelPanePage)
public:
    static constexpr Quillmark::int32 kHeight = 71;
    static constexpr Quillmark::int32 kPaneTop = 5;

    LabelPanePageFixed();
    using LabelPanePage::setPane;
};

// A page of a variable selector, 83 pixels high: a title strip (background "labelpane_page"
// and the title) above a pane of its own.
class LabelPanePageVariable : public LabelPanePage, public BitmapLoader {
    QM_CLASS(LabelPanePageVariable, LabelPanePage)
public:
    static constexpr Quillmark::int32 kHeight = 83;
    static constexpr Quillmark::int32 kPaneTop = 17;

    LabelPanePageVariable(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, const Quillmark::String& title,
        Quillmark::uint8 ledSendFlag);
    ~LabelPanePageVariable() override;

    const Quillmark::String& title() const { return m_title; }
    bool draw(const Quillmark::URect& update) override;

private:
    Quillmark::String m_title;
    Quillmark::IPtr<Quillmark::UBitmap> m_background;
};
