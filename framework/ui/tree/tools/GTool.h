#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class GManipulator;
class GToolOption;
class GToolPanel;
class GViewer;
class UBitmap;
class UCursor;
class UPoint;

// What a press in a viewer does: a tool makes the manipulator of each press
// (createManipulator) and supplies the viewer's cursor, its icon, title and tooltip, a list
// of options (variants the user picks; the first added is current), the selection kinds it
// works on (0 any) and the cross-hair switches. A viewer holds a reference to its tool and
// names itself with setViewer; the tool holds no reference to the viewer. The viewer writes
// the modifier keys it saw into the modifiers field. Copies (newInstance, for each viewer of
// an edit unit) take flags, switches, option, cursor kind, kinds and clones of the options;
// modifiers, viewer and palette start empty. The tool follows its open palette (one at a
// time) and forgets it when it closes; a tool that goes closes its palette, so that no
// palette calls a destroyed tool. Main thread only.
class GTool : public CmObject {
    QM_CLASS(GTool, CmObject)
public:
    // Flag bits the framework reads: no menu command or visible button; "Open as Palette".
    static constexpr int32 kHidden = 0x2;
    static constexpr int32 kOffersPalette = 0x20;
    // The change a tool tells its dependents, and its listeners, when its option changes.
    static constexpr int32 kOptionChanged = 1;
    // The option value that means none and suppresses setViewer's "ToolConfigure".
    static constexpr int32 kNoOption = -1;
    // Fixed cursors of setCursorKind.
    enum CursorKind : int32 {
        kOptionCursor = 0,
        kSizeHorizontal = 1,
        kSizeVertical = 2,
        kSizeSwNe = 3,
        kSizeNwSe = 4,
        kPencil = 5,
    };

    explicit GTool(GViewer* viewer);
    GTool(const GTool& other);
    GTool& operator=(const GTool&) = delete;
    ~GTool() override;

    // The palette's destruction (2) makes the tool forget it.
    void notify(CmObject* sender, int32 message) override;

    // The manipulator of a press at point (viewer coordinates); the base makes none.
    virtual GManipulator* createManipulator(GViewer* viewer, const UPoint& point);
    // The manipulator's finish.
    virtual bool finishManipulation(GManipulator* manipulator);
    // Sends the viewer "ToolConfigure" ("OptionTag", "Tool") unless the option is kNoOption.
    virtual void setViewer(GViewer* viewer);
    virtual GViewer* getViewer() { return m_viewer; }
    // Told true on every pointer move over the viewer, false when the pointer leaves.
    virtual void setMouseInside(const UPoint& point, bool inside);
    // The fixed cursor of the cursor kind, else the current option's; null without option.
    virtual UCursor* getCursor(const UPoint& point);
    // The current option's icon; null without option.
    virtual UBitmap* getIcon();
    virtual const char16* getTitle() = 0;
    virtual const char16* getTooltip() { return getTitle(); }
    virtual void setTooltip(const char16* text);
    virtual bool setKinds(int32 kinds);
    virtual bool wantsCrossHair() { return m_crossHair || m_crossHairRequest; }
    virtual void setCrossHair(bool on) { m_crossHair = on; }
    virtual bool showsVerticalLine() { return m_verticalLine; }
    virtual void setVerticalLine(bool on) { m_verticalLine = on; }
    virtual bool showsHorizontalLine() { return m_horizontalLine; }
    virtual void setHorizontalLine(bool on) { m_horizontalLine = on; }
    virtual bool getCrossHairRequest() { return m_crossHairRequest; }
    virtual void setCrossHairRequest(bool on) { m_crossHairRequest = on; }
    virtual bool isEnabled() { return true; }
    virtual bool isDrawing() { return false; }
    // The tool's command name and the key under which its option is stored.
    virtual const char8* getName() = 0;
    // Makes value current, tells the dependents (1), the viewer ("ToolConfigure") and an
    // open palette (the option's position lights its switch).
    virtual void setOption(int32 value);
    // Opens and shows the palette of the options, telling listener of the user's picks,
    // unless one is open or the tool has no options.
    virtual void openPalette(CmObject* listener);
    // Tells an open palette whether the tool's button is on.
    virtual void updatePalette(bool selected);
    GToolPanel* getPalette() const { return m_palette; }

    // The first option added becomes current (without notification).
    void addOption(const char16* name, int32 value, UBitmap* icon, UCursor* cursor);
    // The position of the current option, -1 when none has its value.
    int32 getOptionIndex() const;
    // Nothing for a position outside the list.
    void setOptionIndex(int32 index);
    bool hasOption(const char16* name, int32 value) const;
    int32 getOption() const { return m_option; }
    int32 countOptions() const { return m_options.count(); }
    // Null for a position outside the list.
    GToolOption* getOptionAt(int32 index) const;
    // True when the kind changed.
    bool setCursorKind(int32 kind);
    int32 getCursorKind() const { return m_cursorKind; }
    int32 getKinds() const { return m_kinds; }
    int32 getModifiers() const { return m_modifiers; }
    void setModifiers(int32 modifiers) { m_modifiers = modifiers; }
    int32 getFlags() const { return m_flags; }

    // The named cursor of the cursor-kind table.
    static UCursor* cursorOfKind(int32 kind);
    // The bitmap of that name in the current skin description, or null.
    static UBitmap* skinBitmap(const char8* name);
    // The size of one of the four frames stacked in a tool button's or switch's bitmap (as
    // wide as the bitmap, a quarter as high); side by side without a bitmap.
    static UPoint buttonFrameSize(UBitmap* bitmap, int32 side);

protected:
    GToolOption* findOption(int32 value) const;

    int32 m_modifiers = 0;
    int32 m_flags = 0;
    bool m_crossHair = false;
    bool m_crossHairRequest = false;
    bool m_verticalLine = true;
    bool m_horizontalLine = true;
    GViewer* m_viewer;
    CmLinkedList m_options;
    int32 m_option = 0;
    int32 m_cursorKind = kOptionCursor;
    int32 m_kinds = 0;
    GToolPanel* m_palette = nullptr;
};

} // namespace Quillmark
