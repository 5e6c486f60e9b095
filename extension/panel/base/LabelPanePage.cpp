/*
 * Frames a single label pane and, for the variable kind, paints a title strip above it. The fixed
 * page starts empty and is given its pane through setPane; the variable page makes its own while
 * it is constructed. Either way pane() returns null until setPane has run.
 */
#include "extension/panel/base/LabelPanePage.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

using namespace Quillmark;

namespace {

constexpr int32 kTitleFontSize = 10;
constexpr uint16 kTitleFontStyle = 1;
constexpr int32 kTitleLeftAligned = 1;
const Rect kTitleRect(5, 0, 54, 11);

} // namespace

LabelPanePage::LabelPanePage(const URect& rect)
    : UView(rect, nullptr)
{
}

LabelPanePage::~LabelPanePage() { m_pane = nullptr; }

void LabelPanePage::setPane(LabelPane* pane)
{
    QM_ASSERT(pane && !m_pane, "a label pane page holds one pane");
    m_pane = pane;
    // Counted apart from the reference m_pane holds, for the subview link made next.
    pane->addRef();
    addSubview(pane);
}

LabelPanePageFixed::LabelPanePageFixed()
    : LabelPanePage(URect(0, 0, TouchPanelView::kWidth, kHeight))
{
}

LabelPanePageVariable::LabelPanePageVariable(IHostServiceDirectory* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, const String& title, uint8 ledSendFlag)
    : LabelPanePage(URect(0, 0, TouchPanelView::kWidth, kHeight))
    , m_title(title)
    , m_background(getPanelBitmap(*this, "labelpane_page"))
{
    // The pane fills the page below the strip: 83 - 17 leaves 66 pixels. The local pointer gives
    // up its reference on return, after setPane has taken the page's.
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(
        URect(0, kPaneTop, TouchPanelView::kWidth, kHeight), hostContext, model, displayManager, ledSendFlag));
    setPane(pane.get());
}

LabelPanePageVariable::~LabelPanePageVariable()
{
    m_background = nullptr;
    releasePanelBitmaps(*this);
}

bool LabelPanePageVariable::draw(const URect& update)
{
    UDrawPort port(this);
    if (m_background)
        port.drawBitmapAt(m_background.get(), Point(0, 0), 0);
    UFont font(kSansFont, kTitleFontSize, kTitleFontStyle, 0, 1.0f);
    font.setColor(UColor(kBlack));
    port.setFont(font);
    drawPanelText(port, m_title.wideText(), kTitleRect, kTitleLeftAligned);
    // Comes last so that whatever the base class draws lies over the background.
    UView::draw(update);
    return true;
}
