/*
 * Keeps up to four pages stacked in one view that grows upward with the pages, one of them being
 * current. While the selector is active every page's pane is attached and the current page's pane
 * drives; selectPage moves that role and tells the owner. A touch is mapped to a page by its share
 * of the view's height, and draw lays the frame bitmap over the current page.
 */
#include "extension/panel/labelpane/LabelPaneSelectorFixed.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/base/TouchPanelView.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

using namespace Quillmark;

namespace {

constexpr int32 kFixedSelectorTop = 409;

} // namespace

LabelPaneSelectorFixed::LabelPaneSelectorFixed(TouchPanelView* owner)
    : LabelPaneSelector(URect(0, kFixedSelectorTop, TouchPanelView::kWidth, TouchPanelView::kHeight), owner, kPagePitch)
    , m_frameBitmap(getPanelBitmap(*this, "label_pane_select"))
{
}

LabelPaneSelectorFixed::~LabelPaneSelectorFixed() { m_frameBitmap = nullptr; }

bool LabelPaneSelectorFixed::addPage(LabelPanePage* page)
{
    QM_ASSERT(page, "a selector adds existing pages");
    const int32 n = pageCount();
    if (n >= kMaximumPages)
        return false;
    // The first page fits the initial frame; each later one raises the top by a pitch, so the
    // third page lies at 73 * 2 = 146.
    if (n >= 1) {
        const URect& frame = getFrame();
        setSize(URect(frame.left, frame.top - m_pagePitch, frame.right, frame.bottom), true);
    }
    moveTop(page, m_pagePitch * n);
    m_pages.push_back(page);
    if (m_active)
        attachPane(n, n == m_currentPage);
    page->show();
    page->addRef();
    addSubview(page);
    return true;
}

void LabelPaneSelectorFixed::activate()
{
    if (m_active)
        return;
    m_active = true;
    for (int32 i = 0; i < pageCount(); ++i)
        attachPane(i, i == m_currentPage);
    setIdleEnabled(true);
}

void LabelPaneSelectorFixed::deactivate(bool send)
{
    if (!m_active)
        return;
    m_active = false;
    setIdleEnabled(false);
    for (int32 i = 0; i < pageCount(); ++i)
        detachPane(i, send);
}

bool LabelPaneSelectorFixed::selectPage(int32 index)
{
    if (!m_active || index < 0 || index >= pageCount() || index == m_currentPage)
        return false;
    m_currentPage = index;
    // The old page stops driving before the new one starts: one pane drives at a time.
    for (int32 i = 0; i < pageCount(); ++i) {
        if (i != index)
            attachPane(i, false);
    }
    attachPane(index, true);
    notifyOwner();
    return true;
}

bool LabelPaneSelectorFixed::onMouseDown(UPoint& p)
{
    const int32 height = getFrame().bottom - getFrame().top;
    // Integer division picks the page: with three pages and a height of 200, y = 150 gives 450 /
    // 200 = 2. A view without height gives -1, which leaves the touch to UView.
    const int32 n = height > 0 ? (pageCount() * p.y) / height : -1;
    if (n < 0 || n >= pageCount())
        return UView::onMouseDown(p);
    selectPage(n);
    m_redrawRequested = true;
    return true;
}

bool LabelPaneSelectorFixed::draw(const URect& update)
{
    UView::draw(update);
    if (m_frameBitmap) {
        UDrawPort port(this);
        port.drawBitmapAt(m_frameBitmap.get(), Point(0, m_pagePitch * m_currentPage), 0);
    }
    return true;
}
