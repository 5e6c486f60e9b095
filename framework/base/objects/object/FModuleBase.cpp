#include "base/objects/object/FModuleBase.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

QM_REGISTER_CLASS(FModuleBase, &CmObject::metaClassRecord);

namespace {

using LibraryFunction = bool (*)();

} // namespace

FModuleBase::FModuleBase(const FPath* path)
{
    if (path)
        m_path = adoptRef(static_cast<FPath*>(path->clone()));
}

FModuleBase::~FModuleBase() = default;

bool FModuleBase::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FModuleBase", true))
        return this == other;
    const FPath* otherPath = static_cast<const FModuleBase*>(other)->m_path;
    if (!m_path || !otherPath)
        return this == other;
    return m_path->isEqual(otherPath);
}

CmObject* FModuleBase::clone() const
{
    auto* copy = new FModuleBase(m_path);
    copy->m_flags = m_flags;
    return copy;
}

int32 FModuleBase::addUse()
{
    FLockGuard guard(&m_lock);
    return ++m_useCount;
}

int32 FModuleBase::releaseUse()
{
    FLockGuard guard(&m_lock);
    // A release without a use leaves the count at 0, so that a later use still counts.
    if (m_useCount > 0 && --m_useCount > 0)
        return m_useCount;
    if (!(m_flags & kKeepLoaded))
        unload();
    return 0;
}

void FModuleBase::getName(String& out) const
{
    out.assign("");
    if (m_path)
        m_path->getNameWithoutExtension(out, false);
}

bool FModuleBase::load()
{
    FLockGuard guard(&m_lock);
    if (isLoaded())
        return true;
    m_library = adoptRef(openLibrary());
    if (auto init = reinterpret_cast<LibraryFunction>(getProcAddress("InitDll"))) {
        if (!init())
            m_library = nullptr;
    }
    if (isLoaded() && afterLoad())
        return true;
    unload();
    return false;
}

void FModuleBase::unload()
{
    FLockGuard guard(&m_lock);
    if (!isLoaded()) {
        m_library = nullptr;
        return;
    }
    beforeUnload();
    if (auto exit = reinterpret_cast<LibraryFunction>(getProcAddress("ExitDll")))
        exit();
    m_library = nullptr;
    m_useCount = 0;
}

FDynLibrary* FModuleBase::openLibrary() const
{
    if (!m_path || !m_path->isTypeOf("FNPath", true))
        return nullptr;
    auto& path = static_cast<const FNPath&>(*m_path);
    std::string native;
    if (!path.isAbsolute() || !path.getNativePath(native))
        return nullptr;
    String text;
    text.assignUtf8(native.c_str());
    return new FDynLibrary(text.wideText(), false);
}

void* FModuleBase::getProcAddress(const char8* name) const
{
    return m_library ? m_library->getProcAddress(name) : nullptr;
}

bool FModuleBase::isLoaded() const
{
    return m_library && m_library->isLoaded();
}

} // namespace Quillmark
