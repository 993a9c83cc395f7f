#pragma once
// The system clipboard, or a private one when there is no window (tests, headless runs).
#include <string>

namespace vantrel::Clipboard {

void SetText(const std::string& text);
std::string GetText();

}  // namespace vantrel::Clipboard
