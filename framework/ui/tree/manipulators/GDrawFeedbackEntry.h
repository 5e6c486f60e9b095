#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class IFeedbackDrawer;

// One drawer of a draw-feedback hook, which the entry deletes when it owns it. A copy names
// the same drawer without owning it, so that no drawer is deleted twice.
class GDrawFeedbackEntry : public CmObject {
    QM_CLASS(GDrawFeedbackEntry, CmObject)
public:
    GDrawFeedbackEntry(IFeedbackDrawer* drawer, int32 owned);
    GDrawFeedbackEntry(const GDrawFeedbackEntry& other);
    GDrawFeedbackEntry& operator=(const GDrawFeedbackEntry&) = delete;
    ~GDrawFeedbackEntry() override;

    [[nodiscard]] CmObject* clone() const override { return new GDrawFeedbackEntry(*this); }

    IFeedbackDrawer* getDrawer() const { return m_drawer; }
    bool ownsDrawer() const { return m_owned != 0; }

private:
    IFeedbackDrawer* m_drawer;
    int32 m_owned;
};

} // namespace Quillmark
