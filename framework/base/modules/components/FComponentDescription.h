#pragma once

#include "base/core/object/FUID.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FNPath;

// The registry's record of one creatable component class: its category, name, class id,
// how many instances it may have, whether the user has it switched on, and how an
// instance is made; this base makes instances with a plain create function. Descriptions
// order by category, then name, both compared exactly.
class FComponentDescription : public CmObject {
    QM_CLASS(FComponentDescription, CmObject)
public:
    // Answers a new instance with one reference for the caller, or null.
    using CreateFunction = FUnknown* (*)(FUnknown* context, FComponentDescription& description);

    static constexpr int32 kManyInstances = 0x7FFFFFFF;

    // classId may be null (then all zero).
    FComponentDescription(const char8* category, const char8* name, CreateFunction create,
        int32 cardinality, const FUID* classId);
    FComponentDescription(const FComponentDescription&) = default;

    [[nodiscard]] CmObject* clone() const override { return new FComponentDescription(*this); }
    // -1, 0 or 1 by category, then name; other must be a description.
    int32 compare(const CmObject* other) const override;

    // The name as UTF-16 text.
    virtual const char16* getName() const { return m_name.wideText(); }
    virtual void setName(const char8* name) { m_name.assign(name); }
    virtual const char8* getCategory() const { return m_category.narrowText(); }
    virtual const FUID& getCID() const { return m_cid; }
    virtual int32 getCardinality() const { return m_cardinality; }
    // The framework's own vendor, website and contact texts here.
    virtual const char8* getVendor() const;
    virtual const char8* getURL() const;
    virtual const char8* getEmail() const;
    // The file name of getPath.
    virtual void getFileName(String& out) const;
    // The file that holds the class; here the running module, made anew on every call.
    // No reference is added.
    virtual FNPath* getPath() const;
    // A new instance with one reference for the caller, or null; an instance made marks
    // the component available.
    [[nodiscard]] virtual FUnknown* createInstance(FUnknown* context);
    // An instance for callers that hold no context: here createInstance without one.
    [[nodiscard]] virtual FUnknown* getInterface(bool wrapped);

    // A number that tells this description from every other in the process, handed out
    // (from 1 on) when first asked for.
    int32 getUniqueID();

    // The name in whichever width it is held.
    const String& name() const { return m_name; }
    bool isAvailable() const { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    int32 getClassFlags() const { return m_classFlags; }
    const String& getSubCategories() const { return m_subCategories; }
    const String& getVersion() const { return m_version; }
    const String& getSdkVersion() const { return m_sdkVersion; }
    const String& getSubFolder() const { return m_subFolder; }
    void setSubFolder(const ConstString& folder) { m_subFolder.assign(folder); }

protected:
    int32 m_classFlags = 0;
    String m_subCategories;
    String m_version;
    String m_sdkVersion;
    String m_subFolder;
    CreateFunction m_createFunction;
    int32 m_cardinality;
    // 8-bit for compiled-in classes, UTF-16 for plug-in classes.
    String m_name;
    String m_category;
    FUID m_cid;
    int32 m_uniqueId = -1;
    bool m_available = true;
};

} // namespace Quillmark
