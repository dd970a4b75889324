/*
 * Each update runs one shared contact pass over the OnsiteUnit components in its object's
 * children.
 */
#include "onsite/view/OnsiteContacts.h"

#include "engine/core/GameObject.h"
#include "onsite/views/OnsiteUnit.h"

void OnsiteContacts::CustomUpdate() { OnsiteUnit::ContactPass(gameObject()->GetComponentsInChildren<OnsiteUnit>()); }
