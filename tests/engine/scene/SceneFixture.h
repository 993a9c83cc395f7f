#pragma once
// A clean runtime for each scene test, with frames stepped by hand.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"

namespace vantrel::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
    static void Step(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Runtime::Get().Frame(seconds);
    }
};

}  // namespace vantrel::test
