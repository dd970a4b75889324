/*
 * Registers the fixture types with the reflection builders, so that scripts can reach their
 * fields, accessors and methods by name. The strings given here are the names that script text has
 * to use, and they match the C++ member names, so renaming a member means changing its string and
 * the scripts as well.
 */
#include "tests/foundation/expressions/ExprTestFixtures.h"

#include "foundation/expressions/ExprParsedOrRawReflect.h"

namespace exprfixture {

void Describe(engine::EnumBuilder<ItemType>& e) {
    e.value("NONE", ItemType::NONE);
    e.value("SEARCH", ItemType::SEARCH);
    e.value("RESCUE", ItemType::RESCUE);
}

void Element::Describe(engine::ClassBuilder<Element>& c) {
    c.field("isActive", &Element::isActive);
    c.field("flag", &Element::flag);
    c.field("prison", &Element::prison);
    c.field("n", &Element::n);
    c.field("five", &Element::five);
    c.field("big", &Element::big);
    c.field("hp", &Element::hp);
    c.field("a", &Element::a);
    c.field("b", &Element::b);
    c.field("c", &Element::c);
    c.field("weight", &Element::weight);
    c.field("label", &Element::label);
    c.field("onsiteItemType", &Element::onsiteItemType);
    c.field("tags", &Element::tags);
    c.field("child", &Element::child);
    c.field("script", &Element::script);
    // Registered through its getter and setter rather than as a field, unlike the members above.
    c.property("speed", &Element::Speed, &Element::SetSpeed);
    c.method("Echo", &Element::Echo).scriptCallable();
    c.method("Own", &Element::Own).scriptCallable();
}

void Library::Describe(engine::ClassBuilder<Library>& c) {
    c.method("Echo", &Library::Echo).scriptCallable();
    // The one method here without scriptCallable(), which gives tests a registered method that
    // lacks that mark.
    c.method("Plain", &Library::Plain);
    c.method("Nothing", &Library::Nothing).scriptCallable();
    c.method("TakesInt", &Library::TakesInt).scriptCallable();
    c.method("Fail", &Library::Fail).scriptCallable();
}

}  // namespace exprfixture
