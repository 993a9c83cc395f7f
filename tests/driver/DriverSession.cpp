/*
 * Runs text commands against the live game between frames and answers on standard output with
 * lines of JSON. Push queues lines from the reader thread; AfterFrame takes them in order and
 * hands each to Execute, which returns a result, asks to be called again next frame, or throws. A
 * command that is still waiting holds back those behind it. The lock guards only the queue, so the
 * running command and the quit flag belong to the frame thread.
 */
#include "driver/DriverSession.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/content/ContentNode.h"
#include "engine/scene/DriverCommands.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace vantrel {
namespace {
using nlohmann::json;

constexpr double UntilLimit = 60;  // real seconds before "until" gives up

// Strips the outer braces so that Reply can put the members after "ok": {"count":2} becomes
// "count":2, and an empty object becomes an empty string.
std::string Members(const json& object) {
    std::string text = object.dump();
    return text.size() > 2 ? text.substr(1, text.size() - 2) : std::string();
}

// Skips the given number of words and returns the rest of the line with its inner spacing, which
// joining the split words again would lose. "set A b x  y" with 3 gives "x  y"; a line that ends
// within the skipped words gives an empty string.
std::string Rest(const std::string& line, std::size_t words) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < words; ++i) {
        at = line.find_first_not_of(' ', at);
        at = line.find(' ', at);
        if (at == std::string::npos) return {};
    }
    return Trim(line.substr(at));
}

// Throws instead of returning null, so callers can use the result directly and AfterFrame turns
// the message into an error reply.
const TypeInfo& ClassNamed(const std::string& name) {
    const TypeInfo* type = TypeRegistry::Get().Find(name);
    if (!type || !type->isComponent) throw std::runtime_error("unknown class " + name);
    return *type;
}

json Instance(Component& c, const std::string& field) {
    json out = {
        {"path", c.Owner().Path()}, {"enabled", c.Enabled()}, {"active", c.Owner().ActiveInHierarchy()}};
    json fields = json::object();
    for (const FieldInfo& f : c.GetType().fields) {
        // An empty name selects all fields. The "get" command checks beforehand that a given name
        // exists, so a misspelt one is an error, not an empty object.
        if (!field.empty() && f.name != field) continue;
        fields[f.name] = json::parse(f.toJson(static_cast<Component*>(&c)), nullptr, false);
    }
    out["fields"] = fields;
    return out;
}

// Matches any part of a visible text, with case respected.
bool TextVisible(const std::string& text) {
    for (const std::string& t : DriverCommands::VisibleTexts())
        if (t.find(text) != std::string::npos) return true;
    return false;
}

const char* HelpText =
    "scene | texts | log | stats | wait SECONDS | until scene NAME | until text TEXT | get CLASS [FIELD] | "
    "set CLASS FIELD VALUE | call CLASS METHOD [ARGUMENT] | help | quit";
}  // namespace

void DriverSession::Push(std::string line) {
    std::lock_guard guard(lock_);
    lines_.push_back(std::move(line));
}

// Expects members as JSON without outer braces. The line goes out in one write and is flushed at
// once, because standard output to a pipe is buffered and the other side may be waiting for the
// answer.
void DriverSession::Reply(bool ok, const std::string& members) {
    std::string line = ok ? "{\"ok\":true" : "{\"ok\":false";
    if (!members.empty()) line += "," + members;
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void DriverSession::AfterFrame() {
    // Commands that finish at once run back to back; one that needs frames holds the rest back.
    for (int guard = 0; guard < 64 && !quit_; ++guard) {
        if (!current_) {
            // Released at the end of this block, before Execute, so the reader thread is not
            // blocked while a command runs.
            std::lock_guard hold(lock_);
            if (lines_.empty()) return;
            Current next;
            next.line = Trim(lines_.front());
            lines_.pop_front();
            next.words = Split(next.line, " ", true);
            // Both clocks start when the command gets its turn, not when it was pushed, so a
            // "wait" queued behind a slow "until" still lasts its full time.
            next.startedGame = Time::Now();
            next.startedReal = Clock::RealSeconds();
            // A blank line is dropped without a reply.
            if (next.words.empty()) continue;
            current_ = std::move(next);
        }
        try {
            std::optional<std::string> done = Execute(*current_);
            // The command stays current and is executed from the start again next frame, so a verb
            // must not change anything before it returns nullopt.
            if (!done) return;
            current_.reset();
            Reply(true, *done);
        } catch (const std::exception& e) {
            // Cleared on failure as well, otherwise the same command would throw again on each
            // pass.
            current_.reset();
            Reply(false, Members(json{{"error", e.what()}}));
        }
    }
}

// Returns JSON members without braces when done, nullopt to be called again after the next frame,
// and throws to answer with an error. Built-in verbs are tested first, so a registered handler
// with the same name is not reached.
std::optional<std::string> DriverSession::Execute(Current& c) {
    const std::vector<std::string>& w = c.words;
    const std::string& verb = w[0];
    Runtime& runtime = Runtime::Get();
    if (verb == "scene") return Members({{"scene", runtime.ActiveScene()}});
    if (verb == "texts") return Members({{"texts", DriverCommands::VisibleTexts()}});
    // Taking the lines also empties the list, so a second "log" shows only what came after the
    // first.
    if (verb == "log") return Members({{"lines", Log::TakeNewLines()}});
    if (verb == "stats") {
        const auto& s = runtime.FrameStats();
        return Members({{"frames", s.frames},
                        {"lastFrameMs", s.lastFrameMs},
                        {"averageFrameMs", s.averageFrameMs},
                        {"worstFrameMs", s.worstFrameMs},
                        {"objects", runtime.ObjectCount()},
                        {"exceptions", Guard::CaughtCount()},
                        {"time", Time::Now()},
                        {"fixedStep", Time::FixedDeltaTime()},
                        {"scene", runtime.ActiveScene()},
                        {"sceneLoads", runtime.ActiveSceneIndex()}});
    }
    if (verb == "help") {
        json commands = json::array({HelpText});
        for (const auto& [name, help] : DriverCommands::Help()) commands.push_back(name + ": " + help);
        return Members({{"commands", commands}});
    }
    if (verb == "quit") {
        // The reply is still sent, since AfterFrame tests the flag only before its next turn;
        // lines queued behind it are not run.
        quit_ = true;
        return std::string();
    }
    if (verb == "wait") {
        if (w.size() != 2) throw std::runtime_error("usage: wait SECONDS");
        const std::optional<double> seconds = ParseDouble(w[1]);
        if (!seconds || *seconds < 0) throw std::runtime_error("usage: wait SECONDS");
        // Measured in game time, unlike the limit of "until", which uses real seconds. "wait 0"
        // finishes in the same frame.
        if (Time::Now() - c.startedGame < *seconds) return std::nullopt;
        return Members({{"time", Time::Now()}});
    }
    if (verb == "until") {
        if (w.size() < 3) throw std::runtime_error("usage: until scene NAME | until text TEXT");
        // Taken from the raw line so that names with spaces work: "until text Game Over" looks for
        // "Game Over".
        const std::string what = Rest(c.line, 2);
        bool met = false;
        if (w[1] == "scene")
            met = runtime.ActiveScene() == what;
        else if (w[1] == "text")
            met = TextVisible(what);
        else
            throw std::runtime_error("usage: until scene NAME | until text TEXT");
        if (met) return std::string();
        // Tested after the condition, so one that is met late still succeeds. Real time makes the
        // wait end even if game time stands still.
        if (Clock::RealSeconds() - c.startedReal > UntilLimit)
            throw std::runtime_error("gave up waiting for " + w[1] + " '" + what + "'; scene is '" +
                                     runtime.ActiveScene() + "'");
        return std::nullopt;
    }
    if (verb == "get") {
        if (w.size() < 2) throw std::runtime_error("usage: get CLASS [FIELD]");
        const TypeInfo& type = ClassNamed(w[1]);
        const std::string field = w.size() > 2 ? w[2] : std::string();
        if (!field.empty() && !type.FindField(field))
            throw std::runtime_error(w[1] + " has no field " + field);
        json instances = json::array();
        for (Component* comp : runtime.FindAll(type, true)) instances.push_back(Instance(*comp, field));
        return Members({{"instances", instances}});
    }
    if (verb == "set") {
        if (w.size() < 4) throw std::runtime_error("usage: set CLASS FIELD VALUE");
        const TypeInfo& type = ClassNamed(w[1]);
        const FieldInfo* field = type.FindField(w[2]);
        if (!field) throw std::runtime_error(w[1] + " has no field " + w[2]);
        // The value is the whole remainder of the line read as YAML, so it may contain spaces.
        const ContentNode value = ParseYaml(Rest(c.line, 3), "set");
        int count = 0;
        for (Component* comp : runtime.FindAll(type, true)) {
            LoadContext ctx;
            // Arranging a case may set state too, unlike content.
            auto& load = field->load;
            if (!load) throw std::runtime_error(w[2] + " cannot be set");
            load(comp, value, ctx);
            // The first error ends the command; components handled earlier in the loop keep their
            // new value.
            if (!ctx.Errors().empty()) throw std::runtime_error(ctx.Errors().front());
            ++count;
        }
        return Members({{"count", count}});
    }
    if (verb == "call") {
        if (w.size() < 3) throw std::runtime_error("usage: call CLASS METHOD [ARGUMENT]");
        const TypeInfo& type = ClassNamed(w[1]);
        const ActionInfo* action = type.FindAction(w[2]);
        std::vector<const MethodInfo*> methods = type.FindMethods(w[2]);
        if (!action && methods.empty()) throw std::runtime_error(w[1] + " has no action or method " + w[2]);
        const ContentNode argument = ParseYaml(Rest(c.line, 3), "call");
        // The reply reports how far the guard's count rose during this command, separately from
        // the number of components visited.
        const uint64_t before = Guard::CaughtCount();
        int count = 0;
        for (Component* comp : runtime.FindAll(type, true)) {
            LoadContext ctx;
            Guard::Run(comp, "driver call", [&] {
                // An action takes precedence over methods of the same name and is the only one to
                // receive the argument. Otherwise the first overload without parameters runs, and
                // the return ends the search.
                if (action)
                    action->invoke(*comp, argument, ctx);
                else
                    for (const MethodInfo* m : methods)
                        if (m->arguments.empty()) return m->invoke(*comp, {});
            });
            ++count;
        }
        return Members({{"count", count}, {"exceptions", Guard::CaughtCount() - before}});
    }
    // The handler gets the words after the verb, already split, and its result goes into the reply
    // as it stands, so it must be JSON members without outer braces.
    if (const DriverCommands::Handler* handler = DriverCommands::Find(verb))
        return (*handler)(std::vector<std::string>(w.begin() + 1, w.end()));
    throw std::runtime_error("unknown command '" + verb + "'; try help");
}

}  // namespace vantrel
