#pragma once

#include "base/objects/streams/IStreamProxy.h"

namespace Quillmark {

class FRemovableFileSystem;

// The stream that a plug-in file system hands out: it keeps the file system alive, and
// counted as having a stream open, so that the archive manager does not eject it while the
// stream exists.
class FPluginStreamProxy : public IStreamProxy {
    QM_CLASS(FPluginStreamProxy, IStreamProxy)
public:
    // References stream and fileSystem; the file system has counted the stream already.
    FPluginStreamProxy(IByteStream* stream, FRemovableFileSystem* fileSystem);
    FPluginStreamProxy(const FPluginStreamProxy& other);
    ~FPluginStreamProxy() override;

    // Shares both objects; the file system counts one more open stream.
    [[nodiscard]] CmObject* clone() const override;

private:
    IPtr<FRemovableFileSystem> m_fileSystem;
};

} // namespace Quillmark
