// A suite of tests on the game's own content.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"

namespace vantrel::test {

/// The fixture `Base` with every game class registered and the game's content opened once for the
/// suite; what the suite loaded goes after it, while the object table still exists.
template <class Base>
class WithGameContent : public Base {
protected:
    static void SetUpTestSuite() {
        RegisterAllTypes();
        const char* folder = std::getenv("VANTREL_CONTENT");
        ASSERT_TRUE(folder && Content::Open(folder)) << "the game's content is not found";
    }
    static void TearDownTestSuite() { Resources::Clear(); }
};

}  // namespace vantrel::test
