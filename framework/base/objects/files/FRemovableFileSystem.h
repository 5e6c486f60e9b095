#pragma once

#include "base/objects/files/FFileSystem.h"

#include <atomic>

namespace Quillmark {

// A file system that the archive manager may eject while none of its streams is open. The
// streams it hands out retain it and release it when they go, on any thread.
class FRemovableFileSystem : public FFileSystem {
    QM_CMOBJECT_CLASS(FRemovableFileSystem, FFileSystem)
public:
    FRemovableFileSystem() = default;
    FRemovableFileSystem(const FRemovableFileSystem& other);
    FRemovableFileSystem& operator=(const FRemovableFileSystem&) = delete;

    // A new file system with the same count of open streams.
    [[nodiscard]] CmObject* clone() const override;

    // Lets the volume go; nothing here.
    virtual void eject();

    // Each answers the new count of open streams.
    int32 retainStream();
    int32 releaseStream();
    int32 openStreamCount() const;

private:
    std::atomic<int32> m_openStreams { 0 };
};

} // namespace Quillmark
