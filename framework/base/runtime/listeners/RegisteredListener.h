#pragma once

namespace Quillmark {

// Embedded by objects that want to be told to refresh: the object is in the refresh list
// of ListenerRegistry from its construction to its destruction.
class RegisteredListener {
public:
    RegisteredListener();
    RegisteredListener(const RegisteredListener&) = delete;
    RegisteredListener& operator=(const RegisteredListener&) = delete;
    virtual ~RegisteredListener();

    virtual void refresh() = 0;
};

} // namespace Quillmark
