#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmHashDictionary.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/environment/IViewHelp.h"

namespace Quillmark {

class FMessage;
class IDocumentationCondition;
class UMenu;

// The process-wide online help. It reads the help map ("help map.txt" in the folder "Help"
// of the module folder), which names the help files and maps help locators (the short
// names that windows and help buttons carry) to topics in them, and shows a topic; it
// keeps the documentation entries of a description, from which it builds the
// "Documentation" menu, and opens the PDF manuals by name.
//
// Compiled HTML help files (".chm") have no viewer here: a topic of one is reported as not
// available. A help file that the map names with another extension (an HTML or PDF
// document) is opened with its topic as the anchor.
//
// The instance is made by load and released when the module ends; while it exists windows
// reach it for F1. Main thread only.
class UOnlineHelp : public CmObject, public IViewHelp {
    QM_CLASS(UOnlineHelp, CmObject)
public:
    static constexpr int32 kHelpMapBuckets = 50;
    // A help file (the help map, a documentation description, a link collection) larger
    // than this is not read (a line on the debugging output names it).
    static constexpr int64 kMaxHelpFileBytes = 16 << 20;
    // The modifier keys (Shift, Alt and Ctrl) that make showHelp name the locator instead.
    static constexpr int32 kLocatorModifiers = 7;

    UOnlineHelp();
    // The folder, copies of both lists and the same help map.
    UOnlineHelp(const UOnlineHelp& other);
    UOnlineHelp& operator=(const UOnlineHelp&) = delete;
    ~UOnlineHelp() override;

    [[nodiscard]] CmObject* clone() const override { return new UOnlineHelp(*this); }

    // The online help, or null while none was made (help then does nothing).
    static UOnlineHelp* instance();
    // Releases the instance (at module end).
    static void releaseInstance();
    // The translated title of help controls, "Help".
    static const char16* helpTitle();

    // Makes the instance when missing and reads the module's help map; false when the map
    // cannot be opened (the instance stays) or a ":" inside a topic ended the reading.
    static bool load();
    // The same with the help map at helpMapFile.
    static bool load(const FNPath& helpMapFile);

    // With Shift, Alt and Ctrl held an alert names the locator. Otherwise the locator's
    // topic (or, unmapped, "toc" and "index") of its help file is shown; false for
    // unknown locators, without help files and for help files that cannot be shown here.
    bool showHelp(const char8* locator) override;

    // Reads the documentation description once (only while the list is empty); condition
    // may be null. A failed read empties the list.
    bool loadDocumentation(const FNPath* description, IDocumentationCondition* condition);
    // A "Documentation" menu with an item per entry (tag = its index, target = the help),
    // or null when there are none.
    OPtr<UMenu> createDocumentationMenu(const FNPath* description, IDocumentationCondition* condition);
    // Opens the PDF manual name (name_<language> first for languages other than "us")
    // from folder, else from the module's "documentation" folder. With checkOnly only
    // tells whether it exists. A missing manual is shown in an alert unless checkOnly.
    static bool openDocument(const char16* name, const FNPath* folder, bool checkOnly);

    // "MenuSelect" opens the documentation entry of its "Tag" and answers 1; other
    // messages answer 0.
    int32 handleMessage(FMessage& message) override;

    const FNPath& getHelpFolder() const { return m_helpFolder; }
    // Null before the first load.
    CmHashDictionary* getHelpMap() const { return m_helpMap; }
    const CmArray& getHelpFiles() const { return m_helpFiles; }
    const CmArray& getDocumentation() const { return m_documentation; }

private:
    static UOnlineHelp& makeInstance();
    bool readHelpMap(const FNPath& helpMapFile);
    // Help files of the UI language ("name_<code>.chm") take the place of the plain ones.
    void useLanguageHelpFiles();
    // The help file at index with its extension ("chm" unless it names another).
    OPtr<FNPath> helpFilePath(int32 index) const;

    FNPath m_helpFolder { FPath::kFolder };
    OPtr<CmHashDictionary> m_helpMap;
    CmArray m_helpFiles { 10 };
    CmArray m_documentation { 10 };
};

} // namespace Quillmark
