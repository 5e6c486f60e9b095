#include "base/objects/files/FRemovableFileSystem.h"

namespace Quillmark {

QM_REGISTER_CLASS(FRemovableFileSystem, &FFileSystem::metaClassRecord);

FRemovableFileSystem::FRemovableFileSystem(const FRemovableFileSystem& other)
    : FFileSystem()
    , m_openStreams(other.openStreamCount())
{
}

CmObject* FRemovableFileSystem::clone() const
{
    return new FRemovableFileSystem(*this);
}

void FRemovableFileSystem::eject()
{
}

int32 FRemovableFileSystem::retainStream()
{
    return ++m_openStreams;
}

int32 FRemovableFileSystem::releaseStream()
{
    return --m_openStreams;
}

int32 FRemovableFileSystem::openStreamCount() const
{
    return m_openStreams.load();
}

} // namespace Quillmark
