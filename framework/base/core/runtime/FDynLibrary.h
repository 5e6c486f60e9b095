#pragma once

#include "base/core/object/FObject.h"

namespace Quillmark {

// A dynamically loaded library: loaded by file name, asked for exported functions by
// name, and freed when unloaded or destroyed.
class FDynLibrary : public FObject {
    QM_CLASS(FDynLibrary, FObject)
public:
    // Loads name at once when it is not null (see init).
    explicit FDynLibrary(const char16* name = nullptr, bool addExtension = false);
    ~FDynLibrary() override;

    FDynLibrary(const FDynLibrary&) = delete;
    FDynLibrary& operator=(const FDynLibrary&) = delete;

    // True at once when a library is loaded already. Otherwise loads the library named
    // (with addExtension, ".so" appended): a name with a slash is a path, any other name
    // goes through the system's search order. Answers whether a library is now loaded.
    bool init(const char16* name, bool addExtension);
    // The exported symbol, or null when nothing is loaded or the symbol is missing.
    void* getProcAddress(const char8* name) const;
    // False when nothing is loaded; otherwise frees the library.
    bool unload();

    bool isLoaded() const { return m_handle; }
    void* getModuleHandle() const { return m_handle; }

private:
    void* m_handle = nullptr;
};

} // namespace Quillmark
