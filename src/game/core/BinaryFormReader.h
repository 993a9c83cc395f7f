#pragma once
// A reader of the older binary save form, an object graph of records. It builds nothing but
// containers, their entries, strings and byte arrays, and checks every length and count against the
// bytes left, so hostile input fails instead of allocating or reading past the end.
#include <cstdint>
#include <span>
#include <string>

#include "game/core/DataContainer.h"

namespace vantrel {

/// Reads the older binary form of a saved-data container.
class BinaryFormReader {
public:
    enum class Outcome {
        Container,  ///< the root is a container
        OtherRoot,  ///< the stream is readable, but its root is something else or absent
        Failed,     ///< not a stream of this form, or a damaged one
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        DataContainer container;
        std::string error;
    };
    static Result Read(std::span<const uint8_t> bytes);
};

}  // namespace vantrel
