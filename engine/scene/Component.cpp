/*
 * Ties a component to its object, to the lifecycle and to the routine scheduler. Most calls go
 * through _gameObject, which is null until the component is attached, so they are not for
 * constructors.
 */
#include "engine/scene/Component.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

Component::~Component() {
    Invalidate();
    Lifecycle::Forget(*this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so Lifecycle hears of real changes only, and after
    // the flag already holds the new value.
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Enabled on an active object is enough: Awake may start routines before OnEnable has run.
    if (!_enabled || _destroyed || !_gameObject->activeInHierarchy())
        throw InvalidOperationError("Coroutine couldn't be started because the game object '" + name() +
                                    "' is inactive or the component is disabled");
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(*this, handle); }

void Component::StopAllRoutines() {
    // The count spares the scheduler a call when this component hosts no routines.
    if (_routineCount > 0) RoutineScheduler::StopAll(*this);
}

std::string Component::typeName() const {
    // typeid on *this gives the most derived class, so a subclass reports its own name.
    std::string_view registered = ComponentRegistry::NameOf(typeid(*this));
    return registered.empty() ? ShortTypeName(typeid(*this)) : std::string(registered);
}

}  // namespace Engine
