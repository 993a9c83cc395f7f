// libFuzzer target for the profile's JSON form; built like StoredContainerFuzz.cpp.
#include "fuzz/SaveFormTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantrel::fuzz::ProfileText(data, size);
    return 0;
}
