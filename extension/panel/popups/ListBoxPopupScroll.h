#pragma once

#include "extension/panel/popups/ListBoxPopupDouble.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class UTimer;
}

// The two-column popup over a stack of levels: the page opens the level below the right
// list's choice with descend (the right column slides to the left), goes back with ascend
// after the parent button asked for it (parentRequested), and restores a path with pushLevel
// before it opens the popup. While a level is stacked a header above the area shows the
// path (right-aligned when wider than its place) and the parent button. Closing empties the
// stack. A slide takes 20 ms steps of a quarter of the remaining way; a touch in its last
// quarter ends it, an earlier one is not taken. Rules of use as ListBoxPopup.
class ListBoxPopupScroll final : public ListBoxPopupDouble {
public:
    static constexpr Quillmark::int32 kSlideStepMs = 20;
    static constexpr Quillmark::int32 kHeaderHeight = 43;
    static constexpr Quillmark::int32 kTitleWidth = 308;

    ListBoxPopupScroll(TouchPanelView* page, const Quillmark::Point& origin);
    ~ListBoxPopupScroll() override;

    void setSecondColumnItems(std::vector<Quillmark::String> texts, std::vector<bool> flags);
    // With a page, for n other than that column's chosen index.
    void selectFirst(Quillmark::int32 n);
    void selectSecond(Quillmark::int32 n);
    // Nothing while a slide runs (the arguments are consumed all the same).
    void descend(
        const Quillmark::String& title, std::vector<Quillmark::String> texts, std::vector<bool> flags);
    // Nothing while a slide runs or with no level stacked.
    void ascend();
    // An ancestor level, stacked without being shown.
    void pushLevel(const Quillmark::String& title, Quillmark::int32 selectedIndex,
        std::vector<Quillmark::String> texts, std::vector<bool> flags);

    Quillmark::int32 depth() const { return Quillmark::int32(m_levelTitles.size()); }
    bool parentRequested() const { return m_parentRequested; }
    bool isParentHeld() const { return m_parentHeld; }
    bool isSliding() const { return m_sliding; }
    double slideProgress() const { return m_slideProgress; }
    const Quillmark::Rect& header() const { return m_header; }
    const Quillmark::Rect& parentButton() const { return m_parentButton; }
    Quillmark::UTimer& slideTimer() const { return *m_slideTimer; }

    // The slide timer's "Timer", then the base's fade.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

protected:
    void drawPopup(Quillmark::UDrawDevice& port) override;
    void onOpen() override;
    void onClose() override;

private:
    void startSlide(bool back);
    void endSlide();
    void slideStep();
    void invalidateSliding();
    void trackParentButton();
    void drawHeader(Quillmark::UDrawDevice& port);
    void drawSlide(Quillmark::UDrawDevice& port);
    void placeList(ListBox* list, const Quillmark::Rect& home, Quillmark::int32 dx);
    void drawListBack(Quillmark::UDrawDevice& port, const Quillmark::Rect& home, Quillmark::int32 dx);

    bool m_shown = false;
    Quillmark::Rect m_header;
    Quillmark::Rect m_parentButton;
    Quillmark::Rect m_title;
    bool m_parentHeld = false;
    bool m_parentRequested = false;
    Quillmark::IPtr<Quillmark::UBitmap> m_headerBack;
    Quillmark::IPtr<Quillmark::UBitmap> m_listBack;
    Quillmark::IPtr<Quillmark::UBitmap> m_parentButtonBitmap;
    std::vector<Quillmark::int32> m_levelChosen;
    std::vector<Quillmark::IPtr<ListBox>> m_levelLists;
    std::vector<Quillmark::String> m_levelTitles;
    bool m_sliding = false;
    bool m_slideBack = false;
    double m_slideProgress = 0;
    Quillmark::IPtr<ListBox> m_outgoing;
    Quillmark::OPtr<Quillmark::UTimer> m_slideTimer;
};
