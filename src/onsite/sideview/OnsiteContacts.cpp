#include "onsite/sideview/OnsiteContacts.h"

#include "engine/core/GameObject.h"
#include "onsite/figures/OnsiteUnit.h"

void OnsiteContacts::CustomUpdate() { OnsiteUnit::ContactPass(gameObject()->GetComponentsInChildren<OnsiteUnit>()); }
