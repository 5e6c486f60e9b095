#pragma once

#include "base/core/templates/TArray.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/preferences/FDefaults.h"
#include "base/core/runtime/IDefaultPool.h"

namespace Quillmark {

// The preference pool: every persistent setting in named sections, read from the settings
// file "Defaults" when the application starts and written back when it ends. Auto-loaders
// and auto-savers (plain functions registered at module load) run after loading and
// before saving; registered objects store their own attributes under their class name.
// Used on the main thread only.
class FDefaultPool : public CmObject, public IDefaultPool {
    QM_CMOBJECT_CLASS(FDefaultPool, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    using Hook = void (*)();

    FDefaultPool();
    FDefaultPool(const FDefaultPool& other);
    ~FDefaultPool() override;

    // The module's pool, which lives as long as the module; releasing it does nothing.
    static FDefaultPool& global();

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The section of the name: one stored under another version is dropped first; a
    // missing one is made when create is set. Null when closed or for an empty name.
    FDefaults* getDefaults(const char8* name, int32 version, bool create);
    void removeDefaults(const char8* name, int32 version);

    // Takes over the caller's reference; false (the caller keeps it) without a section.
    bool setObject(const char8* section, const char8* key, CmObject* object, int32 version);
    CmObject* getObject(const char8* section, const char8* key, const char8* className,
        int32 version);
    bool queryInt64(const char8* section, const char8* key, int64* value);

    // Objects whose attributes are stored under their class name; no reference is added.
    void registerObject(CmObject* object) { m_objects.add(object); }
    static void addAutoLoader(Hook hook);
    static void addAutoSaver(Hook hook);

    // Reads the settings file "Defaults"; false (the pool unchanged) when it is missing or
    // does not parse.
    bool load();
    // Hands the loaded state to the registered objects, runs the auto-loaders and marks the
    // pool loaded. True.
    bool applyLoaded();
    // Writes the settings file, after running the auto-savers when asked. False before
    // applyLoaded or when the file could not be written (the previous file then stays).
    bool save(bool runSavers);
    // Drops every section and registered object; no section can be had afterwards.
    void close();

    bool isLoaded() const { return m_loaded; }

    // The file form: the non-empty sections under "Entries", the registered objects'
    // attributes under "AutoSavers".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    // IDefaultPool, on version 0 sections made when missing.
    bool setInt(const char8* section, const char8* key, int32 value) override;
    bool queryInt(const char8* section, const char8* key, int32* value) override;
    bool setFloat(const char8* section, const char8* key, double value) override;
    bool queryFloat(const char8* section, const char8* key, double* value) override;
    bool setText8(const char8* section, const char8* key, const char8* text) override;
    const char8* getText8(const char8* section, const char8* key) override;
    bool setObject(const char8* section, const char8* key, FUnknown* object) override;
    FUnknown* getObject(const char8* section, const char8* key) override;
    bool setString(const char8* section, const char8* key, const char16* text) override;
    const char16* getString(const char8* section, const char8* key) override;

private:
    FDefaults* section(const char8* name) { return getDefaults(name, 0, true); }
    void insertSorted(FDefaults* section);
    static void runHooks(TArray<Hook>& hooks);

    OPtr<CmLinkedList> m_sections;
    TArray<CmObject*> m_objects { 0, 10 };
    IPtr<FAttributes> m_loadedTree;
    bool m_loaded = false;
    bool m_closed = false;
};

} // namespace Quillmark
