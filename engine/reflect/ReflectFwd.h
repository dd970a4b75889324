#pragma once
// The light half of the class registry: what a class's own header needs to
// declare that it is registered. Registration itself lives in the class's .cpp
// (see engine/reflect/Reflect.h for how to write it).
//
//   class Squad {
//   public:
//       static void Describe(engine::ClassBuilder<Squad>& c);
//       ...
//   };
//   enum class Team { POLICE, MEDIC, FIRE };
//   void Describe(engine::EnumBuilder<Team>& e);

namespace engine {

template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;
class TypeInfo;
class Value;
class ObjectRef;

// The registry's description of T (defined in Reflect.h); declared here so
// that a class's header can say where its description is instantiated.
template <class T>
const TypeInfo* typeOf();

// Put on methods that scripts may call.
struct ScriptCallable {};

}  // namespace engine
