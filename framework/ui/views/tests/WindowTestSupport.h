#pragma once

#include "base/runtime/messages/FMessage.h"
#include "ui/views/controller/FController.h"
#include "ui/views/view/UView.h"

#include <string>
#include <vector>

namespace Quillmark::ViewTests {

// Writes what the mouse does to a view into a shared log ("A enter", "A move", ...).
class LoggingView : public UView {
public:
    LoggingView(const char* label, const URect& frame, std::vector<std::string>& log)
        : UView(frame, nullptr)
        , m_label(label)
        , m_log(log)
    {
    }

    bool onMouseEnter(UPoint&) override { return note("enter", takesMouse); }
    bool onMouseMove(UPoint&) override { return note("move", true); }
    bool onMouseLeave(UPoint&) override { return note("leave", true); }
    bool onMouseDown(UPoint&) override { return note("down", takesPress); }
    bool onMouseUp(UPoint&) override { return note("up", true); }

    bool takesMouse = true;
    bool takesPress = true;

private:
    bool note(const char* what, bool answer)
    {
        m_log.push_back(m_label + " " + what);
        return answer;
    }

    std::string m_label;
    std::vector<std::string>& m_log;
};

// A window controller that records the names of the messages it gets and answers from a
// table (0 for names not in it).
class AnsweringController : public FController {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.emplace_back(message.getName());
        lastMessage = message.getName();
        for (const auto& [name, answer] : answers) {
            if (name == message.getName())
                return answer;
        }
        return 0;
    }

    std::vector<std::pair<std::string, int32>> answers;
    std::vector<std::string> names;
    std::string lastMessage;
};

} // namespace Quillmark::ViewTests
