#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/core/string/FString.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <string>
#include <vector>

namespace Quillmark {

class FFileSystem;
class FVFileSystem;
class FPath;
class FUnknown;
class IController;
class PlatformResource;
class UBaseView;
class UBitmap;
class UColor;
class UIDescription;
class UIElement;
class UITemplateElement;
class UIViewElement;
class UScheme;
class UView;
class UWindow;
class ViewBuildContext;

// The skin holder: owns the current skin description, loads it from a resource archive,
// a skin file or folder, an XML resource or text, merges further skin text into it and
// reloads it from where it came. While views are built from it, it holds the condition
// symbols and the stack of skin variables that templates use. One global instance exists;
// the current holder is the one view building uses. Main thread only.
class UIWizard : public CmObject {
    QM_CLASS(UIWizard, CmObject)
public:
    // How deep include files may nest below the main file.
    static constexpr int32 kMaxIncludeDepth = 3;

    // Becomes the current holder when there is none.
    UIWizard();
    UIWizard(const UIWizard& other);
    UIWizard& operator=(const UIWizard&) = delete;
    // Clears the current holder when it is this one.
    ~UIWizard() override;

    // The global holder, made on first use.
    static UIWizard& instance();
    // Releases the global holder (application shutdown).
    static void releaseInstance();
    // The current holder; null before the first holder exists.
    static UIWizard* current();
    // Makes holder current (the skin service does so while it builds); null allowed.
    static void setCurrent(UIWizard* holder);

    [[nodiscard]] CmObject* clone() const override { return new UIWizard(*this); }
    // "ReloadDescription" reloads and is handled (1); anything else is not (0).
    int32 handleMessage(FMessage& message) override;

    // The description and its loading (UIWizard.cpp).

    // The description; an empty one is made and kept when there is none.
    UIDescription* getDescription();
    // The description, or null when there is none (none is made).
    UIDescription* findDescription() const { return m_description.get(); }
    // Keeps description (may be null) in place of the old one and prepares it.
    void setDescription(UIDescription* description);
    // Appends element to the templates; destroyed when there is no description.
    void addTemplate(UIElement* element);

    // Loads the module resource's archive entry "skin.xml" in place of the description.
    bool loadFromArchive(PlatformResource& resource);
    // Loads an XML skin file, or the "skin.xml" of a resource archive file, in its place.
    bool loadFromPath(const FPath& path);
    // Where the description of a skin file is: for an XML file (extension "xml") a folder
    // source over its folder and the file's name in it, for a resource archive file the
    // archive as source and "skin.xml" in it. False, with nothing set, for other names.
    // The source may be invalid (an archive that does not open).
    static bool resolveLocation(const FPath& path, OPtr<FVFileSystem>& source, OPtr<FPath>& file);
    // True for the names of skin files: XML files and resource archive files.
    static bool isSkinFile(const FPath& path);
    // Loads the resource's skin text in place of the description, or merges it in.
    bool loadFromResource(PlatformResource& resource, bool merge);
    // Parses text and merges it in, or makes it the description when there is none.
    void loadDescriptionFromText(const char8* text, int32 length);
    // As loadDescriptionFromText when text has a template; answers the first template of
    // text (now in the description) or null.
    UIElement* addDescriptionText(const char8* text, int32 length);
    // Reads the description again from its source; false, keeping the old one, when it
    // has none (made from text or a resource) or the read fails.
    bool reloadDescription();
    // Tells every skin reload listener.
    void notifyReloadListeners();
    // Tells every skin reload listener of a skin event.
    void broadcastSkinEvent();

    const String& getErrorText() const { return m_errorText; }
    const String& getErrorContext() const { return m_errorContext; }

    // Conditions (UIWizardConditions.cpp).

    // Condition symbols, compared case-sensitively. "WINDOWS" is always defined.
    void define(const char8* symbol);
    void undefine(const char8* symbol);
    bool isDefined(const char8* symbol) const;
    void undefineAll();
    // Words read left to right without precedence: NOT negates the next term, AND, OR and
    // XOR combine the result so far with the next term. A term holds when the controller
    // answers it (with a controller), else when it is defined. Empty text is false.
    bool evaluateCondition(const char8* text, IController* controller);
    // The controller's answer for a condition name; a path "a/b/c" asks sub-controller "b"
    // of sub-controller "a" for "c" (false when a step finds nothing).
    bool checkConditionPath(const char8* path, IController* controller);

    // Skin variables (UIWizardVariables.cpp).

    // text with every variable's name replaced by its value, from the top of the stack
    // down; inserted text is not searched again for the same name. The result refers to
    // the holder's buffer and lasts until the next substitution.
    const char8* substituteVariables(const char8* text, bool translate);
    // Pushes a skin variable for its lifetime; with a null holder nothing is pushed.
    class VariableScope {
    public:
        VariableScope(UIWizard* holder, const char8* name, const char16* value);
        ~VariableScope();
        VariableScope(const VariableScope&) = delete;
        VariableScope& operator=(const VariableScope&) = delete;
        // Gives the pushed variable another value.
        void setValue(const char16* value);

    private:
        UIWizard* m_holder;
        size_t m_index = 0;
    };

    // Schemes and colours (UIWizardSchemes.cpp).

    // The override scheme when one is set, else the application's default scheme.
    UScheme* getDefaultScheme() const;
    // A registered scheme of the name, else "main" the default scheme and "dialog" the
    // dialog scheme; null otherwise.
    UScheme* getScheme(const char8* name) const;
    // A colour literal, a colour key of the default scheme, or one of its named colours.
    bool resolveColor(const char8* name, UColor& color);
    // The named colour of scheme (the default scheme when null) with its lightness scaled
    // by amount, stored back into the scheme and into the description's colour of that
    // name. Without such a colour it is answered unchanged (the empty colour without any
    // scheme) and nothing is stored.
    UColor adjustSchemeColor(const char8* name, float amount, UScheme* scheme);

private:
    struct Variable {
        String name;
        String value;
    };

    // The description of (source, file) with its includes merged, or null. Records the
    // parser's error texts.
    IPtr<UIDescription> readDescription(FFileSystem* source, const FPath& file, int32 depth);
    // Parses a text of memory without source; null on a parse error.
    IPtr<UIDescription> parseText(const char8* text, int32 length, bool recordErrors);
    // Keeps description in place of the old one and runs the preparation steps.
    void replaceDescription(UIDescription* description);
    void resetDefaultScheme() const;

    IPtr<UIDescription> m_description;
    String m_errorText;
    String m_errorContext;
    std::vector<FString> m_symbols;
    std::vector<Variable> m_variables;
    String m_substitution;

public:
    // Object paths and values (UIWizardObjectPaths.cpp).

    // The object that path ("a/b/c") names: the controller's sub-controller "a", its
    // sub-controller "b", asked for the object "c"; each part is trimmed. Null without "/",
    // without controller or when a step finds nothing. Borrowed.
    CmObject* resolveObjectPath(const char8* path, IController* controller);
    // The value object a skin names, for the caller: after variable substitution, a path
    // with "/" by resolveObjectPath, else the skin's defined value, else the controller's
    // object of that name, else the preference value of a "pref:" name
    // (GPreferenceValueAccessor). Null for an empty name or when nothing answers.
    OPtr<CmObject> resolveValue(const char8* name, IController* controller);

private:
    // The controller that asks for the last part of path, whose trimmed text goes to last:
    // the sub-controllers of the parts before it, from controller on. Null when a step
    // finds nothing.
    static IController* walkObjectPath(const char8* path, IController* controller, String& last);
    // Keeps a description that was read in place of the current one, with the default
    // scheme reset and given its scheme; after a failed read (null) the default scheme
    // takes the current description's scheme back. Answers whether one was kept.
    bool keepLoaded(UIDescription* description);

public:
    // Building views from templates (UIWizardTemplates.cpp).

    // The view built from the template of that name for controller, for the caller; null
    // without a description or such a template. A given view is filled instead of a new
    // one being made (and answered with a reference for the caller).
    OPtr<UView> createView(const char8* templateName, IController* controller, UBaseView* view = nullptr);
    // Builds the template into view, or into a new base view that keeps the template's
    // name, size, title and view style; answers it with a reference for the caller. The
    // current scheme is the template's own while it is built and is put back after it.
    OPtr<UView> createViewFromTemplate(UITemplateElement& element, IController* controller, UBaseView* view = nullptr);
    // A strippable base view with exactly one subview gives that subview (the base view is
    // released); any other view is answered as it is.
    static OPtr<UView> unwrapSingleChild(OPtr<UView> view);
    // Puts view into window where it stands, sizes the window to its content with margin
    // added to the width and the height (the window scheme's margin metric when margin is
    // negative) and makes the window's client size its minimum size.
    static void fitWindowToView(UView* view, UWindow* window, int32 margin);
    // Builds the template of that name for controller with the default scheme as the
    // current scheme and shows it in a new document window fitted around it (margin as in
    // fitWindowToView), with controller as its window controller and the template's name
    // as the name of its saved settings. The window holds itself until it closes and is
    // borrowed by the caller; null without such a template or when it builds nothing.
    UWindow* openWindow(const char8* templateName, IController* controller, uint32 style, const char16* title,
        int32 margin);
    // Builds the template of that name for controller with the dialog scheme as the
    // current scheme and runs it in a modal dialog fitted around it (margin as in
    // fitWindowToView), titled title or else the view's name, with controller as its window
    // controller and the template's name as the name of its saved settings. False without
    // such a template or when it builds nothing.
    bool runModalDialog(const char8* templateName, IController* controller, uint32 style, const char16* title,
        int32 margin);
    // The text as UTF-16, as view names are kept.
    static String wideViewText(const String& text);

    // Building the element tree (UIWizardBuilding.cpp).

    // Builds the views of element's children into view, by kind: variants by their
    // condition, "set" symbols for their content, controller elements with their
    // sub-controller, value definitions into the store, the structural kinds through their
    // builders in the kinds table (UIElementKinds), view elements through
    // createElementView.
    void buildChildren(UView* view, UIElement& element, IController* controller);
    // Makes the view of one view element with its kind's builder in the kinds table,
    // finishes it and adds it to parent as its last subview; the view (borrowed when added
    // to parent, else the caller's), or null when the kind makes none here. The caller
    // builds the view's children.
    UView* createElementView(UView* parent, UIElement& element, IController* controller);
    // Appends element's descendants to list in document order, each before its own; a
    // variant and its content only when its (non-empty) condition holds. True when the
    // list is not empty afterwards.
    bool collectChildren(UIElement& element, IController* controller, TArray<UIElement*>& list);
    // "a | b" into its trimmed items; an empty text gives one empty item.
    static std::vector<std::string> splitList(const char8* text);
    // One line for each element that building skipped.
    const String& getBuildLog() const { return m_buildLog; }
    // Adds the line of an element that building skipped, with the reason.
    void noteSkipped(const UIElement& element, const char8* reason);

    // Replaces the element's name by its variable-substituted form for its lifetime.
    class NameSubstitutionScope {
    public:
        NameSubstitutionScope(UIWizard& holder, UIElement& element);
        ~NameSubstitutionScope();
        NameSubstitutionScope(const NameSubstitutionScope&) = delete;
        NameSubstitutionScope& operator=(const NameSubstitutionScope&) = delete;

    private:
        UIElement& m_element;
        FString m_name;
    };

private:
    // The template of that name built with scheme as the current scheme; null without such
    // a template or when it builds nothing.
    OPtr<UView> buildTemplateWithScheme(const char8* templateName, IController* controller, UScheme* scheme);
    // A bitmap background becomes an image view, which the children are built into (and
    // the view is then the picture's size, sizeFixed set), a colour the view's brush. The
    // view that takes the children.
    UView* applyTemplateBackground(UBaseView& view, UITemplateElement& element, bool& sizeFixed);
    UView* addBackgroundImage(UBaseView& view, UBitmap& bitmap, uint32 style, bool& sizeFixed);
    void addWallpaper(UBaseView& view, UITemplateElement& element, IController* controller);

    void buildChild(UView* view, UIElement& child, IController* controller);
    void buildSetChildren(UView* view, UIElement& element, IController* controller);

    String m_buildLog;

    // Finishing of an element view (UIWizardFinishing.cpp).

    // The steps every element view gets after its builder made it: text display finishing,
    // default control, font, tooltip, tip key, command, embedded properties, attachment,
    // size and focus, then the controller's check; the view that is kept.
    OPtr<UView> finishElementView(OPtr<UView> view, UIViewElement& element, ViewBuildContext& context);
    // Finishing of text displays: the element's font, and for text elements the background
    // colour and the popup template; for control elements a "bgcolor" colour.
    void finishTextDisplay(UView& view, const UIViewElement& element, ViewBuildContext& context);
    // With the help service's automatic tip keys on: "off" marks the view as one that gets
    // no key, and a view without key takes its substituted name as its "ViewName".
    void applyTipKeyMode(UView& view, const UIViewElement& element);
    // Finishing steps: the nearest font element on labels and check boxes, the embedded
    // properties as the view's "PropertyCollection", and a cursor view under the view.
    static void applyElementFont(UView& view, const UIViewElement& element);
    static void collectEmbeddedProperties(UView& view, const UIElement& element);
    void addCursorView(UView* parent, UView& view, const UIViewElement& element);
};

} // namespace Quillmark
