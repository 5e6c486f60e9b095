#pragma once

#include "ui/views/layout/URowColumn.h"

namespace Quillmark {

class ISlotProvider;

// A column of slot views that shows every slot up to the last used one plus one free slot
// after it (slot 0 alone when all are empty). "Update Slot" with the integer "Index" tells
// it that a slot was filled or emptied. It keeps the class name of a plain row or column.
//
// The column takes a reference to each view it shows (its subview list owns them); the
// provider must outlive the column.
class USlotColumn : public URowColumn {
public:
    static constexpr const char8* kUpdateSlotMessage = "Update Slot";
    static constexpr const char8* kIndexAttribute = "Index";

    // Vertical; fills itself from the provider.
    USlotColumn(const URect& frame, int32 key, ISlotProvider& provider);
    USlotColumn(const USlotColumn& other) = default;
    USlotColumn& operator=(const USlotColumn&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USlotColumn(*this); }

    // kUpdateSlotMessage updates the column for its slot and answers 1; the rest 0.
    int32 handleMessage(FMessage& message) override;
    // Slot index filled or emptied; false for an index outside the slots.
    bool updateSlot(int32 index);

private:
    void fill();
    // Adds the slot's view (when there is one) at the end, or at the top with atTop.
    void showSlot(int32 index, bool atTop);
    // The frame fitted to the client size of the subviews, same top-left.
    void fitToContent();

    int32 m_key;
    ISlotProvider* m_provider;
};

} // namespace Quillmark
