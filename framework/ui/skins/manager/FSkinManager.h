#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPath;
class FSkinPack;
class UIDescription;
class UMenu;
class UStringListValue;

// The catalogue of the skin packs an application may load: found in the folder "Skins"
// beside the module (or a folder "skins" in one of the three folders above it), each
// checked against the application by its header. It remembers the pack of the loaded skin
// and the location of the default skin, offers the packs as a string list and as a
// "Skins" menu, and loads the pack a menu entry names: "MenuSelect" posts "loadSkin" to
// the manager, whose handling loads the pack's location through the application
// (UApplication::loadSkin, reporting failures) later, when the main thread delivers posted
// messages. The application checks and records its skins with the global manager, which
// may be missing. Packs leave the catalogue only with the manager. Main thread only.
class FSkinManager : public CmObject {
    QM_CLASS(FSkinManager, CmObject)
public:
    static constexpr char8 kLoadSkinMessage[] = "loadSkin";
    static constexpr char8 kPathAttribute[] = "path";
    static constexpr char16 kSkinFileName[] = u"skin.xml";
    // How many places above the module's "Skins" folder are searched.
    static constexpr int32 kFurtherPlaces = 3;

    FSkinManager();
    FSkinManager(const FSkinManager& other);
    FSkinManager& operator=(const FSkinManager&) = delete;
    ~FSkinManager() override;

    [[nodiscard]] CmObject* clone() const override { return new FSkinManager(*this); }

    // The global manager; null when there is none.
    static FSkinManager* instance();
    // Makes manager (null allowed) the global one, holding a reference to it, and lets the
    // application reach its skins (ApplicationSkins).
    static void setInstance(FSkinManager* manager);

    // Adds every valid pack of the skins folder of the module's folder that the catalogue
    // does not hold yet; the pack named defaultName (the entry's name without extension,
    // letter case counting) becomes the default skin. Answers the count of packs afterwards.
    int32 scanSkins(const char16* defaultName);
    // The same, with the skins folder searched from moduleFolder: "Skins" in it, else
    // "skins" in its parent, grandparent and great-grandparent.
    int32 scanSkinsBeside(const FNPath& moduleFolder, const char16* defaultName);

    int32 countPacks() const { return m_packs.count(); }
    // Null for an index outside the catalogue.
    FSkinPack* getPack(int32 index) const;
    bool contains(const FPath& location) const;
    // Adds the pack at location when it is valid; true when the catalogue holds it then.
    bool addPack(const FPath& location);
    // Whether the pack at location is valid for this application; with report the user is
    // told why not. Changes nothing.
    bool checkSkin(const FPath& location, bool report) const;
    // Makes the pack at location, filled from description, the current one; a listed pack
    // at an equal location keeps its information.
    void setCurrentSkin(const FPath& location, const UIDescription& description);
    FSkinPack* getCurrentPack() const { return m_current; }
    // The location of the default pack, or a path holding only the default name.
    const FNPath& getDefaultSkin() const { return m_defaultSkin; }

    // A value with one entry per pack ("<skin name> - <location's name>"), the current
    // pack's chosen, for the caller.
    OPtr<UStringListValue> createSkinList() const;
    // The menu "Skins" of that list, whose entries send target "MenuSelect" with the pack's
    // index as "Tag"; for the caller.
    OPtr<UMenu> createSkinMenu(CmObject* target) const;

    // "MenuSelect" (handled; a pack's index posts "loadSkin") and "loadSkin" (the
    // application loads its "path" with report; not handled).
    int32 handleMessage(FMessage& message) override;

private:
    // The pack at an equal location, or null.
    FSkinPack* find(const FPath& location) const;

    CmArray m_packs;
    FSkinPack* m_current = nullptr;
    FNPath m_defaultSkin;
};

} // namespace Quillmark
