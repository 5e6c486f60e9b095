#include "base/modules/components/FComponentDescription.h"

#include "platform/files/StandardFolders.h"
#include "base/objects/files/FNPath.h"

#include <atomic>

namespace Quillmark {
namespace {

// Who ships the framework's own components.
constexpr const char8* kDefaultVendor = "Quillmark";
constexpr const char8* kDefaultURL = "https://www.quillmark.example";
constexpr const char8* kDefaultEmail = "support@quillmark.example";

std::atomic<int32> lastUniqueId { 0 };

int32 sign(int32 value)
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
    if (int32 byCategory = m_category.compare(description->m_category, ConstString::kCaseSensitive))
        return sign(byCategory);
    return sign(m_name.compare(description->m_name, ConstString::kCaseSensitive));
}

const char8* FComponentDescription::getVendor() const
{
    return kDefaultVendor;
}

const char8* FComponentDescription::getURL() const
{
    return kDefaultURL;
}

const char8* FComponentDescription::getEmail() const
{
    return kDefaultEmail;
}

void FComponentDescription::getFileName(String& out) const
{
    if (FNPath* path = getPath())
        out.assign(path->getName());
    else
        out.assign("");
}

FNPath* FComponentDescription::getPath() const
{
    static FNPath modulePath;
    modulePath.setNativePath(platform::moduleFile().c_str(), FPath::kFile);
    return &modulePath;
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

FUnknown* FComponentDescription::getInterface(bool)
{
    return createInstance(nullptr);
}

int32 FComponentDescription::getUniqueID()
{
    if (m_uniqueId == -1)
        m_uniqueId = ++lastUniqueId;
    return m_uniqueId;
}

} // namespace Quillmark
