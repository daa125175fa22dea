#pragma once
// The game's event hub. Its relays are grouped by the subsystem that raises them: each group is a
// struct of Relay members deriving from EventGroup<Group>, declared in its own folder
// (game/core/CoreEvents.h, game/core/RecordEvents.h, game/characters/CharacterEvents.h,
// game/bots/BotEvents.h, game/match/MatchEvents.h, game/progression/ProgressionEvents.h). Reach a
// relay through its group: `if (auto* ev = CharacterEvents::Instance())
// ev->OnPlayerStartMove.Dispatch();` to raise it or listen (the hub is made on first use; null
// while the application quits), and `if (auto* ev = CharacterEvents::Existing())
// ev->OnPlayerStartMove.RemoveListener(this, &X::F);` when a listener goes away (never makes the
// hub or the group). To add a relay, add a member to your subsystem's group; to add a group, add
// a header in your folder with `struct MyEvents : EventGroup<MyEvents> { Relay<> OnSomething; };`
// and include it where it is used. Nothing here lists the groups, so the core never includes a
// later folder. A group lives in the hub: a new hub (a new engine, a test) starts with none, so
// do not keep a group pointer across frames.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/Relay.h"
#include "game/core/Singleton.h"

class EventGroupBase {
public:
    virtual ~EventGroupBase() = default;

protected:
    static size_t NextGroupId();
};

// Base of every group of relays: `struct MatchEvents : EventGroup<MatchEvents> { ... };`.
template <class Group>
class EventGroup : public EventGroupBase {
public:
    // The group on the live hub, making the hub or the group when absent; null while the
    // application quits (no warning: a late event has no one to reach).
    static Group* Instance();
    // The group when the hub and the group both exist; never makes either. For listeners that
    // remove themselves on disable or destroy.
    static Group* Existing();

    // A small id per group type, the group's slot in the hub.
    static size_t Id() {
        static const size_t id = NextGroupId();
        return id;
    }
};

class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    // The live hub, or null when it is gone or the engine is shutting down. Never makes one:
    // a new hub has none of the listeners a leaving object would remove.
    static EventGlobalManager* Existing();

    // This hub's group, made on first use.
    template <class Group>
    Group& Get() {
        static_assert(std::is_base_of_v<EventGroup<Group>, Group>, "a group derives from EventGroup<itself>");
        const size_t id = EventGroup<Group>::Id();
        if (id >= _groups.size()) _groups.resize(id + 1);
        if (!_groups[id]) _groups[id] = std::make_unique<Group>();
        return static_cast<Group&>(*_groups[id]);
    }
    // This hub's group, or null when nothing has reached it yet.
    template <class Group>
    Group* Find() const {
        const size_t id = EventGroup<Group>::Id();
        return id < _groups.size() ? static_cast<Group*>(_groups[id].get()) : nullptr;
    }

    void Start() override;  // starts the one-second tick (CoreEvents::OnEverySecondTick)

private:
    // Dispatches OnEverySecondTick, then waits a second of game time, for as long as the hub
    // lives; the first tick falls on the hub's first frame.
    Routine EverySecondTick();

    std::vector<std::unique_ptr<EventGroupBase>> _groups;  // by EventGroup<G>::Id()
};

template <class Group>
Group* EventGroup<Group>::Instance() {
    if (Singleton<EventGlobalManager>::applicationIsQuitting()) return nullptr;
    Ref<EventGlobalManager> hub = Singleton<EventGlobalManager>::Instance();
    return hub ? &hub->Get<Group>() : nullptr;
}

template <class Group>
Group* EventGroup<Group>::Existing() {
    EventGlobalManager* hub = EventGlobalManager::Existing();
    return hub ? hub->Find<Group>() : nullptr;
}
