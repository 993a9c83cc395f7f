/*
 * Keeps the state of the running program in file-local variables behind free functions. The quit
 * flag is atomic and the argument map has its own lock; the folder, language and headless flag
 * have neither, so they belong to start-up, before other threads read them.
 */
#include "engine/scene/Application.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

namespace vantrel::Application {
namespace {
std::atomic<bool> quit{false};
std::string dataFolder;
bool dataWritable = false;
bool headless = false;

std::string LanguageFromEnvironment() {
    // The first of these that is set and names a language wins, as the C library reads them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        // "C", "POSIX" and forms like "C.UTF-8" name no language, so the next variable is tried.
        if (text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0) continue;
        std::string code;
        // Takes the leading letters in lower case: "pt_BR.UTF-8" stops at the underscore and
        // leaves "pt".
        for (char ch : text) {
            if (ch < 'a' || ch > 'z') {
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch - 'A' + 'a');
                else
                    break;
            }
            code += ch;
        }
        if (code.size() >= 2) return code.substr(0, 2);
    }
    return "en";
}
std::string& Language() {
    // The environment is read once, on first use; later changes to it go unnoticed.
    static std::string language = LanguageFromEnvironment();
    return language;
}
std::mutex argumentsLock;
std::map<std::string, std::string>& Arguments() {
    static std::map<std::string, std::string> arguments;
    return arguments;
}
}  // namespace

void SetArgument(const std::string& name, std::string value) {
    std::lock_guard guard(argumentsLock);
    Arguments()[name] = std::move(value);
}

std::string Argument(const std::string& name) {
    // The copy is made under the lock, so a later SetArgument cannot change the text the caller
    // holds.
    std::lock_guard guard(argumentsLock);
    auto it = Arguments().find(name);
    return it == Arguments().end() ? std::string() : it->second;
}

void RequestQuit() {
    quit = true;
}
bool QuitRequested() {
    return quit;
}
void ClearQuit() {
    quit = false;
}
const std::string& DataFolder() {
    return dataFolder;
}
void SetDataFolder(std::string folder, bool writable) {
    dataFolder = std::move(folder);
    dataWritable = writable;
}
bool DataWritable() {
    return dataWritable;
}
std::string DataPath(const std::string& name) {
    // Needs SetDataFolder first: "/data" and "log.txt" give "/data/log.txt".
    return dataFolder + "/" + name;
}
const std::string& SystemLanguage() {
    return Language();
}
void SetSystemLanguage(std::string code) {
    Language() = std::move(code);
}
bool Headless() {
    return headless;
}
void SetHeadless(bool value) {
    headless = value;
}
const std::string& Version() {
    static const std::string version = VANTREL_VERSION;
    return version;
}

}  // namespace vantrel::Application
