#pragma once
// Response tables: each window class lists the commands, command enablers
// and messages it answers in one small table that names its base class's
// table; a lookup that finds nothing in a class's table goes on to the
// base's. Registered messages are named in the table and registered when
// the table is built (the first time the class's Table() is asked for).
#include <windows.h>

#include <initializer_list>
#include <vector>

namespace owl {

// Asks one command's handler whether it is enabled now (menu items and
// tool-bar buttons). A command that nobody answers stays enabled.
class TCommandEnabler {
public:
    explicit TCommandEnabler(UINT id) : id_(id) {}
    UINT GetId() const { return id_; }
    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }
    bool Handled() const { return handled_; }
    bool Enabled() const { return enabled_; }

private:
    UINT id_;
    bool enabled_ = true;
    bool handled_ = false;
};

class TEventHandler;

class TResponseTableBase {
public:
    virtual ~TResponseTableBase() = default;
    // Each returns true when an entry of this table or of a base table took
    // the event.
    virtual bool DispatchCommand(TEventHandler& target, UINT id) const = 0;
    virtual bool DispatchEnabler(TEventHandler& target, TCommandEnabler& enabler) const = 0;
    // A control's notification (WM_COMMAND from control `id` with `code`).
    virtual bool DispatchNotify(TEventHandler& target, UINT id, UINT code) const = 0;
    virtual bool DispatchMessage(TEventHandler& target, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result) const = 0;
};

// Anything that owns a response table: windows and the application.
class TEventHandler {
public:
    virtual ~TEventHandler() = default;
    bool HandleCommand(UINT id) {
        const TResponseTableBase* table = ResponseTable();
        return table && table->DispatchCommand(*this, id);
    }
    bool HandleEnabler(TCommandEnabler& enabler) {
        const TResponseTableBase* table = ResponseTable();
        return table && table->DispatchEnabler(*this, enabler);
    }
    bool HandleNotify(UINT id, UINT code) {
        const TResponseTableBase* table = ResponseTable();
        return table && table->DispatchNotify(*this, id, code);
    }
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        const TResponseTableBase* table = ResponseTable();
        return table && table->DispatchMessage(*this, message, wParam, lParam, result);
    }

protected:
    virtual const TResponseTableBase* ResponseTable() const { return nullptr; }
};

// The table of class T (derived from TEventHandler).
template <class T>
class TResponseTable : public TResponseTableBase {
public:
    using CommandHandler = void (T::*)();
    using EnablerHandler = void (T::*)(TCommandEnabler&);
    using MessageHandler = LRESULT (T::*)(WPARAM, LPARAM);

    struct Entry {
        enum Kind { kCommand, kEnabler, kNotify, kMessage, kRegistered } kind;
        UINT id;                    // command id, control id or message number
        UINT code;                  // notification code
        const char* name;           // registered message name
        CommandHandler command;
        EnablerHandler enabler;
        MessageHandler message;
    };

    static Entry Command(UINT id, CommandHandler handler) {
        return Entry{Entry::kCommand, id, 0, nullptr, handler, nullptr, nullptr};
    }
    static Entry Enabler(UINT id, EnablerHandler handler) {
        return Entry{Entry::kEnabler, id, 0, nullptr, nullptr, handler, nullptr};
    }
    // Notification `code` (BN_CLICKED, EN_CHANGE, ...) of control `id`.
    static Entry Notify(UINT id, UINT code, CommandHandler handler) {
        return Entry{Entry::kNotify, id, code, nullptr, handler, nullptr, nullptr};
    }
    static Entry Message(UINT message, MessageHandler handler) {
        return Entry{Entry::kMessage, message, 0, nullptr, nullptr, nullptr, handler};
    }
    // A message registered under `name` (RegisterWindowMessageA).
    static Entry Registered(const char* name, MessageHandler handler) {
        return Entry{Entry::kRegistered, 0, 0, name, nullptr, nullptr, handler};
    }

    TResponseTable(const TResponseTableBase* base, std::initializer_list<Entry> entries)
        : base_(base), entries_(entries) {
        for (Entry& entry : entries_) {
            if (entry.kind == Entry::kRegistered) {
                entry.id = RegisterWindowMessageA(entry.name);
                entry.kind = Entry::kMessage;
            }
        }
    }

    bool DispatchCommand(TEventHandler& target, UINT id) const override {
        for (const Entry& entry : entries_) {
            if (entry.kind == Entry::kCommand && entry.id == id) {
                (static_cast<T&>(target).*entry.command)();
                return true;
            }
        }
        return base_ && base_->DispatchCommand(target, id);
    }
    bool DispatchEnabler(TEventHandler& target, TCommandEnabler& enabler) const override {
        for (const Entry& entry : entries_) {
            if (entry.kind == Entry::kEnabler && entry.id == enabler.GetId()) {
                (static_cast<T&>(target).*entry.enabler)(enabler);
                return true;
            }
        }
        return base_ && base_->DispatchEnabler(target, enabler);
    }
    bool DispatchNotify(TEventHandler& target, UINT id, UINT code) const override {
        for (const Entry& entry : entries_) {
            if (entry.kind == Entry::kNotify && entry.id == id && entry.code == code) {
                (static_cast<T&>(target).*entry.command)();
                return true;
            }
        }
        return base_ && base_->DispatchNotify(target, id, code);
    }
    bool DispatchMessage(TEventHandler& target, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT& result) const override {
        for (const Entry& entry : entries_) {
            if (entry.kind == Entry::kMessage && entry.id == message) {
                result = (static_cast<T&>(target).*entry.message)(wParam, lParam);
                return true;
            }
        }
        return base_ && base_->DispatchMessage(target, message, wParam, lParam, result);
    }

private:
    const TResponseTableBase* base_;
    std::vector<Entry> entries_;
};

}  // namespace owl
