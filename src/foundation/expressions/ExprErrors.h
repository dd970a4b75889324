#pragma once
// Failures raised while tokenizing, parsing, verifying or evaluating a script.
// They never leave the entry points' callers: those catch, log and go on.
#include <stdexcept>
#include <string>

// A general failure with one of the language's exact messages.
class ExprError : public std::runtime_error {
public:
    explicit ExprError(const std::string& message) : std::runtime_error(message) {}
};

// A none value reached a place that needs an object or an operand.
class ExprNullReference : public ExprError {
public:
    ExprNullReference() : ExprError("Object reference not set to an instance of an object.") {}
};

// An operand or a converted value has a type the operation cannot take.
class ExprInvalidCast : public ExprError {
public:
    ExprInvalidCast() : ExprError("Specified cast is not valid.") {}
    explicit ExprInvalidCast(const std::string& message) : ExprError(message) {}
};
