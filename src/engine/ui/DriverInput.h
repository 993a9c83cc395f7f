#pragma once
// The test driver's pointer, key and picture commands. They enter where the platform's events enter,
// so a hidden, covered or disabled button cannot be clicked by the driver either.
namespace vantrel::ui {

/// Registers click, type, key, button, look, drag and screenshot, and the source of visible texts.
void AddDriverCommands();

}  // namespace vantrel::ui
