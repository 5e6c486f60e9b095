#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

class FNPath;

// What the application's skin loading needs of the skins layer above it: the global skin
// holder and the global skin manager. The skins layer installs it with
// setApplicationSkins (its init procedure "ApplicationSkins" does so at start); without it
// the application loads no skin. Main thread, and the application's skin loader thread
// while the main thread waits for it.
class IApplicationSkins {
public:
    // Makes the global skin holder when there is none.
    virtual void makeHolder() = 0;
    // Whether a global skin manager exists; the checks below need one.
    virtual bool hasManager() = 0;
    // The manager's test of the pack at path for this application; with report the user is
    // told why it fails.
    virtual bool checkSkin(const FNPath& path, bool report) = 0;
    // Whether the manager's catalogue holds a pack at path.
    virtual bool contains(const FNPath& path) = 0;
    // The manager's default skin path into path; false without a manager.
    virtual bool getDefaultSkin(FNPath& path) = 0;
    // The location of the manager's first pack into path; false without one, or when it is
    // no native path.
    virtual bool getFirstPack(FNPath& path) = 0;
    // Loads the skin file at path into the holder, completes the description and rebuilds
    // the views; false, with the holder's error text and context, when it does not load.
    virtual bool load(const FNPath& path, String& errorText, String& errorContext) = 0;
    // Makes the pack at path, with the description just loaded, the manager's current one;
    // nothing without a manager.
    virtual void setCurrentSkin(const FNPath& path) = 0;
    // Releases the global skin manager (the application's shutdown).
    virtual void releaseManager() = 0;

protected:
    ~IApplicationSkins() = default;
};

// Null while the skins are not there.
IApplicationSkins* applicationSkins();
void setApplicationSkins(IApplicationSkins* skins);

} // namespace Quillmark
