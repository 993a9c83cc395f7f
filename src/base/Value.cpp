#include "base/Value.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vantrel {

std::string KindName(const ValueKind& kind) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(kind.name());
}

}  // namespace vantrel
