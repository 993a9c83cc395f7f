// libFuzzer target for the stored container (both forms); built by the fuzz preset (cmake --preset fuzz).
#include "fuzz/SaveFormTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantrel::fuzz::StoredContainer(data, size);
    return 0;
}
