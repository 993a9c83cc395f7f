// libFuzzer target for the sandbox save folder's files; built like StoredContainerFuzz.cpp.
#include "fuzz/SandboxSaveTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantrel::fuzz::SandboxSaveFiles(data, size);
    return 0;
}
