#pragma once

namespace Quillmark {
class FUnknown;
class IDependent;
class IUpdateHandler;
class IValue;
} // namespace Quillmark

// The host value a panel view shows, held without a reference: the view depends on it
// exactly while the link is active, and lets it go when it announces its end.
//
// Rules of use: the view owns the link and passes itself as the dependent; updates may be
// null (the view then depends on nothing). A value let go is never called again. Main
// thread only.
class WatchedValue {
public:
    WatchedValue(Quillmark::IDependent* dependent, Quillmark::IValue* value, Quillmark::IUpdateHandler* updates);
    ~WatchedValue();
    WatchedValue(const WatchedValue&) = delete;
    WatchedValue& operator=(const WatchedValue&) = delete;

    Quillmark::IValue* get() const { return m_value; }
    bool isActive() const { return m_active; }
    // Replaces the value; while active the dependency moves to the new one.
    void set(Quillmark::IValue* value);
    // Starts depending on the value; false when the link was active already.
    bool activate();
    // Stops depending on the value; false when the link was not active.
    bool deactivate();
    // Whether changed is the value, asked through its value interface.
    bool isOwn(Quillmark::FUnknown* changed) const;
    // Lets the value go, leaving the dependency first while active when unregister is set
    // (not for a value already destroyed).
    void forget(bool unregister);

private:
    void depend(bool on);

    Quillmark::IDependent* m_dependent;
    Quillmark::IValue* m_value;
    Quillmark::IUpdateHandler* m_updates;
    bool m_active = false;
};
