/*
 * Drives the Serializer through its three forms: an object graph in JSON that keeps shared objects
 * and derived classes through $id, $ref and $type, plain JSON that holds values only, and XML. The
 * fixture classes list their fields in Describe, and the readers and writers work from those
 * lists. Many tests write an object, look at the text and read it back; others feed in
 * hand-written documents, including damaged ones. Broken input raises an exception, while a
 * reference that has to be dropped is reported in the log, so several tests capture both.
 */
#include "foundation/serialization/Serializer.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/log/Log.h"
#include "foundation/serialization/NiceDictionary.h"
#include "foundation/collections/NullableValue.h"
#include "foundation/serialization/ObjectGraphDocument.h"

using engine::ClassBuilder;
using engine::EnumBuilder;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// The gaps between the numbers show which form is in use: plain JSON writes CHIEF as 7, XML writes
// its name.
enum class Rank { CADET = 0, OFFICER = 3, CHIEF = 7 };
// XML accepts only the names given here; GENERAL, for instance, is refused.
void Describe(EnumBuilder<Rank>& e) {
    e.value("CADET", Rank::CADET);
    e.value("OFFICER", Rank::OFFICER);
    e.value("CHIEF", Rank::CHIEF);
}

class TeamMember {
public:
    static void Describe(ClassBuilder<TeamMember>& c) {
        c.field("name", &TeamMember::name);
        c.field("rank", &TeamMember::rank);
    }
    // Besides deleting derived objects correctly, this makes the class polymorphic, which the
    // dynamic_cast and typeid checks need.
    virtual ~TeamMember() = default;
    std::string name = "nobody";
    Rank rank = Rank::CADET;
};

class Policeman : public TeamMember {
public:
    static void Describe(ClassBuilder<Policeman>& c) {
        // Brings in name and rank from the base, so a Policeman read back through a TeamMember
        // pointer keeps them beside its badge.
        c.base<TeamMember>();
        c.field("badge", &Policeman::badge);
    }
    int badge = 0;
};

class Medic : public TeamMember {
public:
    static void Describe(ClassBuilder<Medic>& c) {
        c.base<TeamMember>();
        c.field("kits", &Medic::kits);
    }
    // The default differs from the numbers the tests store, so a value that was not read would
    // show.
    int kits = 1;
};

class Fireman : public TeamMember {
public:
    // Adds no field of its own: only the class name in a document tells it from a plain
    // TeamMember.
    static void Describe(ClassBuilder<Fireman>& c) { c.base<TeamMember>(); }
};

// Registered, but not a team member.
struct Census {
    static void Describe(ClassBuilder<Census>& c) {
        c.field("population", &Census::population);
        c.field("osmId", &Census::osmId);
    }
    // A null pointer means that there is no number. Plain JSON writes the bare number or null,
    // while the graph form writes an object with a value member.
    std::shared_ptr<NullableInt> population;
    std::shared_ptr<NullableLong> osmId;
};

// A registered class unrelated to TeamMember, used where a known name must still be refused
// because it does not fit its place.
class Truck {
public:
    static void Describe(ClassBuilder<Truck>& c) { c.field("seats", &Truck::seats); }
    int seats = 2;
};

// Held by value in Station, so it is never null, and a document that gives only factor leaves
// limit at 5.
struct Section {
    static void Describe(ClassBuilder<Section>& c) {
        c.field("limit", &Section::limit);
        c.field("factor", &Section::factor);
    }
    int limit = 5;
    float factor = 0.25f;
};

// The main fixture, with fields of many kinds: text, numbers, a flag, an enum, a nested struct,
// pointers, lists and a dictionary. Its defaults are distinct so that a test can tell a member
// left alone from one that was read.
class Station {
public:
    static void Describe(ClassBuilder<Station>& c) {
        c.field("title", &Station::title);
        c.field("level", &Station::level);
        c.field("ratio", &Station::ratio);
        c.field("big", &Station::big);
        c.field("open", &Station::open);
        c.field("rank", &Station::rank);
        c.field("section", &Station::section);
        c.field("chief", &Station::chief);
        c.field("deputy", &Station::deputy);
        c.field("members", &Station::members);
        c.field("tags", &Station::tags);
        c.field("extras", &Station::extras);
        // A field marked this way stays out of documents in both directions: a secret of 1 in the
        // input leaves 42 in place.
        c.field("secret", &Station::secret).notStored();
    }
    std::string title = "default";
    int level = 1;
    float ratio = 0.5f;
    std::int64_t big = 0;
    bool open = true;
    Rank rank = Rank::OFFICER;
    Section section;
    std::shared_ptr<TeamMember> chief;
    std::shared_ptr<TeamMember> deputy;
    std::vector<std::shared_ptr<TeamMember>> members;
    // Starts with one entry to show that reading replaces a list instead of adding to it.
    std::vector<std::string> tags{"ctor"};
    std::map<std::string, int> extras;
    int secret = 42;
};

// The strong pointer to its own class can build long chains and cycles. A test that closes a cycle
// must reset one link, or the nodes keep each other alive.
struct Node {
    static void Describe(ClassBuilder<Node>& c) {
        c.field("value", &Node::value);
        c.field("next", &Node::next);
    }
    double value = 0;
    std::shared_ptr<Node> next;
};

struct Texts {
    static void Describe(ClassBuilder<Texts>& c) {
        c.field("lines", &Texts::lines);
        c.field("after", &Texts::after);
    }
    StringNiceDictionary lines;
    // Comes after the dictionary so that a test can see whether the reader carries on correctly
    // behind it.
    int after = 0;
};

// kids and byName own their trees, while up only points back. The tests use this difference: a
// weak link to an unfinished ancestor is restored, an owning one is dropped.
struct Tree {
    static void Describe(ClassBuilder<Tree>& c) {
        c.field("name", &Tree::name);
        c.field("kids", &Tree::kids);
        c.field("byName", &Tree::byName);
        c.field("up", &Tree::up);
    }
    std::string name;
    std::vector<std::shared_ptr<Tree>> kids;
    std::map<std::string, std::shared_ptr<Tree>> byName;
    std::weak_ptr<Tree> up;
};

struct Crew;
struct Parent {
    static void Describe(ClassBuilder<Parent>& c) {
        c.field("name", &Parent::name);
        c.field("early", &Parent::early);
        c.field("crews", &Parent::crews);
    }
    std::string name;
    std::weak_ptr<Crew> early;  // refers forward to a crew written after it
    std::vector<std::shared_ptr<Crew>> crews;
};
struct Crew {
    static void Describe(ClassBuilder<Crew>& c) {
        c.field("size", &Crew::size);
        c.field("parent", &Crew::parent);
    }
    int size = 0;
    // Weak because the parent already owns its crews; a strong link here would keep both alive for
    // good.
    std::weak_ptr<Parent> parent;
};

// A document whose names differ from the fields': repeated items without a
// wrapper, renamed attributes, lists in attributes, a property set from text.
struct Shift {
    static void Describe(ClassBuilder<Shift>& c) {
        // label is stored as the attribute name. The mark without a name on the next line keeps
        // the field's own name, loads.
        c.field("label", &Shift::label).mark(XmlAttribute{"name"});
        c.field("loads", &Shift::loads).mark(XmlAttribute{});
        // Items marked this way stand directly in the parent as repeated person elements, without
        // a crew element around them.
        c.field("crew", &Shift::crew).mark(XmlElement{"person"});
        c.field("spare", &Shift::spare).mark(XmlElement{"reserve"});
        // Not a field but a getter and setter pair, stored as the attribute hours.
        c.property("HoursText", &Shift::HoursText, &Shift::SetHoursText).mark(XmlAttribute{"hours"});
    }
    std::string HoursText() const { return std::to_string(hours); }
    // Doubling makes each call visible: the text 4 gives 8, and writing that out and reading it
    // again gives 16.
    void SetHoursText(const std::string& t) { hours = std::stoi(t) * 2; }
    std::string label;
    std::shared_ptr<std::vector<float>> loads;
    // The one default entry shows whether reading replaces the list or adds to it.
    std::vector<std::shared_ptr<TeamMember>> crew{std::make_shared<TeamMember>()};
    // A pointer to a list can tell an absent list from an empty one, which a plain vector cannot.
    std::shared_ptr<std::vector<std::shared_ptr<TeamMember>>> spare;
    int hours = 0;
};

}  // namespace

// Registration lets a document choose a class by name. For a name that is not registered, such as
// Burglar, a single member is refused and a list entry is left out with a warning.
CR_REGISTER(Policeman);
CR_REGISTER(Medic);
CR_REGISTER(Fireman);
CR_REGISTER(Truck);
CR_REGISTER(Station);
CR_REGISTER(Node);
CR_REGISTER(Tree);
CR_REGISTER(Shift);

namespace {

// A file that cannot be opened gives an empty string, so callers that compare contents should
// first make sure there are some.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder for one test, named after the run's seed and the test so that tests do not share it,
// and removed when the object goes out of scope.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("serializer_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, since one test counts the files in the folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// The search resumes one character after each hit, so overlapping matches count as well. The tests
// pass names with their quotes, which keeps a longer name from matching.
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// --- object graph ---------------------------------------------------------

TEST(SerializerObjectGraph, SharedDerivedChildIsWrittenOnceAndReadBackShared) {
    Station s;
    auto medic = std::make_shared<Medic>();
    medic->name = "Ann";
    medic->kits = 4;
    s.chief = medic;
    // Chief and deputy are one object. The first place holds it in full with an $id, the second
    // only a $ref.
    s.deputy = medic;
    s.members.push_back(std::make_shared<TeamMember>());

    SerializeResult result;
    std::string text = Serializer::SaveObjectGraphToString(s, result);
    EXPECT_TRUE(result.Succeeded());
    // One $id in the whole text: the root and the list member are referred to just once and get
    // none.
    EXPECT_EQ(Occurrences(text, "\"$id\""), 1u) << text;
    EXPECT_EQ(Occurrences(text, "\"$ref\""), 1u) << text;
    EXPECT_EQ(Occurrences(text, "\"$type\": \"Medic\""), 1u) << text;
    EXPECT_EQ(Occurrences(text, "\"$type\""), 1u) << text;  // the base-typed member needs none
    EXPECT_NE(text.find("\n    \"title\""), std::string::npos) << "pretty-printed";

    auto back = Serializer::ParseObjectGraph<Station>(text);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->chief);
    // Compares the pointers, not the contents: two equal but separate medics would fail here.
    EXPECT_EQ(back->chief, back->deputy);
    auto* m = dynamic_cast<Medic*>(back->chief.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kits, 4);
    EXPECT_EQ(m->name, "Ann");
    ASSERT_EQ(back->members.size(), 1u);
    const auto& member0 = *back->members[0];
    // Without a $type, the entry is created as the declared item class.
    EXPECT_EQ(typeid(member0), typeid(TeamMember));
    EXPECT_EQ(back->secret, 42);  // not stored
}

TEST(SerializerObjectGraph, CyclesAndSharedListItemsRoundTrip) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->value = 1;
    b->value = 2;
    a->next = b;
    b->next = a;
    std::string text = Serializer::SaveObjectGraphToString(a);
    // The text is already taken, so the cycle can be opened; otherwise the two nodes would never
    // be freed.
    a->next.reset();
    // Written as it stands, but a strong reference back to an ancestor would
    // own itself when read: it is left empty.
    LogCapture log;
    auto back = Serializer::ParseObjectGraph<Node>(text);
    ASSERT_TRUE(back && back->next);
    EXPECT_EQ(back->next->value, 2);
    EXPECT_EQ(back->next->next, nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);

    Station s;
    auto p = std::make_shared<Policeman>();
    p->badge = 9;
    // The same object twice and an empty entry: the list must keep its length and positions, with
    // the null as an entry of its own.
    s.members = {p, p, nullptr};
    auto back2 = Serializer::ParseObjectGraph<Station>(Serializer::SaveObjectGraphToString(s));
    ASSERT_EQ(back2->members.size(), 3u);
    EXPECT_EQ(back2->members[0], back2->members[1]);
    EXPECT_EQ(dynamic_cast<Policeman&>(*back2->members[0]).badge, 9);
    EXPECT_EQ(back2->members[2], nullptr);
}

TEST(SerializerObjectGraph, BackReferencesAreWrittenAsReferences) {
    auto parent = std::make_shared<Parent>();
    parent->name = "root";
    for (int i = 1; i <= 2; ++i) {
        auto c = std::make_shared<Crew>();
        c->size = i;
        // This link leads back to an object that is still being written, which the text can
        // express only as a reference.
        c->parent = parent;
        parent->crews.push_back(c);
    }
    SerializeResult result;
    std::string text = Serializer::SaveObjectGraphToString(parent, result);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_FALSE(result.HasWarnings()) << result.RawMessages();
    auto back = Serializer::ParseObjectGraph<Parent>(text);
    ASSERT_EQ(back->crews.size(), 2u);
    // The reference leads to the very object the caller receives, not to a second copy of the
    // parent.
    EXPECT_EQ(back->crews[1]->parent.lock(), back);
    back->crews.clear();

    // A back-reference to an object written only later cannot be read back:
    // it is left empty, with a warning that the save logs.
    parent->early = parent->crews[0];
    TempDir dir;
    LogCapture log;
    // A warning does not stop this save: the file is written and the text returned, while the log
    // gets a fixed line and then one that names the field.
    text = Serializer::SaveObjectGraphAndReturnString((dir.path / "p.json").string(), parent);
    EXPECT_EQ(log.Messages(LogLevel::Error).at(0), "SaveObjectGraph hasWarning");
    EXPECT_NE(log.Messages(LogLevel::Error).at(1).find("early"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path / "p.json"));
    back = Serializer::ParseObjectGraph<Parent>(text);
    EXPECT_TRUE(back->early.expired());
    EXPECT_EQ(back->crews[0]->parent.lock(), back);
    back->crews.clear();
    parent->crews.clear();

    // Plain JSON leaves weak references out, so early is missing here although name and crews are
    // written.
    EXPECT_EQ(Serializer::ObjectToJsonFast(*parent, false), R"({"name":"root","crews":[]})");
    // A weak member accepts only a reference. An object written in its place would have no owner
    // and vanish at once, so the document is refused.
    EXPECT_THROW(Serializer::ParseObjectGraph<Parent>(R"({"crews": [{"parent": {"name": "x"}}]})"),
                 SerializationError);
}

TEST(SerializerObjectGraph, StrongReferencesToObjectsStillBeingReadAreLeftEmpty) {
    // Hand-edited or damaged documents: each would build owners that own
    // themselves, which the leak checker of the test build reports.
    struct Case {
        const char* what;
        const char* text;
        std::size_t kids;
        std::size_t byName;
    };
    // In the first case entry 1 lists itself while it is still being read, so its own list ends up
    // empty. In the second, the entry naming the root is dropped altogether, leaving only b; no
    // null takes its place, so kids counts 1.
    const Case cases[] = {
        {"a member naming itself", R"({"$id": "0", "name": "a", "kids": [{"$id": "1", "kids": [{"$ref": "1"}]}]})", 1, 0},
        {"a list entry naming the root", R"({"$id": "0", "name": "a", "kids": [{"$ref": "0"}, {"name": "b"}]})", 1, 0},
        {"a grandchild naming the root",
         R"({"$id": "0", "name": "a", "kids": [{"$id": "1", "kids": [{"$ref": "0"}, {"$ref": "1"}]}]})", 1, 0},
        {"a dictionary entry naming its owner", R"({"$id": "0", "name": "a", "byName": {"me": {"$ref": "0"}}})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto back = Serializer::ParseObjectGraph<Tree>(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, "a");
        EXPECT_EQ(back->kids.size(), c.kids);
        EXPECT_EQ(back->byName.size(), c.byName);
        if (!back->kids.empty()) {
            EXPECT_TRUE(back->kids[0]->kids.empty());
        }
        // At least one, because the third case drops two references, one to the root and one to
        // the entry itself.
        EXPECT_GE(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Messages(LogLevel::Warning).at(0).find("left empty"), std::string::npos);
    }

    // Weak back-references and references to finished objects still read back
    // to the same object.
    auto back = Serializer::ParseObjectGraph<Tree>(
        R"({"$id": "0", "name": "a", "kids": [{"$id": "1", "up": {"$ref": "0"}}, {"$ref": "1"}]})");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->kids.size(), 2u);
    // The root is unfinished when this reference is read, which is fine for a weak pointer because
    // it owns nothing.
    EXPECT_EQ(back->kids[0]->up.lock(), back);
    // Entry 1 is complete by the time the second entry names it, so an owning reference is
    // allowed.
    EXPECT_EQ(back->kids[1], back->kids[0]);
}

TEST(SerializerObjectGraph, DictionariesKeepTheirEntriesInOrder) {
    Station s;
    s.extras = {{"b", 2}, {"a", 1}};
    Texts t;
    t.lines.Add("z", "last");
    t.lines.Add("y", "first");
    auto back = Serializer::ParseObjectGraph<Station>(Serializer::SaveObjectGraphToString(s));
    EXPECT_EQ(back->extras, s.extras);
    auto texts = Serializer::ParseObjectGraph<Texts>(Serializer::SaveObjectGraphToString(t));
    // This dictionary keeps the order in which keys were added, z before y, where a sorted map
    // would swap them.
    EXPECT_EQ(texts->lines.Keys(), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(texts->lines.Item("y"), "first");
    // The values of this dictionary are texts, and a number is refused instead of converted.
    EXPECT_THROW(Serializer::ParseObjectGraph<Texts>(R"({"lines": {"k": 1}})"), SerializationError);
}

TEST(SerializerObjectGraph, RootOfAnotherClassIsAnInvalidCast) {
    Truck t;
    std::string text = Serializer::SaveObjectGraphToString(t);
    // An unfitting class at the root raises InvalidCastError; the same mismatch in a member, such
    // as a Truck as chief, is tested below with SerializationError.
    EXPECT_THROW(Serializer::ParseObjectGraph<Station>(R"({"$type": "Truck", "seats": 1})"), engine::InvalidCastError);
    // A derived class is accepted where its base is asked for, and the object really is a Fireman.
    auto member = Serializer::ParseObjectGraph<TeamMember>(R"({"$type": "Fireman", "name": "F"})");
    EXPECT_NE(dynamic_cast<Fireman*>(member.get()), nullptr);
    // A null document is valid and gives a null pointer, so callers must check the result even
    // when nothing was thrown.
    EXPECT_EQ(Serializer::ParseObjectGraph<Station>("null"), nullptr);
    EXPECT_EQ(Serializer::ParseObjectGraph<Truck>(text)->seats, 2);
}

TEST(SerializerObjectGraph, HostileDocumentsAreRefusedCleanly) {
    // Deep nesting must be stopped by a limit, since a reader that calls itself for each level
    // could run out of stack.
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    std::string deepObjects;
    for (int i = 0; i < 10000; ++i) deepObjects += R"({"next":)";
    deepObjects += "null" + std::string(10000, '}');
    // 100 << 20 is 104,857,600 characters in a single title. The document is well formed, so it is
    // refused for its size alone.
    std::string huge = R"({"title": ")" + std::string(100u << 20, 'x') + R"("})";
    struct Case {
        const char* what;
        std::string text;
    };
    // These are all errors in the document as a whole. The forward reference fails because chief
    // names object 0 before it has been read, and 3000000000 fails because a 32-bit int ends at
    // 2147483647.
    const Case cases[] = {
        {"unregistered $type", R"({"chief": {"$type": "Burglar", "name": "x"}})"},
        {"$type that does not fit its place", R"({"chief": {"$type": "Truck", "seats": 3}})"},
        {"$type that is not a text", R"({"chief": {"$type": 5}})"},
        {"forward $ref", R"({"chief": {"$ref": "0"}, "deputy": {"$id": "0", "name": "a"}})"},
        {"$ref to an object of another type", R"({"members": [{"$id": "0"}], "section": {}, "chief": {"$ref": "1"}})"},
        {"$ref of a wrong type",
         R"({"members": [], "chief": {"$id": "0", "$type": "Medic"}, "deputy": {"$ref": "0"}, "tags": [{"$ref": "0"}]})"},
        {"duplicate $id", R"({"chief": {"$id": "0"}, "deputy": {"$id": "0"}})"},
        {"10,000 nested arrays", deep},
        {"10,000 nested objects", deepObjects},
        {"100 MB string", huge},
        {"malformed", R"({"title": )"},
        {"wrong member type", R"({"level": "high"})"},
        {"integer out of range", R"({"level": 3000000000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Serializer::ParseObjectGraph<Station>(c.text), SerializationError);
    }
    // The same text as deepObjects, but next is a real field of Node, so the limit is also tested
    // while objects are being built and not only while an unknown member is skipped.
    std::string deepNodes;
    for (int i = 0; i < 10000; ++i) deepNodes += R"({"next":)";
    deepNodes += "null" + std::string(10000, '}');
    EXPECT_THROW(Serializer::ParseObjectGraph<Node>(deepNodes), SerializationError);
}

TEST(SerializerObjectGraph, FailedSaveKeepsTheOldFileAndLogsThreeErrors) {
    TempDir dir;
    fs::path file = dir.path / "Save_1.json";
    Station good;
    good.title = "first";
    Serializer::SaveObjectGraph(file.string(), good);
    std::string before = ReadFile(file);
    // Makes sure the first save really wrote something; otherwise two empty readings would compare
    // as equal further down.
    ASSERT_NE(before.find("first"), std::string::npos);

    Station bad;
    bad.ratio = std::nanf("");  // JSON cannot express it
    LogCapture log;
    // This call reports failure through the log and an empty result, not by an exception, and the
    // earlier save must survive it.
    std::string returned = Serializer::SaveObjectGraphAndReturnString(file.string(), bad);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(returned.empty());
    std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "SaveObjectGraph fail");
    EXPECT_EQ(errors[1].rfind("SaveObjectGraph _fsResult.Failed _fsResult.RawMessages=", 0), 0u);
    // The message has to name the field, so that the bad value can be found.
    EXPECT_NE(errors[1].find("ratio"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("ratio"), std::string::npos) << errors[2];

    // A chain deeper than the readers accept is refused the same way.
    auto head = std::make_shared<Node>();
    Node* tail = head.get();
    // Each pass hangs a new node on the end and moves tail to it, which makes 1001 nodes with
    // head.
    for (int i = 0; i < 1000; ++i) tail = (tail->next = std::make_shared<Node>()).get();
    SerializeResult result;
    EXPECT_TRUE(Serializer::SaveObjectGraphToString(head, result).empty());
    // The writer applies a depth limit too, so it does not produce a text that could not be loaded
    // again.
    EXPECT_TRUE(result.Failed);
    while (head) head = std::move(head->next);  // iterative teardown

    good.title = "second";
    EXPECT_NE(Serializer::SaveObjectGraphAndReturnString(file.string(), good).find("second"), std::string::npos);
    EXPECT_NE(ReadFile(file).find("second"), std::string::npos);
    // Counts everything in the folder, after one failed and two successful saves to the same name.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    EXPECT_EQ(Serializer::LoadObjectGraph<Station>(file.string())->title, "second");

    // A folder that cannot be written: the error is raised, nothing appears.
    EXPECT_THROW(Serializer::SaveObjectGraph((dir.path / "missing" / "x.json").string(), good), SerializationError);
    // A missing file raises an error here instead of giving a null pointer, which stands for a
    // stored null.
    EXPECT_THROW(Serializer::LoadObjectGraph<Station>((dir.path / "none.json").string()), SerializationError);
}

// The saved text is written straight out, without the document that a
// background save builds first: both must give the same bytes, or a save made
// one way would differ from one made the other.
TEST(SerializerObjectGraph, TheWrittenTextIsTheDocumentsTextByteForByte) {
    auto medic = std::make_shared<Medic>();
    // The space after \x01 is needed: a hex escape takes in all hex digits that follow, so the c
    // and a of the next word would join it.
    medic->name = "Ann \"the\" medic\t\x01 caf\xc3\xa9 \xff";  // escapes, UTF-8 and a broken byte
    auto station = std::make_shared<Station>();
    station->chief = medic;
    station->deputy = medic;
    station->members = {medic, std::make_shared<Policeman>(), nullptr};
    station->tags.clear();
    // Keys need the same escaping as values, and an empty key must come through as well.
    station->extras = {{"z \"quoted\"", -3}, {"", 0}};
    station->ratio = 0.1f;
    // The magnitude of this number does not fit the signed type, so a writer that simply negates
    // it before printing would overflow.
    station->big = std::numeric_limits<std::int64_t>::min();
    auto empty = std::make_shared<Station>();
    empty->tags.clear();
    auto parent = std::make_shared<Parent>();
    for (int i = 1; i <= 2; ++i) {
        auto c = std::make_shared<Crew>();
        c->size = i;
        c->parent = parent;
        parent->crews.push_back(c);
    }
    parent->early = parent->crews.back();  // a reference to an object not written yet
    auto tree = std::make_shared<Tree>();
    tree->kids = {std::make_shared<Tree>(), std::make_shared<Tree>()};
    // Three owners for one object: the list and two dictionary entries. Both writers must choose
    // the same place for the full object and the same $id.
    tree->byName = {{"first", tree->kids[0]}, {"again", tree->kids[0]}};
    tree->kids[1]->up = tree;
    auto texts = std::make_shared<Texts>();
    texts->lines.Add("k\n", "v\\");
    auto a = std::make_shared<Node>();
    a->value = 1e-300;
    a->next = std::make_shared<Node>();
    a->next->value = -2.5e17;
    // Closes a cycle, which the graph form can write; it has to be opened again after the
    // comparison.
    a->next->next = a;
    auto census = std::make_shared<Census>();
    // osmId stays null, so the comparison covers a nullable number both with and without a value.
    census->population = std::make_shared<NullableInt>();
    census->population->value = 1200;

    // Writes one object both ways. Warnings and failure must agree as well as the text, which
    // matters for parent, whose early reference cannot be read back.
    auto same = [](const auto& object) {
        SerializeResult written, built;
        const std::string text = Serializer::SaveObjectGraphToString(object, written);
        const std::string document = ObjectGraphDocument::Of(object, built).Text();
        EXPECT_EQ(text, document);
        EXPECT_EQ(written.HasWarnings(), built.HasWarnings());
        EXPECT_EQ(written.Failed, built.Failed);
    };
    same(station);
    same(empty);
    same(parent);
    same(tree);
    same(texts);
    same(a);
    same(census);
    // Opens the cycle so that both nodes can be freed.
    a->next->next.reset();
}

// --- plain and fast JSON -----------------------------------------------------

TEST(SerializerJson, WritesPublicFieldsInOrderWithIntegerEnumsAndShortFloats) {
    Station s;
    // The nearest float to 0.1 would print as 0.10000000149011612 if it were widened to double;
    // the writer must use the shortest text that gives the same float.
    s.ratio = 0.1f;
    s.rank = Rank::CHIEF;
    // The dictionary gets an entry to show that the plain form leaves it out: extras does not
    // appear in the expected text.
    s.extras["x"] = 1;
    // Written as its declared class: name and rank appear, the badge does not, and nothing tells
    // the reader that it was a Policeman.
    s.chief = std::make_shared<Policeman>();
    std::string fast = Serializer::ObjectToJsonFast(s, false);
    // The fast form ignores the flag that makes ObjectToJson indent its output.
    EXPECT_EQ(fast, Serializer::ObjectToJsonFast(s, true));
    EXPECT_EQ(fast,
              R"({"title":"default","level":1,"ratio":0.1,"big":0,"open":true,"rank":7,"section":{"limit":5,"factor":0.25},)"
              R"("chief":{"name":"nobody","rank":0},"deputy":null,"members":[],"tags":["ctor"]})");
    std::string pretty = Serializer::ObjectToJson(s, true);
    EXPECT_NE(pretty.find("\n    \"level\": 1"), std::string::npos) << pretty;
    EXPECT_EQ(nlohmann::json::parse(pretty), nlohmann::json::parse(fast));
    EXPECT_EQ(Serializer::ObjectToJson(s, false), fast);
}

TEST(SerializerJson, ReadingKeepsConstructorValuesAndIgnoresUnknownMembers) {
    auto s = Serializer::ParseJsonFast<Station>(
        R"({"level": 9, "unknown": {"deep": [1, 2]}, "rank": 3, "section": {"factor": 2},
            "extras": {"x": 1}, "secret": 1, "tags": ["a", "b"], "ratio": 1, "big": 5.0,
            "members": [{"name": "m", "badge": 4}, null]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 9);
    EXPECT_EQ(s->title, "default");
    EXPECT_EQ(s->rank, Rank::OFFICER);
    // Reading fills the existing section instead of replacing it, so limit keeps its default
    // although only factor was given.
    EXPECT_EQ(s->section.limit, 5);
    EXPECT_EQ(s->section.factor, 2.0f);
    EXPECT_TRUE(s->extras.empty());  // a dictionary is not read
    EXPECT_EQ(s->secret, 42);
    EXPECT_EQ(s->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s->ratio, 1.0f);
    // 5.0 is accepted for an integer because it has no fraction; 1.5 is refused below.
    EXPECT_EQ(s->big, 5);
    ASSERT_EQ(s->members.size(), 2u);
    const auto& member0 = *s->members[0];
    EXPECT_EQ(typeid(member0), typeid(TeamMember));  // no derived types in this form
    EXPECT_EQ(s->members[0]->name, "m");
    EXPECT_EQ(s->members[1], nullptr);

    // The array has no terminating zero, so the reader has to go by the length of the span.
    const std::uint8_t bytes[] = {'{', '"', 'l', 'e', 'v', 'e', 'l', '"', ':', '2', '}'};
    EXPECT_EQ(Serializer::ParseJsonFast<Station>(std::span<const std::uint8_t>(bytes))->level, 2);

    // One bad input for each rule: a fraction for an integer, a number for a flag, a number for a
    // text, a list as the root, a cut-off document and an empty one.
    for (const char* bad : {R"({"level": 1.5})", R"({"open": 1})", R"({"title": 3})", R"([1])", "{", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Serializer::ParseJsonFast<Station>(bad), SerializationError);
    }
    // Without references the plain form cannot write a cycle: it says so.
    auto a = std::make_shared<Node>();
    // The node points to itself, so writing values alone would never end.
    a->next = a;
    EXPECT_THROW(Serializer::ObjectToJson(a, false), SerializationError);
    // Frees the node, which otherwise owns itself.
    a->next.reset();
}

TEST(SerializerJson, NumbersBeyondTheirMembersRangeAreRefused) {
    // A float member beyond the float range would read as infinity, which no
    // writer can put back; a double member has only the text's own range.
    for (const char* bad : {R"({"ratio": 1e39})", R"({"ratio": -1e39})", R"({"ratio": 1e400})",
                            R"({"section": {"factor": 3.5e38}})", R"({"value": 1e400})", R"({"value": -1e999})"}) {
        SCOPED_TRACE(bad);
        // Picks the class that has the field: value belongs to Node, and Station would skip it as
        // unknown and report nothing.
        if (std::string(bad).find("value") != std::string::npos) {
            EXPECT_THROW(Serializer::ParseJsonFast<Node>(bad), SerializationError);
        } else {
            EXPECT_THROW(Serializer::ParseJsonFast<Station>(bad), SerializationError);
        }
    }
    // The largest float, written as its shortest text, reads back as itself.
    Station largest;
    // The printed text is short, but must still round back to exactly this float and not tip over
    // into infinity.
    largest.ratio = std::numeric_limits<float>::max();
    auto back = Serializer::ParseJsonFast<Station>(Serializer::ObjectToJsonFast(largest, false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ratio, std::numeric_limits<float>::max());
    // Far beyond the float range yet fine for a double, so the limit depends on the type of the
    // member.
    EXPECT_EQ(Serializer::ParseJsonFast<Node>(R"({"value": 1e300})")->value, 1e300);
}

TEST(SerializerJson, NullableNumbersAreBareInThePlainFormAndObjectsInTheGraph) {
    Census c;
    c.population = MakeNullable<NullableInt>(1200);
    EXPECT_EQ(Serializer::ObjectToJsonFast(c, false), R"({"population":1200,"osmId":null})");
    EXPECT_NE(Serializer::SaveObjectGraphToString(c).find(R"("value": 1200)"), std::string::npos);

    // The plain reader takes a bare number as well as the object form of the graph. Null and a
    // missing member both leave the pointer empty.
    struct Case {
        const char* json;
        bool hasPopulation;
        int32_t population;
    } cases[] = {{R"({"population": 7})", true, 7},
                 {R"({"population": {"value": 8}})", true, 8},
                 {R"({"population": null})", false, 0},
                 {R"({})", false, 0}};
    for (const auto& k : cases) {
        auto read = Serializer::ParseJsonFast<Census>(k.json);
        ASSERT_TRUE(read) << k.json;
        ASSERT_EQ(read->population != nullptr, k.hasPopulation) << k.json;
        if (k.hasPopulation) {
            EXPECT_EQ(read->population->value, k.population) << k.json;
        }
    }
    // Too large for 32 bits, so the long form must not pass through an int.
    EXPECT_EQ(Serializer::ParseJsonFast<Census>(R"({"osmId": 9000000001})")->osmId->value, 9000000001LL);
    // The range check, the refusal of texts and the refusal of fractions also hold for nullable
    // numbers.
    for (const char* bad : {R"({"population": 3000000000})", R"({"population": "7"})", R"({"population": 1.5})"})
        EXPECT_THROW(Serializer::ParseJsonFast<Census>(bad), SerializationError) << bad;
}

// --- XML -----------------------------------------------------------------------

TEST(SerializerXml, DerivedTeamMembersRoundTripWhereTheBaseIsDeclared) {
    TempDir dir;
    Station s;
    // The < has to be escaped in the file and come back unchanged.
    s.title = "a < b";
    s.ratio = 0.1f;
    auto p = std::make_shared<Policeman>();
    p->badge = 12;
    p->rank = Rank::CHIEF;
    s.chief = p;
    s.members = {std::make_shared<Medic>(), std::make_shared<TeamMember>()};
    // XML skips dictionaries such as this one, so neither the name extras nor its entry may
    // appear.
    s.extras["skipped"] = 1;
    fs::path file = dir.path / "station.xml";
    Serializer::SaveXml(file.string(), s);
    std::string xml = ReadFile(file);
    EXPECT_NE(xml.find("<ratio>0.1</ratio>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<rank>CHIEF</rank>"), std::string::npos) << xml;
    // chief is declared as TeamMember, so the element carries the real class in xsi:type; without
    // it the badge could not be restored.
    EXPECT_NE(xml.find("xsi:type=\"Policeman\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("extras"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<Station xmlns"), std::string::npos) << "no namespace attributes on the root";

    auto back = Serializer::LoadXml<Station>(file.string());
    ASSERT_TRUE(back && back->chief);
    auto* police = dynamic_cast<Policeman*>(back->chief.get());
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->badge, 12);
    EXPECT_EQ(police->rank, Rank::CHIEF);
    EXPECT_EQ(back->title, "a < b");
    EXPECT_EQ(back->ratio, 0.1f);
    ASSERT_EQ(back->members.size(), 2u);
    EXPECT_NE(dynamic_cast<Medic*>(back->members[0].get()), nullptr);
    const auto& member1 = *back->members[1];
    EXPECT_EQ(typeid(member1), typeid(TeamMember));
    EXPECT_EQ(back->deputy, nullptr);

    // The verbose parser has no extra types.
    XmlSerializer verbose = Serializer::GetVerboseXmlParser(engine::typeOf<Station>(), "station.xml");
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size());
    // It therefore refuses the Policeman in the very text that LoadXml has just read.
    EXPECT_THROW(verbose.Deserialize(bytes), SerializationError);
}

TEST(SerializerXml, ReadingSkipsUnmatchedContentAndChecksTheRootClass) {
    auto s = Serializer::LoadXmlFromText<Station>(R"(<?xml version="1.0"?>
<Station level="4" texten="ignored">
  <description>free text</description>
  <title>T</title>
  <!-- a comment -->
  <unknown><title>inner</title></unknown>
  <members>
    <TeamMember><name>a</name></TeamMember>
    <Fireman><name>f</name></Fireman>
    <Truck><seats>1</seats></Truck>
  </members>
  <tags><string>x</string><int>3</int><string> y </string></tags>
  <open>false</open>
  <deputy xsi:type="Medic" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><kits>3</kits></deputy>
</Station>)");
    ASSERT_TRUE(s);
    // level stands in an attribute here although the writer uses elements: an unmarked field may
    // come from either.
    EXPECT_EQ(s->level, 4);
    // The title inside the unknown element must not replace the real one, so unknown elements are
    // skipped with all their contents.
    EXPECT_EQ(s->title, "T");
    // The Truck is a registered class but no team member, so it is left out of the list without an
    // error.
    ASSERT_EQ(s->members.size(), 2u);
    EXPECT_NE(dynamic_cast<Fireman*>(s->members[1].get()), nullptr);
    // Only string elements count, so the int is skipped, and the blanks around y are kept.
    EXPECT_EQ(s->tags, (std::vector<std::string>{"x", " y "}));
    EXPECT_FALSE(s->open);
    ASSERT_NE(dynamic_cast<Medic*>(s->deputy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Medic&>(*s->deputy).kits, 3);
    EXPECT_EQ(s->section.limit, 5);

    // A root of another known class raises InvalidCastError; an unknown root such as Burglar
    // raises SerializationError below.
    EXPECT_THROW(Serializer::LoadXmlFromText<Station>("<Truck><seats>1</seats></Truck>"), engine::InvalidCastError);
    // xsi:nil on the root is the XML counterpart of a null document and gives a null pointer.
    EXPECT_EQ(Serializer::LoadXmlFromText<Station>(
                  R"(<Station xsi:nil="true" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/>)"),
              nullptr);
    // A file that cannot be read gives empty content, which the reader rejects.
    EXPECT_THROW(Serializer::LoadXmlFromText<Station>(""), SerializationError);
    EXPECT_THROW(Serializer::LoadXml<Station>("/nonexistent/station.xml"), SerializationError);
    // The root element may name a derived class; the caller still gets it as a TeamMember pointer.
    auto member = Serializer::LoadXmlFromText<TeamMember>("<Medic><kits>2</kits></Medic>");
    EXPECT_NE(dynamic_cast<Medic*>(member.get()), nullptr);

    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<next>";
    for (int i = 0; i < 10000; ++i) deep += "</next>";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"unknown root", "<Burglar/>"},
        {"malformed", "<Station><title>x</Station>"},
        {"bad number", "<Station><level>many</level></Station>"},
        {"bad enum name", "<Station><rank>GENERAL</rank></Station>"},
        {"derived type that is not a team member",
         R"(<Station><chief xsi:type="Truck" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/></Station>)"},
        {"10,000 nested elements", "<Node>" + deep + "</Node>"},
    };
    // Entities are never expanded: the reference stays as it was written.
    auto entity = Serializer::LoadXmlFromText<Station>(
        "<!DOCTYPE Station [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Station><title>&x;</title></Station>");
    EXPECT_EQ(entity->title, "&x;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This document has a Node as its root, so it must be read as one; read as a Station, the
        // wrong root could hide the depth check.
        if (std::string_view(c.what) == "10,000 nested elements")
            EXPECT_THROW(Serializer::LoadXmlFromText<Node>(c.text), SerializationError);
        else
            EXPECT_THROW(Serializer::LoadXmlFromText<Station>(c.text), SerializationError);
    }
}

TEST(SerializerXml, MarkedFieldsUseTheirDocumentNamesAndFlatLists) {
    const char* text = R"(<roster name="night" loads=" 1 2.5  -3 " hours="4">
  <person><name>a</name></person>
  <other/>
  <person><name>b</name></person>
  <label>not the label</label>
</roster>)";
    XmlSerializer reader(engine::typeOf<Shift>(), {});
    // The document's root is called roster, not Shift. From here on the reader expects and writes
    // that name.
    reader.WithRoot("roster");
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
    engine::ObjectRef obj = reader.Deserialize(bytes);
    ASSERT_TRUE(obj);
    const Shift& s = *obj.As<Shift>();
    // label is marked as the attribute name, so the label element in the text does not count.
    EXPECT_EQ(s.label, "night");
    ASSERT_TRUE(s.loads);
    // Blanks at either end and double blanks between the numbers are accepted; the writer puts out
    // single ones.
    EXPECT_EQ(*s.loads, (std::vector<float>{1, 2.5f, -3}));
    // The setter turned the text 4 into 8.
    EXPECT_EQ(s.hours, 8);
    ASSERT_EQ(s.crew.size(), 2u);  // the constructor's entry is replaced
    // The other element between the two persons does not end the list.
    EXPECT_EQ(s.crew[1]->name, "b");
    EXPECT_FALSE(s.spare);  // no item: absent, not empty

    // Written back in the same form, and read again the same.
    const std::string written = reader.Serialize(obj);
    EXPECT_NE(written.find("<roster "), std::string::npos) << written;
    EXPECT_NE(written.find(" name=\"night\""), std::string::npos) << written;
    EXPECT_NE(written.find("loads=\"1 2.5 -3\""), std::string::npos) << written;
    // The items must appear as person elements, with no wrapper named after the field.
    EXPECT_EQ(written.find("<crew"), std::string::npos) << written;
    auto again = reader.Deserialize(std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    EXPECT_EQ(again.As<Shift>()->crew.size(), 2u);
    EXPECT_EQ(again.As<Shift>()->hours, 16);  // the property wrote 8, the setter doubles it

    // The 8 is the length of the text. The root set above replaces the class name, so the class
    // name itself is now refused.
    EXPECT_THROW(reader.Deserialize(std::span(reinterpret_cast<const std::uint8_t*>("<Shift/>"), 8)),
                 SerializationError);
}

TEST(SerializerObjectGraph, ListEntriesOfUnknownClassesAreLeftOutWithAWarning) {
    LogCapture log;
    // The Burglar is dropped with one warning and its id remembered as lost, so the later
    // reference to 1 is dropped with a second warning; only the Medic stays. As the single member
    // chief, the same class would fail the whole document.
    auto s = Serializer::ParseObjectGraph<Station>(R"({"members": [
        {"$id": "1", "$type": "Burglar", "name": "x"}, {"$type": "Medic", "name": "m"}, {"$ref": "1"}]})");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->members.size(), 1u);
    EXPECT_EQ(s->members[0]->name, "m");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Burglar"));

    // An object first written inside the unknown one is lost with it: later
    // references to it are left out too, not taken for a broken document.
    LogCapture nested;
    auto t = Serializer::ParseObjectGraph<Station>(R"({"members": [
        {"$type": "Burglar", "accomplice": {"$id": "2", "$type": "Medic", "name": "n"}},
        {"$type": "Medic", "name": "m"}, {"$ref": "2"}]})");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->members.size(), 1u);
    EXPECT_EQ(t->members[0]->name, "m");
    EXPECT_EQ(nested.Count(LogLevel::Warning), 2u);
}

TEST(SerializerXml, StringNiceDictionaryPairsKeysWithValues) {
    // Keys and values pair up in the order they arrive, whichever comes first: a takes 1, then 2
    // waits for b. The empty key is dropped with its value 3, c takes 4, and the last key has no
    // value and is dropped.
    auto t = Serializer::LoadXmlFromText<Texts>(
        "<Texts><lines><key>a</key><value>1</value><value>2</value><key>b</key>"
        "<key></key><value>3</value><key>c</key><value>4</value><key>dangling</key></lines><after>5</after></Texts>");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lines.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t->lines.Item("a"), "1");
    EXPECT_EQ(t->lines.Item("b"), "2");
    EXPECT_EQ(t->lines.Item("c"), "4");
    EXPECT_EQ(t->after, 5);  // the element after the map is read as usual

    // Another node ends the pairs; a repeated key keeps its first value.
    LogCapture log;
    // Reading stops at the other element, so z is never added. The second a goes through the
    // logging Add, which reports it and keeps 1.
    auto u = Serializer::LoadXmlFromText<Texts>(
        "<Texts><lines><key>a</key><value>1</value><key>a</key><value>9</value><other/><key>z</key><value>z</value>"
        "</lines></Texts>");
    EXPECT_EQ(u->lines.Keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(u->lines.Item("a"), "1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Key/ID already exists error: 'a'"));

    Texts w;
    w.lines.Add("k1", "v1");
    w.lines.Add("k0", "v0");
    TempDir dir;
    Serializer::SaveXml((dir.path / "t.xml").string(), w);
    std::string xml = ReadFile(dir.path / "t.xml");
    // k1 comes before k0 because the file follows the adding order, not the alphabet.
    EXPECT_NE(xml.find("<lines>\n    <key>k1</key>\n    <value>v1</value>\n    <key>k0</key>"), std::string::npos) << xml;
    auto back = Serializer::LoadXml<Texts>((dir.path / "t.xml").string());
    EXPECT_EQ(back->lines.Keys(), (std::vector<std::string>{"k1", "k0"}));
    EXPECT_EQ(back->lines.Item("k0"), "v0");
}

TEST(SerializerFacade, FileUrlsAndNames) {
    // The path is tidied before the URL is built, so b/.. disappears.
    EXPECT_EQ(Serializer::GetFileURL("/a/b/../c.xml"), "file:///a/c.xml");
    // A relative path is made absolute, as this form of URL requires.
    EXPECT_EQ(Serializer::GetFileURL("x.xml").rfind("file:///", 0), 0u);
    // An unreadable file gives no bytes and no exception here; the error comes later, when the
    // reader refuses the empty content.
    EXPECT_TRUE(Serializer::ReadUrlBytes("file:///nonexistent/file").empty());
    // The derived classes that XML accepts beside the declared one. Truck is registered but not
    // listed here.
    EXPECT_EQ(Serializer::ExtraTypes(), (std::vector<std::string>{"Policeman", "Medic", "Fireman"}));
    // This attribute and the description element below are passed over on purpose, as in the
    // Station text of the skipping test.
    EXPECT_EQ(Serializer::IgnoredAttributes(), std::vector<std::string>{"texten"});
    EXPECT_EQ(Serializer::IgnoredElements(), std::vector<std::string>{"description"});
    // A fresh shared serializer reads what the old one wrote.
    Station s;
    s.level = 3;
    std::string text = Serializer::SaveObjectGraphToString(s);
    // Replaces the shared serializer between writing and reading, so the text must hold everything
    // that the reader needs.
    Serializer::CreateNewFsSerializer();
    EXPECT_EQ(Serializer::ParseObjectGraph<Station>(text)->level, 3);
}
