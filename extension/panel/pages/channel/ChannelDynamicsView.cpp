/*
 * Keeps two sub-pages over one area and moves between them with a cross-fade. selectTab starts the
 * fade from the old page, then swaps visibility and activity; timer messages reach handleMessage,
 * which steps the fade and asks for a redraw, and draw lays the transition over the normal picture
 * while the fade runs. m_currentPage and the fade direction are the state these steps share.
 * createContent has to run first, since it fills the page map and sets the current page.
 */
#include "extension/panel/pages/channel/ChannelDynamicsView.h"

#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/ChannelDynamicsCompressorView.h"
#include "extension/panel/pages/channel/ChannelDynamicsStripView.h"

#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/runtime/messages/FMessage.h"

#include <cmath>

using namespace Quillmark;

namespace {

constexpr const char8* kDynamicsTimerMessage = "Timer";
constexpr int32 kDynamicsFrameWidth = 2;
// The dark area clears only at the very end: its opacity is 1 - p^8.
constexpr float kDynamicsDarkExponent = 8;
constexpr double kDynamicsEaseExponent = 3;

// Moves one edge by the eased share of its way. For example, an edge going from 110 to 704 with
// eased 0.875 moves 519.75, plus 0.5 and cut to 520, and so lies at 630.
int32 dynamicsEdge(int32 from, int32 to, double eased)
{
    return from + int32(double(to - from) * eased + 0.5);
}

} // namespace

ChannelDynamicsView::ChannelDynamicsView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, nullptr)
{
}

ChannelDynamicsView::~ChannelDynamicsView()
{
    // The fade is stopped before the map is emptied; the map holds plain pointers, so clearing it
    // deletes no page.
    m_fade.stop();
    m_pages.clear();
}

ChannelCommonView* ChannelDynamicsView::page(int32 n) const
{
    auto found = m_pages.find(n);
    return found != m_pages.end() ? found->second : nullptr;
}

std::vector<ChannelCommonView*> ChannelDynamicsView::subPages() const
{
    std::vector<ChannelCommonView*> pages;
    for (const auto& [key, subPage] : m_pages)
        pages.push_back(subPage);
    return pages;
}

void ChannelDynamicsView::createContent()
{
    auto* strip = new ChannelDynamicsStripView(viewManager(), hostContext(), model(), displayManager(), owner(), this);
    strip->createContent();
    // The strip becomes the current page before any call to selectTab, so the first display needs
    // no switch and no fade.
    m_currentPage = strip;
    addSubview(strip);
    m_pages.emplace(kStripPage, strip);
    auto* compressor
        = new ChannelDynamicsCompressorView(viewManager(), hostContext(), model(), displayManager(), owner(), this);
    compressor->createContent();
    compressor->hide();
    addSubview(compressor);
    m_pages.emplace(kCompressorPage, compressor);
    ChannelCommonView::createContent();
}

bool ChannelDynamicsView::selectTab(int32 n)
{
    ChannelCommonView* next = page(n);
    if (!next)
        return false;
    if (next == m_currentPage)
        return true;
    if (m_currentPage) {
        m_fade.stop();
        // The fade has to start while the old page is still shown, as it is given that page to
        // fade out. If it does not start, m_fadeToCompressor becomes false.
        if (isActive() && viewManager())
            m_fadeToCompressor = m_fade.start(*m_currentPage, viewManager()->clock()) && n == kCompressorPage;
        m_currentPage->hide();
        // The old page is deactivated before the new one is activated, so the two are never active
        // together. In an inactive tab only visibility changes, and activate later wakes whichever
        // page is current.
        if (isActive() && m_currentPage->isActive())
            m_currentPage->deactivate();
    }
    m_currentPage = next;
    if (isActive() && !next->isActive())
        next->activate();
    next->show();
    return true;
}

void ChannelDynamicsView::activate()
{
    ChannelCommonView::activate();
    if (m_currentPage && !m_currentPage->isActive())
        m_currentPage->activate();
}

void ChannelDynamicsView::deactivate()
{
    // The reverse of activate: the sub-page stops first, while the tab around it is still active.
    if (m_currentPage && m_currentPage->isActive())
        m_currentPage->deactivate();
    ChannelCommonView::deactivate();
}

void ChannelDynamicsView::setSuspended(bool on)
{
    ChannelCommonView::setSuspended(on);
    for (const auto& [key, subPage] : m_pages)
        subPage->setSuspended(on);
}

void ChannelDynamicsView::closePopups()
{
    for (const auto& [key, subPage] : m_pages)
        subPage->closePopups();
}

int32 ChannelDynamicsView::handleMessage(FMessage& message)
{
    if (message.isMessage(kDynamicsTimerMessage) && m_fade.step(message.getObject(kDynamicsTimerMessage)) && isActive()
        && viewManager())
        viewManager()->invalidRect(URect());
    return ChannelCommonView::handleMessage(message);
}

Rect ChannelDynamicsView::transitionFrame(double progress, bool toCompressor)
{
    // Fast at first and slow at the end: half the time, progress 0.5, gives 1 - 0.125 = 0.875 of
    // the way.
    const double eased = 1 - std::pow(1 - progress, kDynamicsEaseExponent);
    const Rect& from = toCompressor ? kPreviewRect : kGraphRect;
    const Rect& to = toCompressor ? kGraphRect : kPreviewRect;
    return { dynamicsEdge(from.left, to.left, eased), dynamicsEdge(from.top, to.top, eased), dynamicsEdge(from.right, to.right, eased),
        dynamicsEdge(from.bottom, to.bottom, eased) };
}

void ChannelDynamicsView::drawTransition()
{
    const double progress = m_fade.progress();
    {
        // The block ends this port before m_fade draws on the same view. The order matters too:
        // dark area, then the old page's picture, then the frame on top.
        UDrawPort port(this);
        UColor dark(kBlack);
        // At progress 0.5 the opacity is still 0.996, and at 0.9 about 0.57.
        const float opacity = 1 - std::pow(float(progress), kDynamicsDarkExponent);
        dark.set(dark.getRed(), dark.getGreen(), dark.getBlue(), uint16(opacity * 65535));
        port.setBrush(UBrush(dark));
        port.fillRect(m_fadeToCompressor ? kGraphRect : kPreviewRect);
    }
    m_fade.drawOver(*this);
    UDrawPort port(this);
    port.setPen(UPen(UColor(kWhite), kDynamicsFrameWidth, false));
    port.drawRect(transitionFrame(progress, m_fadeToCompressor));
}

bool ChannelDynamicsView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    if (m_fade.isFading())
        drawTransition();
    return true;
}
