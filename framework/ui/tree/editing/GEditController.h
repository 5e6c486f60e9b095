#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/attributes/IAttributeStore.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/actions/IActionProcessorSource.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class FDefaults;
class GAction;
class GActionProcessor;
class GEditUnitController;
class GTool;
class String;
class UIntValue;
class UBaseView;
class UDocWindow;
class UMenu;
class URadioGroup;
class UWindow;
class UWindowController;

// The controller of one editor window. It owns its edit units and keeps one of them
// active (the one a press in its frame last activated); routes messages to the active unit
// first, then to the others; and keeps one tool number, the value "tool", that picks the
// current tool of all units from the tool list (one tool per class, units in order). "Tool"
// commands, "Select Tool" and whoever sets the value change the number; the chosen tool
// goes to every unit, and a tool's option change reaches the like tools of every viewer.
// An "Interpret" some unit answers 2 is performed by the controller's action processor.
// "Popup Tools", and a right click the view's context menu leaves alone (as the popup
// preference says), open the tool popup. A context menu gets the menu-bar commands the
// controller can carry out.
//
// Add units with addUnit, each holding its tools already (the first unit becomes active and
// tool 0 current). Units link back to the controller; a copy links its cloned units to
// itself. Subclasses set the flags. It answers IAttributeStore (its own store and restore)
// and IActionProcessorSource (getActionProcessor). Main thread only.
class GEditController : public FController, public IAttributeStore, public IActionProcessorSource {
    QM_CLASS(GEditController, FController)
    QM_REFCOUNT_METHODS(FController)
public:
    // Flags: nothing added to context menus; no action processor; a window title is set
    // whatever the window's controller.
    static constexpr int32 kNoContextEntries = 0x1;
    static constexpr int32 kNoActionProcessor = 0x2;
    static constexpr int32 kAnyWindowTitle = 0x4;
    // The tag of the tool-index value.
    static constexpr int32 kToolIndexTag = 500000;

    GEditController();
    // Clones the units and links them and the active one to the copy; shares the action
    // processor and the tool-index value.
    GEditController(const GEditController& other);
    GEditController& operator=(const GEditController&) = delete;
    ~GEditController() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new GEditController(*this); }
    // The tool-index value picks the current tool; a tool spreads its option.
    void notify(CmObject* changed, int32 message) override;
    // Each unit as an object of the list "Controller", and back (also IAttributeStore).
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    int32 handleMessage(FMessage& message) override;

    // IController
    // "MsgWindowSized" tells windowSized (with "Window" and "OldSize"); else handleMessage.
    int32 interpret(FMessage& message) override;
    // The window values, the units' values, then "tool".
    UValue* findValue(const char8* name) override;
    CmObject* getObject(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;
    UView* verifyView(UView* view, UIElement* element) override;
    void viewCreated(UView* view, UIElement* element) override;

    // The editor window (unshown), a base view with the toolbar across the top and the
    // unit's frame below it; window controller, title, help key, size limits and stored
    // state key come from this controller. While it builds, the override scheme is current.
    [[nodiscard]] virtual UDocWindow* createWindow(const URect& rect, int32 style);
    // The base view under this controller: the toolbar (installToolbar) and the frame.
    [[nodiscard]] virtual UBaseView* createBaseView(const URect& rect);
    // With exactly one unit, and an active one, that unit's toolbar and frame (the frame
    // attached on all sides and registered with the unit); else null. Callers own them.
    [[nodiscard]] virtual UView* createToolbar();
    [[nodiscard]] virtual UView* createFrame(const URect& rect);
    // limits arrives as the window frame and leaves as minimum width and height (left,
    // top) and maximum width and height (right, bottom): the active unit's minimum size,
    // else 300 and the frame's bottom minus 150; at most 1.5 screens.
    virtual bool getSizeLimits(URect& limits);
    // The active unit's answers; false without one.
    virtual bool getTitle(String& title);
    virtual bool getDefaultsName(String& name, int32& version);
    virtual bool getHelpKey(String& key);
    // The window takes the title when it differs (with kAnyWindowTitle, whatever the
    // window's controller).
    virtual void updateWindowTitle();
    // Replaces the base view's toolbar (named "__Toolbar__"; 30 high when it has no height),
    // across the top; null only removes the old one. Takes over the caller's reference.
    virtual bool installToolbar(UView* toolbar, UBaseView* baseView);
    virtual void windowSized(const URect& /*oldSize*/, const URect& /*newSize*/) { }
    // Takes over the caller's reference; false when the unit is listed already.
    virtual bool addUnit(GEditUnitController* unit);
    // False for no unit or one not listed; a removed active unit passes the part to the
    // first remaining one.
    virtual bool removeUnit(GEditUnitController* unit);
    // Tells the old unit activated (false), then the new one activated (true); null
    // leaves no unit active. False when unit is the active one already.
    virtual bool setActiveUnit(GEditUnitController* unit);
    // Takes over the caller's reference.
    virtual void setActionProcessor(GActionProcessor* processor);
    virtual void setManipulating(bool) { }
    // Every unit's windowActivated.
    virtual bool windowActivated(bool active);
    virtual GTool* getCurrentTool();
    // Gives tool to every unit, then refreshes the cursor.
    virtual void setCurrentTool(GTool* tool);
    // The "Tool" commands; checkOnly answers whether the command applies.
    virtual bool interpretToolAction(GAction* action, bool checkOnly);

    GEditUnitController* getUnit(int32 index) const;
    GEditUnitController* getActiveUnit() const { return m_activeUnit; }
    int32 getUnitCount() const { return m_units.count(); }
    // The first window a unit reports, else the desktop's window this controller controls.
    UWindow* getWindow();
    // IActionProcessorSource: null with kNoActionProcessor; else the controller's processor,
    // or without one the application's default processor (null when there is none).
    GActionProcessor* getActionProcessor() const override;
    UIntValue* getToolIndexValue() const { return m_toolIndex; }
    int32 getFlags() const { return m_flags; }

    // Fills list (not owning) with the first tool of each class, units in order; hidden
    // tools only with includeHidden. True when a tool was listed.
    bool collectTools(CmLinkedList& list, bool includeHidden);
    bool hasUnitWithSeveralTools();
    // Sets the tool number through the value (clamped, target told) when it differs.
    void selectToolIndex(int32 index);
    // 0 when no listed tool is of the class.
    int32 indexOfToolClass(const char8* className);
    void selectToolClass(const char8* className);
    void setCurrentToolOption(int32 optionIndex);
    int32 getCurrentToolOption();
    // The range follows the tool count and tool 0 becomes current.
    void updateToolRange();
    // A "Tool" command per shown tool, when there is more than one tool.
    void addToolCommands(UMenu& menu);
    // Each tool's option under its name, and "SelectedToolIndex".
    bool storeToolState(FAttributes& attributes);
    bool restoreToolState(FAttributes& attributes);
    // The section of getDefaultsName; null without a name.
    FDefaults* getDefaults();
    // Shows the current tool's cursor and feedback over the viewer under the mouse.
    void refreshCursor();
    // The outermost ancestor of the first unit's first view that this controller controls
    // (a base view or window under it), or null.
    UView* getControlledView();
    // The layout of the controlled view; false without one.
    bool storeViewState(FAttributes& attributes);
    bool restoreViewState(FAttributes& attributes);
    // A row of tool buttons over the tool value, with the skin's "ToolBarSwitches" bitmaps
    // (a hidden tool keeps its number with an empty button); null without tools or that
    // element. The caller owns it.
    [[nodiscard]] URadioGroup* createToolGroup(const URect& rect);
    // The base view's subview named "__Toolbar__", or null.
    static UView* findToolbarView(UBaseView* baseView);

protected:
    void setFlags(int32 flags) { m_flags = flags; }

private:
    int32 performShared(FMessage& message, int32 result);
    void addContextMenuEntries(FMessage& message);
    bool handleRightClick(FMessage& message);
    bool controlsWindow(UWindow& window);
    void openToolPopup(bool openedByRightClick);
    void takeWindow(FMessage& message);
    void spreadOption(GTool* sender);
    GTool* toolAt(int32 index);
    // The tool number of an action name, -1 for none.
    int32 targetOfToolAction(const ConstString& name, int32 current, int32 count, CmLinkedList& tools);

    IPtr<GActionProcessor> m_actionProcessor;
    IPtr<UIntValue> m_toolIndex;
    OPtr<UWindowController> m_windowController;
    int32 m_flags = 0;
    CmLinkedList m_units;
    GEditUnitController* m_activeUnit = nullptr;
};

// A navigation command's virtual key ("Left", "Up", ... "Top" Home, "Bottom" End) and
// whether it extends the selection ("Add Left" and so on); false for another name.
bool navigationKey(const char8* name, int32& key, bool& extend);
// The preference "Popup Toolbox on right Click", stored in "GEditor"; with the
// preference manager only.
void registerPopupToolboxPreference();
void setPopupToolboxOnRightClick(int32 value);
int32 isPopupToolboxOnRightClick();

} // namespace Quillmark
