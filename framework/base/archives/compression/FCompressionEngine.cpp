/*
 * Finds compression engines through the component registry and supplies the base class's neutral
 * defaults. Both lookups pass each created instance through asEngine, which either hands its
 * reference on as an engine or releases it, so a non-null result is the caller's to release.
 */
#include "base/archives/compression/FCompressionEngine.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/archives/compression/ICompressor.h"
#include "base/archives/compression/IDecompressor.h"

namespace Quillmark {
namespace {

// The engine behind an instance, taking over the instance's reference; null for any other
// object.
FCompressionEngine* asEngine(FUnknown* instance)
{
    if (!instance)
        return nullptr;
    FObject* object = nullptr;
    // On success this gives a second reference, so the instance's own can be released next and the
    // object stays alive.
    instance->queryInterface(FObject::iid, reinterpret_cast<void**>(&object));
    instance->release();
    // The query proves only an FObject; the type name is checked before the cast down to the
    // engine.
    if (object && object->isTypeOf("FCompressionEngine", true))
        return static_cast<FCompressionEngine*>(object);
    if (object)
        object->release();
    return nullptr;
}

} // namespace

std::unique_ptr<ICompressor> FCompressionEngine::createCompressor(float)
{
    return nullptr;
}

std::unique_ptr<IDecompressor> FCompressionEngine::createDecompressor(int64)
{
    return nullptr;
}

void FCompressionEngine::getClassID(FUID&) const
{
}

void FCompressionEngine::setKey(const FEncryptionKey&)
{
}

void FCompressionEngine::getKey(FEncryptionKey&) const
{
}

bool FCompressionEngine::hasClassID(const FUID& classId) const
{
    // The base getClassID writes nothing, so for an engine that does not supply an ID the
    // comparison is with a default FUID.
    FUID own;
    getClassID(own);
    return own == classId;
}

FCompressionEngine* FCompressionEngine::createEngine(const FUID& classId, FUnknown* context)
{
    return asEngine(FComponentRegistry::instance().createInstanceByCID(context, classId));
}

FCompressionEngine* FCompressionEngine::getDefaultEngine()
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    int32 count = registry.countComponents(kComponentCategory);
    for (int32 i = 0; i < count; ++i) {
        FCompressionEngine* engine
            = asEngine(registry.createInstance(nullptr, kComponentCategory, i));
        // An exact comparison, not a bit test: an engine with further flags besides kCompresses is
        // passed over. The first match in registry order wins.
        if (engine && engine->getFlags() == kCompresses)
            return engine;
        if (engine)
            engine->release();
    }
    return nullptr;
}

} // namespace Quillmark
