#pragma once
// A dynamically typed value: remote-call arguments, instantiation data, described fields read by tests.
// The kind is the value's exact type: an int32 is not an int64, a derived record is not its base.
#include <any>
#include <string>
#include <typeinfo>
#include <vector>

namespace vantrel {

using Value = std::any;
using ValueKind = std::type_info;

/// The readable name of a kind, as "int", "std::string" or "vantrel::Vector3".
std::string KindName(const ValueKind& kind);

template <class T>
const T* ValueAs(const Value& value) {
    return std::any_cast<T>(&value);
}

}  // namespace vantrel
