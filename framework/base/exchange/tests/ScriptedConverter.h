#pragma once

#include "base/core/object/OPtr.h"
#include "base/exchange/Converter.h"
#include "base/exchange/ObjectConverter.h"

#include <cstring>

namespace Quillmark {

// Answers only for one object (any object when none is given) asked for one class name:
// with a fixed result code, and converting into a fixed result. The converter registry
// lives as long as the test program, so each test scripts its own object or class name.
class ScriptedConverter : public ObjectConverter {
public:
    ScriptedConverter(CmObject* only, const char8* className, tresult answer, CmObject* result)
        : m_only(only)
        , m_className(className)
        , m_answer(answer)
        , m_result(result)
    {
    }

    tresult canConvert(CmObject* object, const char8* className) override
    {
        if ((m_only && object != m_only.get()) || !className || std::strcmp(className, m_className))
            return kResultFalse;
        ++asked;
        return m_answer;
    }

    CmObject* convert(CmObject* /*object*/, const char8* /*className*/) override
    {
        if (m_result)
            m_result->addRef();
        return m_result;
    }

    int asked = 0;

private:
    IPtr<CmObject> m_only;
    const char8* m_className;
    tresult m_answer;
    IPtr<CmObject> m_result;
};

// A scripted converter appended to the converter registry.
inline OPtr<ScriptedConverter> registerScripted(CmObject* only, const char8* className, tresult answer,
    CmObject* result)
{
    OPtr<ScriptedConverter> converter = adoptRef(new ScriptedConverter(only, className, answer, result));
    Converter::addConverter(converter);
    return converter;
}

} // namespace Quillmark
