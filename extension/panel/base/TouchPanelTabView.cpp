/*
 * Switches between tab pages that share one area, keeping the tab value, the visible page and the
 * active page in step. A change of the tab value arrives in notify and goes through selectTab to
 * switchTab, which hides the old page, shows the new one and may start a cross-fade. Timer
 * messages then step that fade, and draw lays it over the page. createContent makes the first
 * selection, so the tabs must be added before it runs.
 */
#include "extension/panel/base/TouchPanelTabView.h"

#include "extension/panel/base/ViewManager.h"

#include "base/core/object/IDependent.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

using namespace Quillmark;

namespace {

constexpr const char8* kTabTimerMessage = "Timer";
// Standard colour 0: opaque black.
constexpr int32 kBlankColour = 0;

} // namespace

TouchPanelTabView::TouchPanelTabView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, const char8* background, int32 tabCount)
    : TouchPanelView(viewManager, hostContext, model, displayManager, background)
    , m_tabValue(adoptRef(new UIntValue(0, tabCount - 1)))
    , m_clock(&IIdleClock::system())
{
    QM_ASSERT(tabCount > 0, "a tab view has a tab");
}

TouchPanelTabView::~TouchPanelTabView()
{
    // Others may still hold the value, so its target is cleared before this view goes.
    m_tabValue->setTarget(nullptr, 0, false);
}

void TouchPanelTabView::addTab(TouchPanelView* tab)
{
    addTabAt(int32(m_tabs.size()), tab);
}

void TouchPanelTabView::addTabAt(int32 id, TouchPanelView* tab)
{
    QM_ASSERT(tab && !m_tabs.count(id), "a tab id has one page");
    // Looked up before the emplace, which would otherwise make the page find itself. A page under
    // a second id must not be added and built again.
    const bool added = std::any_of(m_tabs.begin(), m_tabs.end(), [tab](const auto& entry) { return entry.second == tab; });
    m_tabs.emplace(id, tab);
    if (added)
        return;
    addSubview(tab);
    tab->createContent();
    tab->hide();
}

TouchPanelView* TouchPanelTabView::tabAt(int32 id) const
{
    auto found = m_tabs.find(id);
    return found == m_tabs.end() ? nullptr : found->second;
}

void TouchPanelTabView::createContent()
{
    m_tabValue->setTarget(this, 0, false);
    // Called directly, so the initial value selects its tab without having to change;
    // m_currentIndex starts at -1 and does not block index 0.
    notify(m_tabValue.get(), IDependent::kChanged);
}

void TouchPanelTabView::notify(CmObject* sender, int32 message)
{
    if (sender == m_tabValue.get() && message == IDependent::kChanged)
        selectTab(m_tabValue->getValue());
}

bool TouchPanelTabView::selectTab(int32 index)
{
    return switchTab(index, true);
}

bool TouchPanelTabView::switchTab(int32 index, bool fade)
{
    if (index < m_tabValue->getMin() || index > m_tabValue->getMax())
        return false;
    if (index == m_currentIndex)
        return true;
    auto found = m_tabs.find(index);
    if (found == m_tabs.end()) {
        // With pages under 0, 1 and 3, choosing 2 while on 1 sets the value back to 1, so the tab
        // buttons' value matches the page still shown.
        m_tabValue->setValue(m_currentIndex);
        m_tabValue->setImmediate(true);
        return false;
    }
    m_currentIndex = index;
    TouchPanelView* next = found->second;
    // Two ids can share a page; moving between them changes only the index and the value, with no
    // fade.
    if (next != m_currentTab) {
        if (m_currentTab) {
            // Started before the old page is hidden and deactivated, while it is still in its
            // shown state.
            if (fade && isActive())
                m_crossFade.start(*m_currentTab, *m_clock);
            m_currentTab->hide();
            if (isActive() && m_currentTab->isActive())
                m_currentTab->deactivate();
        }
        m_currentTab = next;
        if (isActive() && !next->isActive())
            next->activate();
        next->show();
    }
    // m_currentIndex already equals index, so a change notice from this write would return early.
    if (m_tabValue->getValue() != index) {
        m_tabValue->setValue(index);
        m_tabValue->setImmediate(true);
    }
    return true;
}

bool TouchPanelTabView::selectNextTab()
{
    // With a maximum of 2, index 1 goes to 2, and 2 wraps to the minimum, 0.
    if (m_currentIndex < m_tabValue->getMax())
        return selectTab(m_currentIndex + 1);
    return selectTab(m_tabValue->getMin());
}

int32 TouchPanelTabView::handleMessage(FMessage& message)
{
    // The step comes before the isActive test, so the fade also advances on an inactive page, just
    // without a repaint. The message goes on to the base class in either case.
    if (message.isMessage(kTabTimerMessage) && m_crossFade.step(message.getObject(kTabTimerMessage)) && isActive()
        && viewManager())
        viewManager()->invalidRect(URect());
    return TouchPanelView::handleMessage(message);
}

bool TouchPanelTabView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    // Drawn after the subviews, so the old tab lies on top while it fades out.
    m_crossFade.drawOver(*this);
    return true;
}

bool TouchPanelTabView::drawWhileLive(const URect& update, bool live)
{
    if (live)
        return TouchPanelTabView::draw(update);
    UDrawPort port(this);
    port.setBrushColor(kBlankColour);
    port.fillRect(update);
    return true;
}

bool TouchPanelTabView::touchWhileLive(UPoint& p, bool live)
{
    if (live)
        TouchPanelView::onMouseDown(p);
    return true;
}

bool TouchPanelTabView::onKeyDown(const UKeyCode& key)
{
    return m_currentTab && m_currentTab->onKeyDown(key);
}

bool TouchPanelTabView::onKeyUp(const UKeyCode& key)
{
    return m_currentTab && m_currentTab->onKeyUp(key);
}

void TouchPanelTabView::setAvailable(bool available)
{
    // A page held under two ids is told twice, so the tabs' setters must bear repeated calls.
    for (auto& [index, tab] : m_tabs)
        tab->setAvailable(available);
}

void TouchPanelTabView::closePopups()
{
    for (auto& [index, tab] : m_tabs)
        tab->closePopups();
}

void TouchPanelTabView::activate()
{
    TouchPanelView::activate();
    // Only the current tab follows the activation; switchTab activates the others when they are
    // selected.
    if (m_currentTab && !m_currentTab->isActive())
        m_currentTab->activate();
}

void TouchPanelTabView::deactivate()
{
    TouchPanelView::deactivate();
    if (m_currentTab && m_currentTab->isActive())
        m_currentTab->deactivate();
}

void TouchPanelTabView::setSuspended(bool on)
{
    TouchPanelView::setSuspended(on);
    // Hidden tabs are included, so a tab selected during a suspension is already suspended.
    for (auto& [index, tab] : m_tabs)
        tab->setSuspended(on);
}
