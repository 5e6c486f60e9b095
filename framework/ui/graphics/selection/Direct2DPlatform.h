#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// The process-wide platform state of the Direct2D back end: its two platform libraries,
// loaded by name at run time, the factories made from them, and whether the platform is
// live. Objects of the back end release platform objects only while it is live, so that
// nothing calls into a library after the tear-down.
//
// The libraries are reached through a Loader, which the tests replace. Used on the UI
// thread only.
class Direct2DPlatform {
public:
    // Opens, asks and closes libraries; the default one is the platform's.
    class Loader {
    public:
        virtual void* open(const char8* name) = 0;
        virtual void* symbol(void* library, const char8* name) = 0;
        virtual void close(void* library) = 0;

    protected:
        ~Loader() = default;
    };

    // The factory makers the libraries export: (factory type, interface id, options,
    // result) -> result code.
    using CreateD2DFactory = tresult (*)(int32 type, const FUID& iid, const void* options, void** factory);
    using CreateDWriteFactory = tresult (*)(int32 type, const FUID& iid, void** factory);

    static constexpr const char8* kD2DLibrary = "d2d1";
    static constexpr const char8* kDWriteLibrary = "Dwrite";
    static constexpr FUID kD2DFactoryId { 0x06152247, 0x6F50465A, 0x9245118B, 0xFD3B6007 };
    static constexpr FUID kDWriteFactoryId { 0xB859EE5A, 0xD8384B5B, 0xA2E81ADC, 0x7D93DB48 };

    static Direct2DPlatform& instance();

    explicit Direct2DPlatform(Loader& loader)
        : m_loader(loader)
    {
    }
    ~Direct2DPlatform() { tearDown(); }
    Direct2DPlatform(const Direct2DPlatform&) = delete;
    Direct2DPlatform& operator=(const Direct2DPlatform&) = delete;

    // True when both factories exist, loading the platform when neither does. A partial
    // success stays: later calls answer false without loading again.
    bool isAvailable();
    // Releases the factories (while live), ends liveness and frees the libraries.
    void tearDown();

    bool isLive() const { return m_live; }
    FUnknown* getD2DFactory() const { return m_d2dFactory; }
    FUnknown* getDWriteFactory() const { return m_dwriteFactory; }

private:
    void load();
    void createFactories();
    // Releases a platform object while the platform is live, and forgets it either way.
    void releasePlatformObject(FUnknown*& object);

    Loader& m_loader;
    void* m_d2dLibrary = nullptr;
    void* m_dwriteLibrary = nullptr;
    FUnknown* m_d2dFactory = nullptr;
    FUnknown* m_dwriteFactory = nullptr;
    FUnknown* m_wicFactory = nullptr;
    bool m_live = false;
};

// The test of the back-end selection for the name "D2D".
bool isDirect2DAvailable();

} // namespace Quillmark::Graphics
