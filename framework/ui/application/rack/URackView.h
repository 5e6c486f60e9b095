#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/layout/URowColumn.h"

namespace Quillmark {

class UExpandView;
class UValue;

// A row or column of expand views. It lays them out as any row or column does, keeps the
// expand views among its subviews in a list (in the order they were added; the subview
// list owns them, and one taken out of the rack stays listed), is the expand-aware
// ancestor they look for, resets its value to 0 when told that an expansion changed, and
// stores which of them are open, under each one's id, with the view state (kSavesState).
//
// Every state change goes through UExpandView::setExpanded, animated as that view allows.
class URackView : public URowColumn {
    QM_CLASS(URackView, URowColumn)
public:
    // The message an expand view sends when its state changed.
    static constexpr const char8* kExpandStateChangedMessage = "expandStateChanged";

    // value may be null; the rack takes its own reference.
    URackView(const URect& frame, uint32 style, UValue* value);
    // Copies the layout and shares the value. The copy's list holds its own subviews: it
    // starts empty, as its subview list does.
    URackView(const URackView& other);
    URackView& operator=(const URackView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new URackView(*this); }

    // One integer per expand view, named by its id: 1 open, 0 closed.
    bool storeAttributes(FAttributes& attributes) override;
    // A view opens when its id reads above 0, and closes otherwise (a missing id too).
    bool restoreAttributes(FAttributes& attributes) override;
    // UExpandView::kExpandAwareMessage answers 1; kExpandStateChangedMessage sets the
    // value to 0 and answers 1; the rest 0.
    int32 handleMessage(FMessage& message) override;
    // Lays out, and lists an expand view that is not listed yet.
    bool addSubview(UView* view) override;

    int32 getExpandViewCount() const { return m_expandViews.count(); }
    UExpandView* getExpandView(int32 index) const;
    // The first open view's index, -1 when none is open.
    int32 getOpenIndex() const;
    // The first open view, or null.
    UView* getOpenView() const;
    bool allClosed() const { return getOpenIndex() < 0; }
    // open: opens view and closes every other one; else closes view. Nothing for null.
    void openOnly(UExpandView* view, bool open);
    void setAll(bool open);
    // The view after the open one (the first after the last, or when none is open).
    void openNext();
    // The view before the open one (the last before the first, or when none is open).
    void openPrevious();
    void openFirst();
    // The first view whose id equals name (case-sensitive), or null.
    UExpandView* find(const char16* name) const;
    // exclusive and open: opens only it; else sets its state. False when no view has name.
    bool setByName(const char16* name, bool open, bool exclusive);
    bool isOpen(const char16* name) const;
    // View i is open when bit i is set.
    void setFromBits(uint32 bits);

    UValue* getValue() const { return m_value.get(); }

private:
    void keepExpandViews();

    CmLinkedList m_expandViews;
    IPtr<UValue> m_value;
};

} // namespace Quillmark
