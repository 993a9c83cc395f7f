/*
 * Holds a table from command name to handler and help text, plus one replaceable source of visible
 * texts. Both live in function-local statics, so a layer may register even during static
 * initialisation.
 */
#include "engine/scene/DriverCommands.h"

#include <map>

namespace vantrel::DriverCommands {
namespace {
struct Entry {
    Handler handler;
    std::string help;
};
std::map<std::string, Entry>& Table() {
    static std::map<std::string, Entry> table;
    return table;
}
std::function<std::vector<std::string>()>& TextSource() {
    static std::function<std::vector<std::string>()> source;
    return source;
}
}  // namespace

void Add(const std::string& name, Handler handler, std::string help) {
    // Adding a known name replaces its handler and help.
    Table()[name] = {std::move(handler), std::move(help)};
}

const Handler* Find(const std::string& name) {
    auto it = Table().find(name);
    // The pointer leads into the map's own node, so adding other commands leaves it valid.
    return it == Table().end() ? nullptr : &it->second.handler;
}

std::vector<std::pair<std::string, std::string>> Help() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, entry] : Table()) out.emplace_back(name, entry.help);
    return out;
}

void SetTextSource(std::function<std::vector<std::string>()> source) {
    TextSource() = std::move(source);
}

std::vector<std::string> VisibleTexts() {
    return TextSource() ? TextSource()() : std::vector<std::string>{};
}

}  // namespace vantrel::DriverCommands
