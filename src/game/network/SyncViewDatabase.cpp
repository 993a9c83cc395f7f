/*
 * Turns class and method names into small numbers and back, so that two positions can stand for a
 * remote call. BuildTables fills the class list from the type descriptions and must run before the
 * lookups, which miss on an empty list. A lookup finds the class entry first and then the name
 * inside it, so a method id means something only together with its class id.
 */
#include "game/network/SyncViewDatabase.h"

#include "engine/scene/Component.h"

#include <algorithm>

namespace vantrel {

int32_t ScriptClassDatabase::GetMethodID(std::string_view methodName) const {
    for (std::size_t i = 0; i < MethodNames.size(); ++i)
        if (MethodNames[i] == methodName) return static_cast<int32_t>(i);
    return -1;
}

bool ScriptClassDatabase::TryGetMethodID(std::string_view methodName, int32_t& methodID) const {
    methodID = GetMethodID(methodName);
    return methodID != -1;
}

bool ScriptClassDatabase::TryGetMethodName(std::string& methodName, int32_t methodID) const {
    // With three names the ids 0, 1 and 2 pass; 3 and -1 fail and empty the caller's text.
    if (methodID >= 0 && static_cast<std::size_t>(methodID) < MethodNames.size()) {
        methodName = MethodNames[methodID];
        return true;
    }
    methodName.clear();
    return false;
}

void SyncViewDatabase::Describe(Type<SyncViewDatabase>& type) {
    type.Field("GameKey", &SyncViewDatabase::GameKey);
    type.Field("GameVersion", &SyncViewDatabase::GameVersion);
    type.Field("ServerAddress", &SyncViewDatabase::ServerAddress);
    type.Field("ServerPort", &SyncViewDatabase::ServerPort);
}

void SyncViewDatabase::BuildTables(const TypeRegistry& types) {
    std::vector<const TypeInfo*> networked;
    for (const TypeInfo* t : types.All())
        if (t->isComponent && !t->methods.empty()) networked.push_back(t);
    // Class ids follow from this order, so it must rest on the names alone: Door registered before
    // Ball still gives Ball 0 and Door 1.
    std::sort(networked.begin(), networked.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    ScriptMethodsDatabases.clear();
    for (const TypeInfo* t : networked) {
        ScriptClassDatabase entry;
        entry.ClassTypeName = t->name;
        // An overloaded name gets one id: Open, Close, Open yields Open 0 and Close 1.
        for (const MethodInfo& m : t->methods)
            if (entry.GetMethodID(m.name) == -1) entry.MethodNames.push_back(m.name);
        ScriptMethodsDatabases.push_back(std::move(entry));
    }
}

bool SyncViewDatabase::TryFindMethodInfo(std::string_view methodName, std::string_view className,
                                         int32_t& methodID, int32_t& classTypeID) const {
    // A known class with an unknown method still hands back its class id, with -1 for the method
    // and false as the result.
    methodID = classTypeID = -1;
    for (std::size_t i = 0; i < ScriptMethodsDatabases.size(); ++i)
        if (ScriptMethodsDatabases[i].ClassTypeName == className) {
            classTypeID = static_cast<int32_t>(i);
            methodID = ScriptMethodsDatabases[i].GetMethodID(methodName);
            return methodID != -1;
        }
    return false;
}

bool SyncViewDatabase::TryFindMethodInfo(std::string& methodName, std::string& className, int32_t methodID,
                                         int32_t classTypeID) const {
    if (classTypeID >= 0 && static_cast<std::size_t>(classTypeID) < ScriptMethodsDatabases.size()) {
        const ScriptClassDatabase& entry = ScriptMethodsDatabases[classTypeID];
        if (entry.TryGetMethodName(methodName, methodID)) {
            className = entry.ClassTypeName;
            return true;
        }
    }
    // Reached for a bad class id and for a bad method id in a good class, so no half-filled pair
    // gets out.
    methodName.clear();
    className.clear();
    return false;
}

// The pointer leads into the vector, so the next BuildTables makes it invalid.
const ScriptClassDatabase* SyncViewDatabase::TryGetClassDatabase(std::string_view className) const {
    for (const ScriptClassDatabase& entry : ScriptMethodsDatabases)
        if (entry.ClassTypeName == className) return &entry;
    return nullptr;
}

}  // namespace vantrel
