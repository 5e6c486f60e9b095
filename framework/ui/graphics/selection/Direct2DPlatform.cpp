#include "ui/graphics/selection/Direct2DPlatform.h"

#include "platform/process/DynamicLibrary.h"

#include <utility>

namespace Quillmark::Graphics {

namespace {

class SystemLoader final : public Direct2DPlatform::Loader {
public:
    void* open(const char8* name) override { return platform::openLibrary(name); }
    void* symbol(void* library, const char8* name) override { return platform::librarySymbol(library, name); }
    void close(void* library) override { platform::closeLibrary(library); }
};

constexpr int32 kSingleThreadedFactory = 0;
constexpr int32 kSharedFactory = 0;

} // namespace

Direct2DPlatform& Direct2DPlatform::instance()
{
    static SystemLoader loader;
    static Direct2DPlatform platform(loader);
    return platform;
}

bool Direct2DPlatform::isAvailable()
{
    if (m_d2dFactory)
        return m_dwriteFactory != nullptr;
    if (m_dwriteFactory)
        return false;
    load();
    return m_d2dFactory && m_dwriteFactory;
}

void Direct2DPlatform::load()
{
    m_d2dLibrary = m_loader.open(kD2DLibrary);
    m_dwriteLibrary = m_loader.open(kDWriteLibrary);
    if (!m_d2dLibrary || !m_dwriteLibrary) {
        tearDown();
        return;
    }
    createFactories();
    m_live = true;
}

void Direct2DPlatform::createFactories()
{
    auto createD2D = reinterpret_cast<CreateD2DFactory>(m_loader.symbol(m_d2dLibrary, "D2D1CreateFactory"));
    void* factory = nullptr;
    if (createD2D && createD2D(kSingleThreadedFactory, kD2DFactoryId, nullptr, &factory) == kResultOk)
        m_d2dFactory = static_cast<FUnknown*>(factory);
    auto createDWrite = reinterpret_cast<CreateDWriteFactory>(m_loader.symbol(m_dwriteLibrary, "DWriteCreateFactory"));
    factory = nullptr;
    if (createDWrite && createDWrite(kSharedFactory, kDWriteFactoryId, &factory) == kResultOk)
        m_dwriteFactory = static_cast<FUnknown*>(factory);
}

void Direct2DPlatform::releasePlatformObject(FUnknown*& object)
{
    FUnknown* old = std::exchange(object, nullptr);
    if (old && m_live)
        old->release();
}

void Direct2DPlatform::tearDown()
{
    releasePlatformObject(m_d2dFactory);
    releasePlatformObject(m_dwriteFactory);
    releasePlatformObject(m_wicFactory);
    m_live = false;
    if (void* library = std::exchange(m_d2dLibrary, nullptr))
        m_loader.close(library);
    if (void* library = std::exchange(m_dwriteLibrary, nullptr))
        m_loader.close(library);
}

bool isDirect2DAvailable()
{
    return Direct2DPlatform::instance().isAvailable();
}

} // namespace Quillmark::Graphics
