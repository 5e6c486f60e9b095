#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FAttributes;
class FMemoryStream;
class URect;
class UWindow;

// One window of a window layout: the id of the factory that stored it and the attributes
// the factory stored for it (the tree, may be null). States read from the older binary
// forms hold their bytes in the legacy stream instead, which is kept and never read.
class UWindowState : public CmObject {
    QM_CMOBJECT_CLASS(UWindowState, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    explicit UWindowState(const String& factoryId = String());
    // The id and a copy of the tree; the legacy stream stays empty.
    UWindowState(const UWindowState& other);
    UWindowState& operator=(const UWindowState&) = delete;
    ~UWindowState() override;

    [[nodiscard]] CmObject* clone() const override;

    const String& getFactoryId() const { return m_factoryId; }
    void setFactoryId(const String& id) { m_factoryId = id; }
    FAttributes* getTree() const { return m_state.get(); }
    FMemoryStream* getLegacyStream() const { return m_legacy.get(); }

    // The frame the tree gives (left and top from "Position", right and bottom from "Size",
    // 10 x 10 without it) and the factory id as name; false without a tree, without
    // "Position", or for a minimized window.
    bool getFrame(URect& frame, String& name) const;
    // The factory's restoreWindowState on window; false without factory or tree.
    bool restoreTo(UWindow* window);
    // The factory's openWindow over the tree; null without factory.
    UWindow* open(int64 context);
    // A fresh tree filled by the factory's storeWindowState; its answer.
    bool storeFrom(class UWindowFactory& factory, UWindow* window, int64 context);

    // "Factory ID" and the sub-tree "State".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

private:
    String m_factoryId;
    OPtr<FMemoryStream> m_legacy;
    OPtr<FAttributes> m_state;
};

} // namespace Quillmark
