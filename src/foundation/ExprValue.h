#pragma once
// Interim literal value until the class registry's dynamic value lands.
#include <string>
#include <variant>
using ExprValue = std::variant<std::monostate, float, std::string>;
struct ExprContext {};
