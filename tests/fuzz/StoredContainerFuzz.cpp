// libFuzzer target for the stored container (both forms). Build with clang:
//   clang++ -std=c++20 -fsanitize=fuzzer,address -Isrc -Itests tests/fuzz/StoredContainerFuzz.cpp \
//     build/src/libvantrel_game.a ... (the game and base libraries)
#include "fuzz/SaveFormTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantrel::fuzz::StoredContainer(data, size);
    return 0;
}
