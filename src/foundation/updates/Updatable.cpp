/*
 * Queues the component with UpdateSystem when it is enabled and queues its removal when it is
 * disabled.
 */
#include "foundation/updates/Updatable.h"

#include "foundation/updates/UpdateSystem.h"

void Updatable::OnEnable() { UpdateSystem::AddUpdateable(this); }

void Updatable::OnDisable() { UpdateSystem::RemoveUpdateable(this); }

std::string Updatable::ToString() const {
    return (gameObject() ? name() : std::string()) + " (" + IUpdatable::ToString() + ")";
}
