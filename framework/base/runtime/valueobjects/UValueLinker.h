#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UValue;

// Keeps linked values at the normalized position of a master value, one way: a change of
// the master moves every linked value (each told to its own target); changes of the
// linked values are not heard. Neither the master nor the linked values are retained: the
// linker depends on the master while it is set and forgets it when it is destroyed.
class UValueLinker : public CmObject {
    QM_CMOBJECT_CLASS(UValueLinker, CmObject)
public:
    UValueLinker();
    // Holds the same linked values and master, and depends on the master too.
    UValueLinker(const UValueLinker& other);
    UValueLinker& operator=(const UValueLinker&) = delete;
    ~UValueLinker() override;

    // Depends on the new master instead of the old one, then syncs.
    void setMaster(UValue* master);
    UValue* getMaster() const { return m_master; }
    // Appended unless an equal value is linked already; syncs when a master is set.
    void addLinkedValue(UValue* value);
    void removeLinkedValue(UValue* value);
    int32 linkedCount() const { return m_linked.count(); }
    // Every linked value to the master's normalized position, reported.
    void sync();

    // The master's changes sync; its destruction forgets it.
    void notify(CmObject* changed, int32 message) override;
    [[nodiscard]] CmObject* clone() const override { return new UValueLinker(*this); }

private:
    CmLinkedList m_linked;
    UValue* m_master = nullptr;
};

} // namespace Quillmark
