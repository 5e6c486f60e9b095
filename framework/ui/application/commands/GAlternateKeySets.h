#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmArray;
class ConstString;
class FAttributes;
class FNPath;
class FPath;
class OneTimeProcedure;
class String;

// The alternate key command sets: XML attribute files under the root "KeyCommands" in the
// folder "Alt_Keycommands" of the user settings folder, one set per file, named by the
// file name without extension and numbered in the folder's listing order. A folder of
// factory sets beside the module file is copied there at start when the user has none.
// Main thread only.
class GAlternateKeySets {
public:
    static constexpr const char16* kFolderName = u"Alt_Keycommands";
    // How long the popup naming a loaded set stays.
    static constexpr int32 kLoadedMessageMs = 1400;

    // Loads the set at the cursor into the command manager, tells its name in a popup
    // message and moves the cursor on, back to 0 after the last set. A cursor past the
    // sets starts again at 0. True when a set file was there (also when it did not read,
    // which moves nothing); false when the folder holds no set.
    static bool toggleAlternateKeyCommands();
    // The index of the set that the next toggle loads; 0 at start.
    static int32 getCursor();

    // The folder, made when missing with create; false when it cannot be had.
    static bool getFolder(FNPath& folder, bool create);
    // Copies of the paths of the set files, in folder order, added to paths (an owning
    // list); their number.
    static int32 collect(CmArray& paths);
    // The set's name: the file name without extension.
    static void getName(const FPath& path, String& name);
    // Reads the set at index into tree; false when there is none or it does not read.
    static bool read(int32 index, FAttributes& tree);
    // Writes tree as the set of the typed name, replacing a set of that name. The name is
    // made a valid file name, so separators and colons cannot lead out of the folder; a
    // name that is empty, "." or ".." then is refused.
    static bool store(const ConstString& name, FAttributes& tree);
    // Deletes the file of the set at index; false when there is none.
    static bool remove(int32 index);
    // The start-up copy: the factory folder to the settings folder when the user has no
    // set folder. Always true.
    static bool copyFactorySets(OneTimeProcedure& record);

private:
    // Copy of the path of the set at index, or null.
    static FNPath* pathAt(int32 index, CmArray& paths);
};

} // namespace Quillmark
