/*
 * Holds the state the fader units share in one lazily made record, and decides from it whether a
 * unit's bank counts as full. That decision combines the per-unit strip flags and link flags with
 * two setup options read afresh on each call.
 */
#include "extension/faderunit/core/SharedState.h"

#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/TextPictureCache.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknown.h"

#include <memory>

namespace JLU {

namespace {

std::unique_ptr<SharedState>& sharedStateRecord()
{
    static std::unique_ptr<SharedState> record;
    return record;
}

} // namespace

SharedState::SharedState() = default;

// Defined here, where TextPictureCache is a complete type, because the unique_ptr member needs
// that to delete it.
SharedState::~SharedState() = default;

TextPictureCache& SharedState::valueTexts()
{
    if (!m_valueTexts)
        m_valueTexts = std::make_unique<TextPictureCache>(
            Quillmark::Point(StripMap::kPictureWidth, StripMap::kPictureHeight));
    return *m_valueTexts;
}

SharedState& SharedState::instance()
{
    std::unique_ptr<SharedState>& record = sharedStateRecord();
    if (!record)
        record = std::make_unique<SharedState>();
    return *record;
}

void SharedState::destroyInstance()
{
    sharedStateRecord().reset();
}

bool SharedState::bankFull(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 unitIndex,
    const std::function<Quillmark::int32()>& shownChannels) const
{
    if (!isUnitIndex(unitIndex))
        return false;
    const bool ownFull = stripsFull[size_t(unitIndex)] != 0;
    if (!isLinked(unitIndex))
        return ownFull;
    const bool align = getChAlign(hostContext);
    const bool free = getFreeScroll(hostContext);
    if (!align && !free)
        return ownFull;
    // With units 0 and 1 linked and strip flags 1 and 0, allFull ends false for both; unit 2 is
    // passed over whatever its flag. The count is at least 1, as the asking unit is itself linked.
    Quillmark::int32 linkedCount = 0;
    bool allFull = true;
    for (Quillmark::int32 unit = 0; unit < kUnitCount; ++unit) {
        if (!isLinked(unit))
            continue;
        ++linkedCount;
        allFull = allFull && stripsFull[size_t(unit)] != 0;
    }
    // The test of align comes first, so shownChannels is not called while channels are aligned. A
    // channel count equal to the linked strips still falls through to allFull.
    if (!align && free && shownChannels() > UnitValues::kStripCount * linkedCount)
        return ownFull;
    return allFull;
}

} // namespace JLU
