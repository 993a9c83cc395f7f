#pragma once
// Puts the real load-balancer and game-server clients behind the engine's server links.

namespace vantrel::NetworkClients {

/// Makes both clients, wires their reports to the engine and installs them as its links.
void Install();

}  // namespace vantrel::NetworkClients
