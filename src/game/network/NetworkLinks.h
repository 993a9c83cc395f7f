#pragma once
// The real load-balancer and game-server connections behind the engine's two links.
#include <memory>

namespace vantrel {

class LoadBalancerLink;
class GameServerLink;

/// Both report to the engine's state; install them with VantrelNetworkBackground::SetLinks.
std::shared_ptr<LoadBalancerLink> MakeLoadBalancerLink();
std::shared_ptr<GameServerLink> MakeGameServerLink();

}  // namespace vantrel
