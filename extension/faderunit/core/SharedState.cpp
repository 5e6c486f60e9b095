#include "extension/faderunit/core/SharedState.h"

#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/TextPictureCache.h"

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

} // namespace JLU
