/*
 * Tests runtime reflection: classes and enums describe their members to a builder, typeOf and
 * FindType give the resulting TypeInfo, and fields, properties and methods are then used through
 * ObjectRef and Value. The fixture types come first and cover inline, shared, list, dictionary and
 * enum members as well as a base class. Their default member values, such as an id of 7 or an hp
 * of 1, are what the tests expect to read back, so changing one means changing the tests.
 */
#include "engine/reflect/Reflect.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

using namespace engine;

namespace fixture {

// The numbers start at 1 and leave a gap, so an enumerator's position can't pass for its value:
// FIRE is third but reads as 5.
enum class Team { POLICE = 1, MEDIC = 2, FIRE = 5 };
void Describe(EnumBuilder<Team>& e) {
    e.value("POLICE", Team::POLICE);
    e.value("MEDIC", Team::MEDIC);
    e.value("FIRE", Team::FIRE);
}

// Held by value inside Unit and itself holding a Vector3, which gives the tests a reference two
// levels deep.
struct Section {
    static void Describe(ClassBuilder<Section>& c) {
        c.field("limit", &Section::limit);
        c.field("position", &Section::position);
    }
    int limit = 3;
    Vector3 position{1, 2, 3};
};

// Polymorphic base, so an object held through a Member pointer can still be recognised as a Medic
// and its virtual methods dispatch.
class Member {
public:
    static void Describe(ClassBuilder<Member>& c) {
        c.field("name", &Member::name);
        c.field("hp", &Member::hp);
        // Defaults line up with the last parameters: the single 1 belongs to times, and amount
        // must always be given.
        c.method("Heal", &Member::Heal).scriptCallable().params({"amount", "times"}).defaults({Value(1)});
        c.method("Describe2", &Member::Describe2);
    }
    virtual ~Member() = default;
    std::string name = "m";
    float hp = 1.0f;
    // Returns the new hp, so a test can compare the call's result with the field it changed.
    float Heal(float amount, int times) {
        hp += amount * static_cast<float>(times);
        return hp;
    }
    virtual std::string Describe2() const { return "member"; }
};

class Medic : public Member {
public:
    static void Describe(ClassBuilder<Medic>& c) {
        // Ties Medic to the description of Member; the tests rely on it to find Heal and name from
        // a Medic.
        c.base<Member>();
        c.field("kits", &Medic::kits);
        // The reflected name need not be the C++ one. The double type tells this entry apart from
        // the float hp of Member, which stays a separate variable.
        c.field("hp", &Medic::hpOverride);  // hides the base field of the same name
    }
    int kits = 2;
    double hpOverride = 9.0;
    std::string Describe2() const override { return "medic"; }
};

class Unit {
public:
    static void Describe(ClassBuilder<Unit>& c) {
        c.field("id", &Unit::id);
        c.field("big", &Unit::big);
        c.field("team", &Unit::team);
        c.field("section", &Unit::section);
        c.field("leader", &Unit::leader);
        c.field("tags", &Unit::tags);
        c.field("crew", &Unit::crew);
        c.field("elements", &Unit::elements);
        c.field("next", &Unit::next);
        // Left out of StoredFields, but FindField still finds it.
        c.field("secret", &Unit::secret).notStored();
        c.property("crewSize", &Unit::CrewSize);
        // A property built from two functions rather than a member. Writing 40 sets id to 20; an
        // odd 41 also gives 20, so it reads back as 40.
        c.property("doubled", [](const Unit& u) { return u.id * 2; },
                   [](Unit& u, int v) { u.id = v / 2; });
        c.method("Rename", &Unit::Rename).scriptCallable();
        c.method("Make", &Unit::Make);
        c.method("Lead", &Unit::Lead);
        c.method("SectionRef", &Unit::SectionRef);
    }
    int id = 7;
    std::int64_t big = 1;
    Team team = Team::MEDIC;
    Section section;
    std::shared_ptr<Member> leader;
    std::vector<std::string> tags;
    std::vector<std::shared_ptr<Member>> crew;
    std::map<std::string, int> elements;
    std::shared_ptr<Unit> next;  // refers to its own class
    int secret = 0;

    int CrewSize() const { return static_cast<int>(crew.size()); }
    void Rename(const std::string& s) { tags.push_back(s); }
    // The digits show the order of the arguments: 1 and 2 give 12, swapped they would give 21.
    static int Make(int a, int b) { return a * 10 + b; }
    // A reference parameter has no way to stand for null, so calling this with an empty Value must
    // throw.
    std::string Lead(const Member& m) const { return m.name; }
    // Returns the member itself, so the reflected result has to point into the unit and not at a
    // copy.
    Section& SectionRef() { return section; }
};

}  // namespace fixture

CR_REGISTER(fixture::Medic);
CR_REGISTER(fixture::Team);

using namespace fixture;

TEST(Reflect, NamesKindsAndLookupByName) {
    const TypeInfo* u = typeOf<Unit>();
    // The reflected name leaves out the namespace.
    EXPECT_EQ(u->name, "Unit");
    EXPECT_EQ(FindType("Unit"), u);
    EXPECT_EQ(FindType("Medic"), typeOf<Medic>());
    EXPECT_EQ(typeOf<Medic>()->base, typeOf<Member>());
    EXPECT_TRUE(typeOf<Medic>()->IsA(typeOf<Member>()));
    EXPECT_FALSE(typeOf<Member>()->IsA(typeOf<Medic>()));
    EXPECT_EQ(typeOf<std::vector<std::string>>()->kind, TypeKind::List);
    EXPECT_EQ(typeOf<std::vector<std::string>>()->list->elementType, typeOf<std::string>());
    EXPECT_EQ(u->FindField("next")->type, u);  // a class that refers to itself resolves to itself
    EXPECT_EQ(FindType("List<String>"), nullptr);  // containers are not creatable by name
    std::vector<const TypeInfo*> derived = DerivedTypes(typeOf<Member>());
    // Medic is the only class here derived from Member, so a count of 2 takes in Member itself.
    EXPECT_EQ(derived.size(), 2u);
}

TEST(Reflect, FieldsInDeclarationOrderWithDeclaredTypesAndStoredFlag) {
    const TypeInfo* u = typeOf<Unit>();
    std::vector<std::string> names;
    // Order matters in this comparison: the names must come back as Describe lists them, with
    // secret missing.
    for (const FieldInfo* f : u->StoredFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "big", "team", "section", "leader", "tags", "crew", "elements",
                                               "next"}));
    EXPECT_FALSE(u->FindField("secret")->stored);
    EXPECT_EQ(u->FindField("leader")->holding, Holding::Shared);
    EXPECT_EQ(u->FindField("leader")->type, typeOf<Member>());
    EXPECT_EQ(u->FindField("section")->holding, Holding::Inline);
    EXPECT_EQ(u->FindField("team")->type, typeOf<Team>());
    // Type names are the library's own, not the C++ spelling; float and bool likewise read as
    // Single and Boolean.
    EXPECT_EQ(u->FindField("big")->type->name, "Int64");

    // Base fields come first; a derived field hides the base one of its name.
    std::vector<std::string> medic;
    for (const FieldInfo* f : typeOf<Medic>()->AllFields()) medic.push_back(f->name);
    // AllFields keeps both entries called hp, the base one first. FindField returns the derived
    // one, hence the double below.
    EXPECT_EQ(medic, (std::vector<std::string>{"name", "hp", "kits", "hp"}));
    EXPECT_EQ(typeOf<Medic>()->FindField("hp")->type, typeOf<double>());
}

TEST(Reflect, GetAndSetKeepExactTypes) {
    auto unit = std::make_shared<Unit>();
    ObjectRef obj = ObjectRef::Of(unit);
    const TypeInfo* u = obj.type();
    EXPECT_EQ(u->FindField("id")->Get(obj), Value(7));
    // The value keeps its 64-bit type and is not narrowed to int, even though 1 would fit.
    EXPECT_EQ(u->FindField("big")->Get(obj).Type(), typeOf<std::int64_t>());
    u->FindField("id")->Set(obj, Value(12));
    EXPECT_EQ(unit->id, 12);

    struct Case {
        const char* field;
        Value value;
    };
    // Exact types only: no silent number conversion, no text for an enum.
    for (const Case& c : {Case{"id", Value(1.0f)}, Case{"id", Value(std::int64_t{1})}, Case{"big", Value(1)},
                          Case{"team", Value("MEDIC")}, Case{"tags", Value("x")}, Case{"leader", Value(3)}}) {
        SCOPED_TRACE(c.field);
        // Even an int for the 64-bit field is refused, although it would fit without loss.
        EXPECT_THROW(u->FindField(c.field)->Set(obj, c.value), InvalidCastError);
    }
    // The refused writes left the earlier 12 in place.
    EXPECT_EQ(unit->id, 12);

    Value team = u->FindField("team")->Get(obj);
    ASSERT_TRUE(team.Is<EnumValue>());
    EXPECT_EQ(team.ToString(), "MEDIC");
    // The declared number of MEDIC, not its position in the enum, which would be 1.
    EXPECT_EQ(team.Get<EnumValue>().value, 2);
    u->FindField("team")->Set(obj, Value(EnumValue{typeOf<Team>(), 5}));
    EXPECT_EQ(unit->team, Team::FIRE);
    EXPECT_EQ(typeOf<Team>()->EnumValueOf("POLICE"), 1);
    // Lookup is case-sensitive, and an unknown name gives an empty optional instead of an
    // exception.
    EXPECT_EQ(typeOf<Team>()->EnumValueOf("police"), std::nullopt);
}

TEST(Reflect, InlineObjectsAreReferencesIntoTheirOwner) {
    auto unit = std::make_shared<Unit>();
    ObjectRef obj = ObjectRef::Of(unit);
    Value section = obj.type()->FindField("section")->Get(obj);
    ASSERT_TRUE(section.Is<ObjectRef>());
    // Refers to the ObjectRef stored inside section, so s must not be used once section is cleared
    // below.
    const ObjectRef& s = section.Get<ObjectRef>();
    EXPECT_EQ(s.type(), typeOf<Section>());
    s.type()->FindField("limit")->Set(s, Value(40));
    EXPECT_EQ(unit->section.limit, 40);
    Value pos = s.type()->FindField("position")->Get(s);
    // Writes through two nested references, position within section within unit, and must reach
    // the original object.
    pos.Get<ObjectRef>().type()->FindField("z")->Set(pos.Get<ObjectRef>(), Value(9.5f));
    EXPECT_EQ(unit->section.position.z, 9.5f);

    // The reference keeps the owner alive.
    std::weak_ptr<Unit> weak = unit;
    // Once unit and obj are dropped, only section and pos still hold the Unit. It may go only when
    // both are cleared.
    unit.reset();
    obj = ObjectRef();
    EXPECT_FALSE(weak.expired());
    section = Value();
    pos = Value();
    EXPECT_TRUE(weak.expired());
}

TEST(Reflect, SharedObjectsCarryTheirDynamicType) {
    auto unit = std::make_shared<Unit>();
    unit->leader = std::make_shared<Medic>();
    ObjectRef obj = ObjectRef::Of(unit);
    Value leader = obj.type()->FindField("leader")->Get(obj);
    // The field is declared as Member, but the value read from it reports the class of the object
    // it holds.
    EXPECT_EQ(leader.Type(), typeOf<Medic>());
    const ObjectRef& l = leader.Get<ObjectRef>();
    EXPECT_EQ(l.type()->FindField("kits")->Get(l), Value(2));
    EXPECT_EQ(l.type()->FindField("name")->Get(l), Value("m"));  // base field through the derived reference

    // A shared place takes a derived object or none, and nothing else.
    const FieldInfo* lf = obj.type()->FindField("leader");
    // An empty Value stands for null in a shared field, and a null pointer reads back as an empty
    // Value.
    lf->Set(obj, Value());
    EXPECT_EQ(unit->leader, nullptr);
    ObjectRef medic = typeOf<Medic>()->Create();
    lf->Set(obj, Value(medic));
    EXPECT_EQ(unit->leader->Describe2(), "medic");
    // Unit is a described class but no Member, so the type check must refuse it.
    EXPECT_THROW(lf->Set(obj, Value(ObjectRef::Of(std::make_shared<Unit>()))), InvalidCastError);
    EXPECT_EQ(obj.type()->FindField("next")->Get(obj), Value());
}

TEST(Reflect, PropertiesReadAndWrite) {
    auto unit = std::make_shared<Unit>();
    // Three null pointers are enough, as CrewSize only counts entries.
    unit->crew.resize(3);
    ObjectRef obj = ObjectRef::Of(unit);
    const PropertyInfo* size = obj.type()->FindProperty("crewSize");
    EXPECT_FALSE(size->CanWrite());
    EXPECT_EQ(size->Get(obj), Value(3));
    // Writing a property without a setter is a ReflectError, even though the value has the right
    // type.
    EXPECT_THROW(size->Set(obj, Value(1)), ReflectError);
    const PropertyInfo* doubled = obj.type()->FindProperty("doubled");
    EXPECT_EQ(doubled->type, typeOf<int>());
    doubled->Set(obj, Value(40));
    EXPECT_EQ(unit->id, 20);
    EXPECT_EQ(obj.type()->FindField("crewSize"), nullptr);  // fields and properties are looked up apart
}

TEST(Reflect, MethodsCallWithValues) {
    auto medic = std::make_shared<Medic>();
    ObjectRef obj = ObjectRef::Of(medic);
    const MethodInfo* heal = obj.type()->FindMethod("Heal");  // found on the base
    ASSERT_NE(heal, nullptr);
    EXPECT_TRUE(heal->scriptCallable);
    EXPECT_TRUE(heal->marks.Has<ScriptCallable>());
    EXPECT_EQ(heal->resultType, typeOf<float>());
    ASSERT_EQ(heal->params.size(), 2u);
    EXPECT_EQ(heal->params[0].type, typeOf<float>());
    EXPECT_EQ(heal->params[1].type, typeOf<int>());
    EXPECT_EQ(heal->params[1].name, "times");

    // Works on the hp of Member, not on hpOverride: 1 + 2 * 3 = 7. The next call starts from that
    // 7 and adds 1 * 1.
    EXPECT_EQ(heal->Call(obj, {Value(2.0f), Value(3)}), Value(7.0f));
    EXPECT_EQ(heal->Call(obj, {Value(1.0f)}), Value(8.0f));  // default for the trailing parameter
    // Too few or too many arguments give a ReflectError, while an argument of the wrong type gives
    // an InvalidCastError.
    EXPECT_THROW(heal->Call(obj, {}), ReflectError);
    EXPECT_THROW(heal->Call(obj, {Value(1.0f), Value(1), Value(1)}), ReflectError);
    EXPECT_THROW(heal->Call(obj, {Value("x")}), InvalidCastError);
    // None of the three failed calls reached Heal, so hp is still 8.
    EXPECT_EQ(medic->hp, 8.0f);

    // Virtual methods dispatch on the object.
    EXPECT_EQ(obj.type()->FindMethod("Describe2")->Call(obj, {}), Value("medic"));
    EXPECT_FALSE(obj.type()->FindMethod("Describe2")->scriptCallable);

    auto unit = std::make_shared<Unit>();
    ObjectRef u = ObjectRef::Of(unit);
    const MethodInfo* rename = u.type()->FindMethod("Rename");
    EXPECT_FALSE(rename->HasResult());
    // A method without a result returns an empty Value.
    EXPECT_EQ(rename->Call(u, {Value("a")}), Value());
    EXPECT_EQ(unit->tags, std::vector<std::string>{"a"});
    const MethodInfo* make = u.type()->FindMethod("Make");
    EXPECT_TRUE(make->isStatic);
    // A static method needs no object, so an empty ObjectRef is accepted here; the instance method
    // Rename throws on one further down.
    EXPECT_EQ(make->Call(ObjectRef(), {Value(1), Value(2)}), Value(12));
    // A Medic is accepted where Member is asked for, and name still has its default.
    EXPECT_EQ(u.type()->FindMethod("Lead")->Call(u, {Value(obj)}), Value("m"));
    EXPECT_THROW(u.type()->FindMethod("Lead")->Call(u, {Value()}), NullReferenceError);
    Value sec = u.type()->FindMethod("SectionRef")->Call(u, {});
    // Compares addresses, which a copy of the section would fail.
    EXPECT_EQ(sec.Get<ObjectRef>().get(), &unit->section);
    EXPECT_THROW(rename->Call(ObjectRef(), {Value("a")}), NullReferenceError);
}

TEST(Reflect, ListsAndDictionaries) {
    auto unit = std::make_shared<Unit>();
    ObjectRef obj = ObjectRef::Of(unit);
    // Refers to the vector inside unit, so what is added or cleared through it changes unit->tags.
    ObjectRef tags = obj.type()->FindField("tags")->Get(obj).Get<ObjectRef>();
    const TypeInfo* lt = tags.type();
    ASSERT_TRUE(lt->IsList());
    EXPECT_TRUE(lt->HasAddMethod());
    // Elements can be added through the reflected Add method or directly through the list
    // operations; both must reach the same vector.
    lt->FindMethod("Add")->Call(tags, {Value("a")});
    lt->list->add(tags.get(), Value("b"));
    EXPECT_EQ(lt->list->size(tags.get()), 2u);
    EXPECT_EQ(lt->list->get(tags, 1), Value("b"));
    // Elements follow the same exact-type rule as fields: a list of strings takes no int.
    EXPECT_THROW(lt->list->add(tags.get(), Value(1)), InvalidCastError);
    lt->FindMethod("Clear")->Call(tags, {});
    EXPECT_TRUE(unit->tags.empty());
    EXPECT_FALSE(typeOf<Unit>()->HasAddMethod());

    ObjectRef crew = obj.type()->FindField("crew")->Get(obj).Get<ObjectRef>();
    // The list holds shared Member pointers, so a Medic fits and reads back as a Medic.
    crew.type()->list->add(crew.get(), Value(typeOf<Medic>()->Create()));
    EXPECT_EQ(crew.type()->list->elementHolding, Holding::Shared);
    EXPECT_EQ(crew.type()->list->get(crew, 0).Type(), typeOf<Medic>());

    ObjectRef elements = obj.type()->FindField("elements")->Get(obj).Get<ObjectRef>();
    const TypeInfo* dt = elements.type();
    ASSERT_TRUE(dt->IsDictionary());
    dt->dictionary->set(elements.get(), "b", Value(2));
    dt->dictionary->set(elements.get(), "a", Value(1));
    EXPECT_EQ(dt->dictionary->find(elements, "a"), Value(1));
    // A missing key gives an empty optional, which stays distinct from a stored null Value.
    EXPECT_EQ(dt->dictionary->find(elements, "z"), std::nullopt);
    // The keys were set as b, then a; they come back sorted because the field is a std::map.
    EXPECT_EQ(dt->dictionary->keys(elements.get()), (std::vector<std::string>{"a", "b"}));
    using MemberMap = std::unordered_map<std::string, std::shared_ptr<Member>>;
    EXPECT_TRUE(typeOf<MemberMap>()->IsDictionary());
}

TEST(Reflect, ValueTextsAndConversions) {
    // Floats print in short form: 0.1 without the digits of its binary rounding, and 3 without a
    // decimal point.
    EXPECT_EQ(Value(0.1f).ToString(), "0.1");
    EXPECT_EQ(FormatFloat(1e-7f), "1e-07");
    EXPECT_EQ(FormatFloat(3.0f), "3");
    EXPECT_EQ(Value().ToString(), "null");
    EXPECT_EQ(Value(true).TypeName(), "Boolean");
    EXPECT_EQ(Value(1.0f).TypeName(), "Single");
    EXPECT_EQ(Value(1).To<int>(), 1);
    // To converts no numbers either, so an int can't be read as a float.
    EXPECT_THROW(Value(1).To<float>(), InvalidCastError);
    EXPECT_EQ(Value::From(Team::FIRE).ToString(), "FIRE");
    EXPECT_EQ(Value::From(Team::FIRE).To<Team>(), Team::FIRE);
    auto m = std::make_shared<Medic>();
    // The value was made from a Member pointer, yet it converts to Medic because the object is
    // one. The result must be the same object.
    EXPECT_EQ(Value::From(std::shared_ptr<Member>(m)).To<std::shared_ptr<Medic>>(), m);
    // Equality takes in the type, so an int 1 and a 64-bit 1 differ.
    EXPECT_NE(Value(1), Value(std::int64_t{1}));
}
