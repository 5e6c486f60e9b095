/*
 * Shared base of the label pane selectors: it finds panes by page index, attaches or detaches them
 * and redraws at idle time, while deriving classes decide when.
 */
#include "extension/panel/base/LabelPaneSelector.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/base/TouchPanelView.h"

using namespace Quillmark;

LabelPaneSelector::LabelPaneSelector(const URect& frame, TouchPanelView* owner, int32 pagePitch)
    : UView(frame, nullptr)
    , m_owner(owner)
    , m_pagePitch(pagePitch)
{
    QM_ASSERT(owner, "a label pane selector belongs to a page");
}

LabelPaneSelector::~LabelPaneSelector()
{
    setIdleEnabled(false);
    // Drops bare pointers only; no page is released here.
    m_pages.clear();
    releasePanelBitmaps(*this);
}

LabelPane* LabelPaneSelector::paneOfPage(int32 index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    return m_pages[size_t(index)]->pane();
}

void LabelPaneSelector::onIdle(const uint32*)
{
    // A failed redraw keeps the request for the next idle call, as does an inactive selector.
    if (m_active && m_redrawRequested && redraw())
        m_redrawRequested = false;
}

void LabelPaneSelector::moveTop(UView* page, int32 top)
{
    const URect& frame = page->getFrame();
    // A page spanning 10 to 81 moved to top 30 ends at 101.
    page->setSize(URect(frame.left, top, frame.right, top + (frame.bottom - frame.top)), true);
}

void LabelPaneSelector::attachPane(int32 index, bool drive)
{
    // An index such as -1, or a page without a pane, does nothing.
    if (LabelPane* pane = paneOfPage(index))
        pane->attachValues(drive);
}

void LabelPaneSelector::detachPane(int32 index, bool send)
{
    if (LabelPane* pane = paneOfPage(index))
        pane->detachValues(send);
}

void LabelPaneSelector::notifyOwner() { m_owner->labelPageSelected(this); }
