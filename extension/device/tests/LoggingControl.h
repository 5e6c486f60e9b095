#pragma once

#include "base/core/object/Types.h"

#include <tuple>
#include <vector>

// What a test control was given: its tag, the value and the modifier.
using ControlInput = std::tuple<char, Quillmark::int32, Quillmark::uint8>;

// A control of the base class that logs each input under its tag.
template<class Base>
class LoggingControl : public Base {
public:
    template<class... Args>
    LoggingControl(char tag, std::vector<ControlInput>& log, Args... args)
        : Base(args...)
        , m_tag(tag)
        , m_log(log)
    {
    }
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override { m_log.emplace_back(m_tag, value, modifier); }

private:
    char m_tag;
    std::vector<ControlInput>& m_log;
};
