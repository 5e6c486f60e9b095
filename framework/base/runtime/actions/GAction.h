#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/time/CmTime.h"
#include "base/runtime/actions/IActionTarget.h"

#include <vector>

namespace Quillmark {

class GActionNode;
class IActionFilter;

// A request for work (command category, name, title and attributes) and the undo record of
// that work: its targets, done in order, undone in reverse. Main thread only.
class GAction : public CmObject {
    QM_CLASS(GAction, CmObject)
public:
    enum State : int32 { kNew = 0,
        kDone = 1,
        kUndone = 2,
        kEmpty = 3,
        kInvalid = 4 };
    enum VisitMode : int32 { kAsk = 0,
        kExtract = 1 };

    static constexpr const char8* kKeyCommand = "KeyCommand";
    static constexpr const char8* kDescriptionID = "GActionDescriptionID";

    using TargetList = std::vector<IPtr<IActionTarget>>;

    explicit GAction(const char8* category = nullptr, const char8* name = nullptr);
    GAction(const GAction& other);
    GAction& operator=(const GAction&) = delete;

    // A copy in no history, with the same targets (shared) and the copyable attributes.
    [[nodiscard]] CmObject* clone() const override;

    const String& getCategory() const { return m_category; }
    void setCategory(const char8* category) { m_category.assign(category ? category : ""); }
    const String& getName() const { return m_name; }
    void setName(const char8* name) { m_name.assign(name ? name : ""); }
    const String& getTitle() const { return m_title; }
    void setTitle(const ConstString& title) { m_title.assign(title.wideText()); }
    int32 getState() const { return m_state; }

    // share: the caller keeps its reference; otherwise the action takes it over.
    void addTarget(IActionTarget* target, bool share);
    bool hasTarget(IActionTarget* target) const;
    int32 countTargets() const { return static_cast<int32>(m_targets.size()); }
    IActionTarget* getTarget(int32 index) const { return m_targets.at(index); }

    bool execute();
    bool undo();
    bool redo();
    // Merges other's targets pairwise into this action's; all or none.
    bool merge(GAction* other);
    // Takes over other's targets and state.
    bool absorb(GAction* other);
    // kAsk: whether the filter claims the action or any target. kExtract: moves the claimed
    // targets into collector (when given); true when the action is left without targets.
    bool visit(IActionFilter* filter, int32 mode, TargetList* collector);

    bool getDescription(String& out) const;
    // An empty or null text removes the description id.
    void setDescriptionID(const char16* text);

    int64 getKeyCommand() const { return getInt(kKeyCommand); }
    void setKeyCommand(int64 code) { setInt(kKeyCommand, code); }

    // Typed attributes. owned: the action takes over the caller's reference; otherwise the
    // object is borrowed. A null object removes the attribute.
    bool setObject(const char8* name, CmObject* object, bool owned);
    CmObject* getObject(const char8* name) const;
    bool setInt(const char8* name, int64 value) { return m_attributes.setInt(name, value); }
    int64 getInt(const char8* name) const;
    bool setFloat(const char8* name, double value) { return m_attributes.setFloat(name, value); }
    double getFloat(const char8* name) const;
    bool setString(const char8* name, const char8* text);
    const char8* getString(const char8* name) const;
    bool setPointer(const char8* name, void* pointer) { return m_attributes.setPointer(name, pointer); }
    void* getPointer(const char8* name) const;
    bool removeAttribute(const char8* name) { return m_attributes.remove(name); }
    void removeAllAttributes() { m_attributes.releaseContainer(); }

    const CmTime& getTimeStamp() const { return m_timeStamp; }
    void stampNow() { m_timeStamp.setToNow(); }
    void setTimeStamp(uint32 seconds) { m_timeStamp.setSeconds(seconds); }

    // The branches that continue after this action in its history; 0 outside one.
    int32 getSuccessorCount() const;
    // The action before this one in its history, or null.
    GAction* getPreviousAction() const;

    // Set and cleared only by the history that holds the action.
    GActionNode* getNode() const { return m_node; }
    void setNode(GActionNode* node) { m_node = node; }

private:
    void performRange(int32 kind, int32 from, int32 to);
    void removeTargets(const std::vector<IActionTarget*>& doomed);

    TargetList m_targets;
    int32 m_state { kInvalid };
    String m_category;
    String m_name;
    String m_title;
    FStringIDAttributeList m_attributes;
    CmTime m_timeStamp;
    GActionNode* m_node { nullptr };
};

} // namespace Quillmark
