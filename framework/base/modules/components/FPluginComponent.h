#pragma once

#include "base/modules/components/FComponentDescription.h"
#include "base/core/object/IPtr.h"
#include "base/modules/components/PluginFactoryRecords.h"
#include "base/objects/files/FNPath.h"

#include <vector>

namespace Quillmark {

class FModule;

// A class of a plug-in module, made through the module's factory. The module manager owns
// the module; the description only points to it. Raw instances handed out by
// getInterface(false) are tracked, and keep the module in use, until the registry's
// releaseComponent takes them back.
class FPluginComponent : public FComponentDescription {
    QM_CLASS(FPluginComponent, FComponentDescription)
public:
    // From a factory's class record; a non-empty path text names the class's own file.
    FPluginComponent(FModule* module, const ClassInfoWideRecord& info, const char16* path);
    // Shares the module and the path, and copies the instance pointers without references.
    FPluginComponent(const FPluginComponent&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FPluginComponent(*this); }

    const char8* getVendor() const override { return m_vendor.narrowText(); }
    const char8* getURL() const override { return m_url.narrowText(); }
    const char8* getEmail() const override { return m_email.narrowText(); }
    // The class's own file when one was named, else the module's.
    FNPath* getPath() const override;
    // The factory's instance in a holder that keeps the module in use, passed through the
    // registry's plug-in wrappers that apply to it.
    [[nodiscard]] FUnknown* createInstance(FUnknown* context) override;
    // Wrapped: the factory's instance in a holder. Otherwise the raw instance, tracked.
    [[nodiscard]] FUnknown* getInterface(bool wrapped) override;

    FModule* getModule() const { return m_module; }
    // Takes back a raw instance that getInterface(false) handed out, known by its FUnknown
    // identity: releases the caller's reference, then the module's use. False (nothing
    // released) when it is not one of them.
    bool releaseInstance(FUnknown* identity, FUnknown* instance);

private:
    // A new instance of the class from the module's factory, answering FUnknown; null
    // on any failure.
    [[nodiscard]] FUnknown* createRaw();

    FModule* m_module;
    IPtr<FNPath> m_path;
    String m_vendor;
    String m_url;
    String m_email;
    std::vector<FUnknown*> m_instances;
};

} // namespace Quillmark
