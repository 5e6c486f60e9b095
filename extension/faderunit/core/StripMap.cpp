/*
 * Makes a unit's blank display pictures, answers copies of its strip names and chooses between its
 * own and the linked units' scroll store.
 */
#include "extension/faderunit/core/StripMap.h"

#include "base/core/object/OPtr.h"
#include "platform/system/Assert.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/graphics/UBitmap.h"

using namespace Quillmark;

namespace JLU {

StripMap::StripMap()
{
    // Pictures 16 and 17 belong to no strip; ChOLED shows them as the neighbours of strips 0 and
    // 15.
    for (IPtr<UBitmap>& picture : pictures)
        picture = adoptRef(new UBitmap(Point(kPictureWidth, kPictureHeight), 0));
}

StripMap::~StripMap() = default;

String StripMap::nameA(int32 strip) const
{
    QM_ASSERT(strip >= 0 && strip < kStripCount, "strip index out of range");
    if (strip < 0 || strip >= kStripCount)
        return String();
    return names1[strip];
}

String StripMap::nameB(int32 strip) const
{
    QM_ASSERT(strip >= 0 && strip < kStripCount, "strip index out of range");
    if (strip < 0 || strip >= kStripCount)
        return String();
    return names2[strip];
}

const SliderStore& StripMap::sliderStore() const
{
    // Decided anew at each call, so a reference kept across a link change still names the store
    // chosen before.
    const SharedState& shared = SharedState::instance();
    return shared.isLinked(unitIndex) ? shared.slider : slider;
}

} // namespace JLU
