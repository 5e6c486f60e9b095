/*
 * Gives the floor that UViewListView's checkSize and drag add up: a sizable, incompressible item
 * with minimum 30 counts 30.
 */
#include "ui/skins/containers/UViewListItem.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UViewListItem::~UViewListItem() = default;

int32 UViewListItem::minimumFor(int32 length) const
{
    if (isCompressible())
        return 0;
    if (isSizable() && minLength > 0)
        return minLength;
    return length;
}

} // namespace Quillmark
