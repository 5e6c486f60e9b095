#pragma once

#include "base/objects/text/CmString.h"

namespace Quillmark {

// A string object that carries a number, so that a sorted list of texts can lead back to
// the position of a companion entry. Copies take the text and the number.
class CmStringWithId : public CmString {
    QM_CMOBJECT_CLASS(CmStringWithId, CmString)
public:
    CmStringWithId() = default;
    CmStringWithId(const char16* text, int32 id)
        : CmString(text)
        , m_id(id)
    {
    }
    CmStringWithId(const CmStringWithId& other) = default;
    CmStringWithId& operator=(const CmStringWithId&) = delete;

    [[nodiscard]] CmObject* clone() const override;

    int32 getId() const { return m_id; }
    void setId(int32 id) { m_id = id; }

private:
    int32 m_id = 0;
};

} // namespace Quillmark
