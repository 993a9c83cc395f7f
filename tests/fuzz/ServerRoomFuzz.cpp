// libFuzzer target; built by the fuzz preset (cmake --preset fuzz), run by tests/fuzz/run-briefly.sh.
#include "fuzz/ServerTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantrel::fuzz::ServerRoom(data, size);
    return 0;
}
