#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/views/view/UView.h"

#include <vector>

class LabelPane;
class LabelPanePage;
class TouchPanelView;

// A view at the bottom of a page that holds several label pane pages and decides which
// page's pane drives the master unit's knobs: exactly one, the current page's, and only while
// the selector is active. The user chooses the page by touch; the owner page is told of every
// choice and change of shape (TouchPanelView::labelPageSelected).
//
// Rules of use: the owner page builds the selector, adds its pages, adds it to its view tree
// and makes it its current selector (TouchPanelView::setLabelPaneSelector), which activates
// and deactivates it with the page. The pages are held by the view tree, not by the array.
// Main thread of the panel only.
class LabelPaneSelector : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(LabelPaneSelector, UView)
public:
    ~LabelPaneSelector() override;
    LabelPaneSelector(const LabelPaneSelector&) = delete;
    LabelPaneSelector& operator=(const LabelPaneSelector&) = delete;

    virtual void activate() = 0;
    // send: the panes send their knob LEDs off.
    virtual void deactivate(bool send) = 0;
    // The view tree takes its own reference to an added page. False when the page is
    // refused (it is then neither added nor shown).
    virtual bool addPage(LabelPanePage* page) = 0;
    virtual Quillmark::int32 getFirstVisiblePage() const = 0;
    virtual bool setFirstVisiblePage(Quillmark::int32 first) = 0;
    virtual bool isExpanded() const = 0;
    virtual double getExpansion() const = 0;

    // The pane of page index, or null outside 0 .. page count - 1.
    LabelPane* paneOfPage(Quillmark::int32 index) const;
    Quillmark::int32 pageCount() const { return Quillmark::int32(m_pages.size()); }
    Quillmark::int32 currentPage() const { return m_currentPage; }
    bool isActive() const { return m_active; }
    bool isRedrawRequested() const { return m_redrawRequested; }
    // Redraws the selector when active and asked to.
    void onIdle(const Quillmark::uint32*) override;

protected:
    LabelPaneSelector(const Quillmark::URect& frame, TouchPanelView* owner, Quillmark::int32 pagePitch);

    // Moves page's frame to top, keeping its left, right and height.
    static void moveTop(Quillmark::UView* page, Quillmark::int32 top);
    // Attaches (drive or not) or detaches page index's pane, when it has one.
    void attachPane(Quillmark::int32 index, bool drive);
    void detachPane(Quillmark::int32 index, bool send);
    void notifyOwner();

    TouchPanelView* m_owner;
    Quillmark::int32 m_pagePitch;
    std::vector<LabelPanePage*> m_pages;
    Quillmark::int32 m_currentPage = 0;
    bool m_active = false;
    bool m_redrawRequested = false;
};
