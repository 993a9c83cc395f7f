#pragma once
// The network settings asset: where the load balancer is, the connection key, the game version, and the
// name tables that turn a remote call's class and method into positions. The tables are built from the
// class descriptions at start-up, so that every client of a build holds the same ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Type.h"

namespace vantrel {

class TypeRegistry;

/// One networked class and its remote method names; a name's position is its method id.
struct ScriptClassDatabase {
    std::string ClassTypeName;
    std::vector<std::string> MethodNames;

    /// Position of the first equal name, or -1.
    int32_t GetMethodID(std::string_view methodName) const;
    bool TryGetMethodID(std::string_view methodName, int32_t& methodID) const;
    /// The name at a position below the count; otherwise an empty text and false.
    bool TryGetMethodName(std::string& methodName, int32_t methodID) const;
};

/// content/network/SyncViewDatabaseAsset.yaml.
class SyncViewDatabase final : public Asset {
public:
    static void Describe(Type<SyncViewDatabase>& type);

    /// Entry i describes the class with class id i.
    std::vector<ScriptClassDatabase> ScriptMethodsDatabases;
    std::string GameKey;
    std::string GameVersion;
    std::string ServerAddress;
    int ServerPort = 7777;

    /// Every described class with remote methods, by sorted class name, methods in description order.
    void BuildTables(const TypeRegistry& types);

    /// Names to positions; an unknown class gives -1 and -1.
    bool TryFindMethodInfo(std::string_view methodName, std::string_view className, int32_t& methodID,
                           int32_t& classTypeID) const;
    /// Positions to names; out of range gives two empty texts.
    bool TryFindMethodInfo(std::string& methodName, std::string& className, int32_t methodID,
                           int32_t classTypeID) const;
    const ScriptClassDatabase* TryGetClassDatabase(std::string_view className) const;
};

}  // namespace vantrel
