#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/cursor/IPlatformCursor.h"

namespace Quillmark {

class FFileType;
class FStream;
class UBitmap;

// A mouse cursor over a platform cursor. Cursors are kept by name in one process-wide
// list; a standard name that is not registered yet gets its system cursor made and
// registered on first use.
class UCursor : public CmObject {
    QM_CLASS(UCursor, CmObject)
public:
    // Holds the platform cursor, which may be null.
    explicit UCursor(OPtr<IPlatformCursor> platformCursor);
    // Shares the platform cursor.
    UCursor(const UCursor& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UCursor(*this); }

    // Makes the cursor current: the platform cursor's answer; kResultFalse without one.
    tresult show();
    IPlatformCursor* getPlatformCursor() const { return m_platformCursor; }

    // The cursor registered under name (compared exactly), or the standard cursor of that
    // name, made and registered now; null for other names. The list keeps the reference.
    static UCursor* getNamedCursor(const char8* name);
    // The list holds a reference of its own; a cursor of that name is replaced.
    static void registerCursor(UCursor* cursor, const char8* name);
    // Shows the named cursor; false when there is none with a platform cursor.
    static bool showNamedCursor(const char8* name);
    // The standard cursor kind of a standard name.
    static bool findCursorId(const char8* name, int32& id);
    // A new cursor of the bitmap with its hot spot; null when the platform makes none.
    static OPtr<UCursor> createFromBitmap(UBitmap* bitmap, const UPoint& hotSpot);
    // Reads a cursor file (a stream of the cursor file type); the first 32 x 32 entry that
    // gives a platform cursor answers. Null for other streams and malformed files.
    static OPtr<UCursor> loadFromStream(FStream& stream);
    // The type of cursor files: code "curs", extension "cur".
    static const FFileType& fileType();
    // Drops every registered cursor (module exit; tests).
    static void releaseAll();

private:
    IPtr<IPlatformCursor> m_platformCursor;
};

} // namespace Quillmark
