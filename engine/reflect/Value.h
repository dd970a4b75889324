#pragma once
// The dynamic value of the class registry: what a field read gives, what a
// method call takes and returns. A value carries its exact run-time type:
// an object reference names the object's most-derived registered class.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/reflect/ReflectFwd.h"

namespace engine {

// Raised by the registry for a value of the wrong type (a field set, a method
// argument, a conversion).
class ReflectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class InvalidCastError : public ReflectError {
public:
    using ReflectError::ReflectError;
};
class NullReferenceError : public ReflectError {
public:
    using ReflectError::ReflectError;
};

// A member of a registered enumeration.
struct EnumValue {
    const TypeInfo* type = nullptr;
    std::int64_t value = 0;
    bool operator==(const EnumValue&) const = default;
};

// A reference to an object of a registered class, list or dictionary type.
// `ptr` points at the object seen as `type`; it may own the object (a
// shared_ptr held by the game), share its owner's lifetime (a field inside an
// owned object) or own nothing (an object that lives elsewhere, such as a
// scene component).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::shared_ptr<void> p, const TypeInfo* t) : ptr_(std::move(p)), type_(t) {}

    // The reference with the object's dynamic type (for polymorphic classes
    // whose most-derived type is registered). Defined in Reflect.h.
    template <class T>
    static ObjectRef Of(const std::shared_ptr<T>& p);
    template <class T>
    static ObjectRef Of(T* p, const std::shared_ptr<void>& owner = {});

    void* get() const { return ptr_.get(); }
    const std::shared_ptr<void>& shared() const { return ptr_; }
    const TypeInfo* type() const { return type_; }
    explicit operator bool() const { return ptr_.get() != nullptr; }

    // The object seen as `target` (itself or one of its bases); nullptr when
    // the object is not a `target`.
    void* PointerAs(const TypeInfo* target) const;
    template <class T>
    T* As() const;

    // Identity: the same object seen as the same type.
    bool operator==(const ObjectRef& o) const { return ptr_.get() == o.ptr_.get() && type_ == o.type_; }

private:
    std::shared_ptr<void> ptr_;
    const TypeInfo* type_ = nullptr;
};

// The constructors and the comparison are defined in Reflect.cpp: each one
// instantiates the variant's converting machinery, which every file that
// includes this header would otherwise compile again.
class Value {
public:
    Value() = default;
    Value(bool v);
    Value(std::int32_t v);
    Value(std::int64_t v);
    Value(float v);
    Value(double v);
    Value(std::string v);
    Value(const char* v);
    // Without this a pointer would silently become a bool; objects go
    // through ObjectRef::Of.
    template <class T>
    Value(T*) = delete;
    Value(EnumValue v);
    // A null reference is none.
    Value(ObjectRef v);

    // Any C++ value the registry knows (an enumeration, a shared_ptr to a
    // registered class, a list...). Defined in Reflect.h.
    template <class T>
    static Value From(const T& v);
    // The value as the C++ type T; raises InvalidCastError when it is not one.
    template <class T>
    T To() const;

    bool IsNone() const { return data_.index() == 0; }
    // The exact run-time type; nullptr for none.
    const TypeInfo* Type() const;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data_);
    }
    // Direct access to the stored alternative (bool, std::int32_t, std::int64_t,
    // float, double, std::string, EnumValue, ObjectRef); raises
    // InvalidCastError for another alternative.
    template <class T>
    const T& Get() const {
        if (auto p = std::get_if<T>(&data_)) return *p;
        throw InvalidCastError(CastMessage());
    }

    bool IsNumber() const { return data_.index() >= 2 && data_.index() <= 5; }
    // Numbers only: the value as a double (integers exactly up to 2^53).
    double AsDouble() const;

    // Readable text: numbers (floats in their shortest form), texts as they
    // are, enum member names, "null", and the type name of objects.
    std::string ToString() const;
    std::string TypeName() const;

    // Same type and equal content; objects by identity.
    bool operator==(const Value& o) const;

private:
    using Data =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, EnumValue, ObjectRef>;
    std::string CastMessage() const;
    Data data_;
};

// Shortest text that reads back as the same float (0.1, not 0.100000001).
std::string FormatFloat(float v);
std::string FormatDouble(double v);

}  // namespace engine
