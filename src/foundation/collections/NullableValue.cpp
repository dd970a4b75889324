/*
 * Registers the three holders with the reflection system and describes each one's single stored
 * member under the key "value", which the object-graph form writes.
 */
#include "foundation/collections/NullableValue.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(NullableInt);
CR_REGISTER(NullableLong);
CR_REGISTER(NullableVector2);

void NullableInt::Describe(engine::ClassBuilder<NullableInt>& c) { c.field("value", &NullableInt::value); }
void NullableLong::Describe(engine::ClassBuilder<NullableLong>& c) { c.field("value", &NullableLong::value); }
void NullableVector2::Describe(engine::ClassBuilder<NullableVector2>& c) {
    c.field("value", &NullableVector2::value);
}
