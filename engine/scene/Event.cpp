#include "engine/scene/Event.h"

#include "engine/scene/Component.h"

namespace Engine {

void EventBase::InvokePersistent() const {
    // Index loop over a copy of the size: a call may rewire this very event.
    const std::size_t count = m_Persistent.size();
    for (std::size_t i = 0; i < count && i < m_Persistent.size(); ++i) {
        const PersistentCall& call = m_Persistent[i];
        Component* target = call.target.Get();
        if (!target) {
            Log::Warning("event call " + call.method + " skipped: its target has been destroyed");
            continue;
        }
        auto invoke = call.invoke;
        try {
            invoke(*target);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace Engine
