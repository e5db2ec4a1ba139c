#pragma once
// Readable class name of a C++ type ("GameManager" for Vornik::GameManager), for log lines.
#include <string>
#include <typeinfo>

namespace Vornik {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace Vornik
