#pragma once

namespace Quillmark {

class CmContainer;
class FFileSystem;
class FPath;

// What serves the virtual volumes named by paths such as archive:\\Mixes\a.wav. The
// archive manager registers one with the native file system, which hands such paths to it.
class IVirtualVolumes {
public:
    // The file system that serves path, and the path inside it; each with one reference
    // for the caller. Null, innerPath untouched, when no mounted volume serves path.
    [[nodiscard]] virtual FFileSystem* findFileSystem(FPath& path, FPath*& innerPath) = 0;
    // Adds the root folder of every mounted volume to list, one reference each.
    virtual void listVolumes(CmContainer& list) = 0;

protected:
    ~IVirtualVolumes() = default;
};

} // namespace Quillmark
