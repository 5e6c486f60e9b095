#include "base/core/FComponentDescription.h"

#include <cstring>

namespace Quillmark {
namespace {

int32 sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

FComponentDescription::FComponentDescription(const char8* category, const char8* name,
    CreateFunction create, int32 cardinality, const FUID* classId)
    : m_createFunction(create)
    , m_cardinality(cardinality)
    , m_name(name)
    , m_category(category)
    , m_cid(classId ? *classId : FUID())
{
}

int32 FComponentDescription::compare(const CmObject* other) const
{
    auto* description = static_cast<const FComponentDescription*>(other);
    if (int byCategory = std::strcmp(getCategory(), description->getCategory()))
        return sign(byCategory);
    return sign(std::strcmp(getName(), description->getName()));
}

FUnknown* FComponentDescription::createInstance(FUnknown* context)
{
    if (!m_createFunction)
        return nullptr;
    FUnknown* instance = m_createFunction(context, *this);
    if (instance)
        m_available = true;
    return instance;
}

} // namespace Quillmark
