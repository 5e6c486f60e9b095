#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// What a list offers its key selector: the items' texts, walked from the current item with
// wrap-around, and the selection of one item. Not reference-counted: the list owns the
// selector and outlives it.
class IKeySelectorSource {
public:
    // The item the search starts from (the first selected, or the focused one, or 0) with
    // its text; false when the list is empty.
    virtual bool getCurrentItem(int32& index, void*& context, String& text) = 0;
    // Advances index by one, wrapping to 0 after the last item, and gets that item's text.
    virtual bool getNextItem(int32& index, void* context, String& text) = 0;
    // Selects that single item and scrolls to it; an index out of range changes nothing.
    virtual void selectItem(int32 index, void* context, int32 flags) = 0;

protected:
    ~IKeySelectorSource() = default;
};

} // namespace Quillmark
