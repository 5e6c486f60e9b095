/*
 * Ties each proxy's life to one open-stream count on the file system: the destructor gives back
 * the count that came with the constructor's caller or that the copy constructor took.
 */
#include "base/objects/streams/FPluginStreamProxy.h"

#include "base/objects/files/FRemovableFileSystem.h"

namespace Quillmark {

FPluginStreamProxy::FPluginStreamProxy(IByteStream* stream, FRemovableFileSystem* fileSystem)
    : IStreamProxy(stream)
    , m_fileSystem(fileSystem)
{
}

FPluginStreamProxy::FPluginStreamProxy(const FPluginStreamProxy& other)
    : IStreamProxy(other)
    , m_fileSystem(other.m_fileSystem)
{
    // The copy's own destructor will release one count, so one is taken here.
    if (m_fileSystem)
        m_fileSystem->retainStream();
}

FPluginStreamProxy::~FPluginStreamProxy()
{
    if (m_fileSystem)
        m_fileSystem->releaseStream();
}

CmObject* FPluginStreamProxy::clone() const
{
    return new FPluginStreamProxy(*this);
}

} // namespace Quillmark
