// Registration of the box: its stored fields, in order.
#include "foundation/maths/Bbox.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(Bbox);

void Bbox::Describe(engine::ClassBuilder<Bbox>& c) {
    c.field("xMin", &Bbox::xMin);
    c.field("xMax", &Bbox::xMax);
    c.field("yMin", &Bbox::yMin);
    c.field("yMax", &Bbox::yMax);
}
