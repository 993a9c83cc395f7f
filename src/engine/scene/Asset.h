#pragma once
// A data asset: a described class loaded from content, shared by everyone who loads its path.
#include "engine/scene/Object.h"

namespace vantrel {

template <class T>
class Type;

class Asset : public Object {
public:
    static void Describe(Type<Asset>&) {}
    /// The content path it was loaded from.
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

}  // namespace vantrel
