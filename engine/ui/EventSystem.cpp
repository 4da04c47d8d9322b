/*
 * Keeps the event systems in a list ordered by when they were last enabled. The current one is
 * found by searching from the end.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(EventSystem);

namespace {
// Event systems that exist, in creation order; the last enabled one is current.
std::vector<Ref<EventSystem>>& All() {
    static std::vector<Ref<EventSystem>> all;
    return all;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& all = All();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& all = All();
    // Removing itself first moves a re-enabled system to the end without a duplicate; dead
    // references go too.
    std::erase_if(all, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    all.push_back(Ref<EventSystem>(this));
}

// The entry stays listed, since current() skips disabled systems.
void EventSystem::OnDisable() {}

void EventSystem::OnDestroy() {
    std::erase_if(All(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

}  // namespace Engine
