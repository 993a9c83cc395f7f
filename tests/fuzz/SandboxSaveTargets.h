#pragma once
// The fuzz entry point of the sandbox save folder's files. The libFuzzer target beside this file calls
// it, and the game's tests run it over mutated seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/sandbox/save/SandboxSaveRecords.h"

namespace vantrel::fuzz {

namespace detail {
/// Whatever reads must write, read back and write the same bytes again.
template <class R>
void ReadsBackTheSame(std::string_view text) {
    R first;
    if (!SandboxSaveJson::Read(text, first)) return;
    const std::string written = SandboxSaveJson::Write(first);
    R second;
    if (!SandboxSaveJson::Read(written, second)) std::abort();
    if (SandboxSaveJson::Write(second) != written) std::abort();
}
}  // namespace detail

/// Any bytes as each file of a save folder and each device record.
inline void SandboxSaveFiles(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    detail::ReadsBackTheSame<Sandbox_Save_Manifest>(text);
    detail::ReadsBackTheSame<Sandbox_WireData>(text);
    detail::ReadsBackTheSame<Sandbox_PropData>(text);
    detail::ReadsBackTheSame<Sandbox_Dynamite>(text);
    detail::ReadsBackTheSame<Sandbox_Balloons>(text);
}

}  // namespace vantrel::fuzz
