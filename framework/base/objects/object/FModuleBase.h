#pragma once

#include "base/core/runtime/FDynLibrary.h"
#include "base/core/thread/FLock.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/files/FPath.h"

namespace Quillmark {

// The record of one module file: its path, its library while loaded and how many users
// want it kept. Loading calls the library's "InitDll" and unloading its "ExitDll".
class FModuleBase : public CmObject {
    QM_CMOBJECT_CLASS(FModuleBase, CmObject)
public:
    // The library stays loaded when the use count drops to 0.
    static constexpr int32 kKeepLoaded = 1;

    // Keeps a copy of path; without one the record can never load.
    explicit FModuleBase(const FPath* path = nullptr);
    ~FModuleBase() override;

    FModuleBase(const FModuleBase&) = delete;
    FModuleBase& operator=(const FModuleBase&) = delete;

    // Another record of an equal path.
    bool isEqual(const CmObject* other) const override;
    // An unloaded record of the same path.
    [[nodiscard]] CmObject* clone() const override;

    // Both answer the new use count; releaseUse unloads at 0 or below unless the record is
    // kept loaded.
    virtual int32 addUse();
    virtual int32 releaseUse();
    // The file name without its extension; empty without a path.
    virtual void getName(String& out) const;
    // Loads the library and runs "InitDll" and afterLoad; true when the record is usable.
    // True at once while loaded. Only an absolute native path (FNPath) is loaded, so that
    // the system never searches its library folders for a module.
    virtual bool load();
    // Runs beforeUnload and "ExitDll" and frees the library; the use count becomes 0.
    virtual void unload();

    void* getProcAddress(const char8* name) const;
    bool isLoaded() const;
    FPath* getPath() const { return m_path; }
    int32 getUseCount() const { return m_useCount; }
    int32 getFlags() const { return m_flags; }
    void setFlags(int32 flags) { m_flags = flags; }

protected:
    // After the library loaded and "InitDll" agreed; false makes load unload it again.
    virtual bool afterLoad() { return true; }
    // Before the library is freed.
    virtual void beforeUnload() { }

    FLock m_lock { "FModuleBase" };

private:
    // The library of the path, loaded or not; null without an absolute native path.
    [[nodiscard]] FDynLibrary* openLibrary() const;

    OPtr<FPath> m_path;
    OPtr<FDynLibrary> m_library;
    int32 m_useCount = 0;
    int32 m_flags = 0;
};

} // namespace Quillmark
