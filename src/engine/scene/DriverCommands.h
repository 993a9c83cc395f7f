#pragma once
// Commands of the test driver that an engine layer answers (pointer and keys, pictures, visible
// texts). The game never calls these; the driver reads one command a line and looks it up here.
#include <functional>
#include <string>
#include <vector>

namespace vantrel::DriverCommands {

/// Answers with the members of the reply's JSON object (without braces), or throws
/// std::runtime_error with the reason.
using Handler = std::function<std::string(const std::vector<std::string>& arguments)>;

void Add(const std::string& name, Handler handler, std::string help);
const Handler* Find(const std::string& name);
std::vector<std::pair<std::string, std::string>> Help();

/// The visible texts of the interface, in drawing order; the widget layer provides them.
void SetTextSource(std::function<std::vector<std::string>()> source);
std::vector<std::string> VisibleTexts();

}  // namespace vantrel::DriverCommands
