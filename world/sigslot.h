// A small signal library: a zero-argument signal whose receivers derive from
// has_slots, guarded by a per-signal lock. The particle system's border signal uses it.
#pragma once
#include <list>
#include <memory>
#include <mutex>
#include <set>

namespace sigslot {

// The lock policy: one lock per signal object.
class multi_threaded_local {
public:
    virtual ~multi_threaded_local() = default;
    virtual void lock() { m_mutex.lock(); }
    virtual void unlock() { m_mutex.unlock(); }

private:
    // Recursive because emit holds the lock while slots run: a slot may connect, disconnect or
    // emit on the same signal from the same thread, which would deadlock on a plain mutex.
    std::recursive_mutex m_mutex;
};

// Holds the lock for the length of a scope, so it is released on each way out, also when a slot
// throws. The policy object must outlive the block.
template <class Policy>
class lock_block {
public:
    explicit lock_block(Policy* policy) : m_policy(policy) { m_policy->lock(); }
    ~lock_block() { m_policy->unlock(); }
    lock_block(const lock_block&) = delete;
    lock_block& operator=(const lock_block&) = delete;

private:
    Policy* m_policy;
};

class has_slots;

class _signal_base : public multi_threaded_local {
public:
    virtual void slot_disconnect(has_slots* receiver) = 0;
    virtual void slot_duplicate(const has_slots* oldReceiver, has_slots* newReceiver) = 0;
};

// A receiver: remembers its senders so that either side can end the connection.
class has_slots {
public:
    has_slots() = default;
    // A copied receiver gets the same connections as the original. slot_duplicate changes the
    // signal's side only, so the sender is recorded here; without that the copy's destructor would
    // not end its connections and the signal would call a dead object.
    has_slots(const has_slots& other)
    {
        for (_signal_base* sender : other.m_senders) {
            sender->slot_duplicate(&other, this);
            m_senders.insert(sender);
        }
    }
    has_slots& operator=(const has_slots&) = delete;
    virtual ~has_slots() { disconnect_all(); }

    // A set, so several connections to one signal leave a single entry.
    void signal_connect(_signal_base* sender) { m_senders.insert(sender); }
    void signal_disconnect(_signal_base* sender) { m_senders.erase(sender); }
    void disconnect_all()
    {
        // The senders are moved to a local set first, so the loop does not depend on the member. A
        // moved-from set has no guaranteed content, hence the clear.
        const std::set<_signal_base*> senders = std::move(m_senders);
        m_senders.clear();
        for (_signal_base* sender : senders) {
            sender->slot_disconnect(this);
        }
    }

private:
    // Not owned: a signal takes itself out of here when it is destroyed.
    std::set<_signal_base*> m_senders;
};

// Hides the receiver's type, so one list can hold connections to different classes.
class _connection_base0 {
public:
    virtual ~_connection_base0() = default;
    virtual has_slots* getdest() const = 0;
    virtual void emit() = 0;
    virtual std::unique_ptr<_connection_base0> duplicate(has_slots* newReceiver) const = 0;
};

template <class Receiver>
class _connection0 : public _connection_base0 {
public:
    _connection0(Receiver* receiver, void (Receiver::*method)()) : m_receiver(receiver), m_method(method) {}
    has_slots* getdest() const override { return m_receiver; }
    void emit() override { (m_receiver->*m_method)(); }
    std::unique_ptr<_connection_base0> duplicate(has_slots* newReceiver) const override
    {
        // The cast holds only when newReceiver is part of a Receiver, as it is when a Receiver is
        // being copied.
        return std::make_unique<_connection0>(static_cast<Receiver*>(newReceiver), m_method);
    }

private:
    Receiver* m_receiver;
    void (Receiver::*m_method)();
};

class _signal_base0 : public _signal_base {
public:
    _signal_base0() = default;
    _signal_base0(const _signal_base0&) = delete;
    _signal_base0& operator=(const _signal_base0&) = delete;
    ~_signal_base0() override { disconnect_all(); }

    void disconnect_all()
    {
        lock_block<multi_threaded_local> lock(this);
        // A receiver connected twice is told twice; the second erase finds nothing and does no
        // harm.
        for (const auto& c : m_connected_slots) {
            c->getdest()->signal_disconnect(this);
        }
        m_connected_slots.clear();
    }

    void slot_disconnect(has_slots* receiver) override
    {
        lock_block<multi_threaded_local> lock(this);
        // Drops all connections of the receiver, whichever method they call.
        m_connected_slots.remove_if([receiver](const auto& c) { return c->getdest() == receiver; });
    }

    void slot_duplicate(const has_slots* oldReceiver, has_slots* newReceiver) override
    {
        lock_block<multi_threaded_local> lock(this);
        // Collected apart, so the loop never walks over connections it has just made; splice then
        // appends them in order without copying.
        std::list<std::unique_ptr<_connection_base0>> copies;
        for (const auto& c : m_connected_slots) {
            if (c->getdest() == oldReceiver) {
                copies.push_back(c->duplicate(newReceiver));
            }
        }
        m_connected_slots.splice(m_connected_slots.end(), copies);
    }

protected:
    std::list<std::unique_ptr<_connection_base0>> m_connected_slots;
};

class signal0 : public _signal_base0 {
public:
    template <class Receiver>
    void connect(Receiver* receiver, void (Receiver::*method)())
    {
        lock_block<multi_threaded_local> lock(this);
        // Duplicates are not filtered: connecting the same method twice calls it twice per emit.
        m_connected_slots.push_back(std::make_unique<_connection0<Receiver>>(receiver, method));
        receiver->signal_connect(this);
    }

    void emit()
    {
        lock_block<multi_threaded_local> lock(this);
        for (auto it = m_connected_slots.begin(); it != m_connected_slots.end();) {
            // Taken before the call, because the slot may end its own connection and so destroy
            // the list node that it points to.
            auto next = std::next(it);
            (*it)->emit();
            it = next;
        }
    }
    void operator()() { emit(); }
};

} // namespace sigslot
