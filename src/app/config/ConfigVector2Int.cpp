/*
 * Registers the two coordinates under the keys of their JSON form.
 */
#include "app/config/ConfigVector2Int.h"

#include "engine/reflect/Reflect.h"

void ConfigVector2Int::Describe(engine::ClassBuilder<ConfigVector2Int>& c) {
    c.field("x", &ConfigVector2Int::x);
    c.field("y", &ConfigVector2Int::y);
}
