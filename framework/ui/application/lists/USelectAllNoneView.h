#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class BitSet;
class UMatrixView;

// A view laid over a matrix view with its size (it follows the view's size on all four
// sides) that adds "Select All" and "Select None" to the matrix view's context menu and
// carries them out: on the bit set given, or, without one, on the matrix view's own row
// selection. "Select All" is enabled while not every bit is set, "Select None" while one is.
// Neither the matrix view nor the bit set is held: both must outlive the view.
class USelectAllNoneView : public UView {
    QM_CLASS(USelectAllNoneView, UView)
public:
    static constexpr int32 kSelectAllTag = 0;
    static constexpr int32 kSelectNoneTag = 1;

    // selection may be null.
    USelectAllNoneView(UMatrixView* matrixView, BitSet* selection);
    USelectAllNoneView(const USelectAllNoneView& other) = default;
    USelectAllNoneView& operator=(const USelectAllNoneView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USelectAllNoneView(*this); }

    // "ContextMenu" adds the entries (2; -1 without "Menu" or "Where"), "MenuSelect" carries
    // out tags 0 and 1 (1); others 0.
    int32 handleMessage(FMessage& message) override;

private:
    const BitSet& shownSelection() const;

    UMatrixView* m_matrixView;
    BitSet* m_selection;
};

} // namespace Quillmark
