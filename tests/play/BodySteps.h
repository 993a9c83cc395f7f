#pragma once
// Steps on a player's own body: where it stands and looks, turning the view onto a spot as a player
// does with the mouse, and walking up to one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {

/// The fields of the own body's instance of the class on the body's object `path`, as that player sees
/// them: the bodies' instances come in the same order as their `Mobile`s.
inline nlohmann::json OwnAt(Player& p, const std::string& type, const std::string& path) {
    const nlohmann::json mobile = p.Do("get Mobile Mine")["instances"];
    std::vector<nlohmann::json> found;
    const nlohmann::json all = p.Do("get " + type)["instances"];
    for (const auto& i : all)
        if (i["path"].get<std::string>().ends_with("/PlayerBody(Clone)" + path)) found.push_back(i["fields"]);
    for (std::size_t i = 0; i < found.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"].get<bool>()) return found[i];
    return nlohmann::json::object();
}

struct Spot {
    double x = 0, y = 0, z = 0;
};
inline Spot At(const nlohmann::json& position) {
    if (!position.is_array()) {
        ADD_FAILURE() << "no position: " << position.dump();
        return {};
    }
    return {position[0].get<double>(), position[1].get<double>(), position[2].get<double>()};
}

/// Where that player's eye is: the body's capsule under its root, and the head above the capsule's
/// centre.
inline Spot Eye(Player& p) {
    const Spot root = At(OwnAt(p, "Transform", "")["position"]);
    const Spot body = At(OwnAt(p, "Transform", "/Body")["position"]);
    return {root.x + body.x, root.y + body.y + 0.67, root.z + body.z};
}

/// Turns that player's view, from the eye at `eye`, onto the spot `height` above `target` as a player does
/// with the mouse (30 degrees for 400 pixels); whether the view is on it, to within a degree or, nearer
/// than 14 m, to within `reach` metres at the target (a quarter of a metre suits a body: close up a
/// walking target moves further than a degree while the view is read and turned).
inline bool AimAt(Player& p, const Spot& eye, const Spot& target, double height, double reach = 0.25) {
    const double dx = target.x - eye.x, dz = target.z - eye.z;
    const double yaw = std::atan2(dx, dz) * 180 / M_PI;
    const double pitch = std::atan2(target.y + height - eye.y, std::hypot(dx, dz)) * 180 / M_PI;
    const nlohmann::json yawLock = OwnAt(p, "MouseLock", "/Body"),
                         pitchLock = OwnAt(p, "MouseLock", "/Body/Pitch");
    if (!yawLock.contains("Yaw") || !pitchLock.contains("Pitch")) {
        ADD_FAILURE() << "no view: " << yawLock.dump() << " " << pitchLock.dump();
        return false;
    }
    const double haveYaw = yawLock["Yaw"].get<double>();
    const double havePitch = pitchLock["Pitch"].get<double>();
    const double right = std::remainder(yaw - haveYaw, 360.0), down = havePitch - pitch;
    const double within = std::max(1.0, std::atan2(reach, std::hypot(dx, dz)) * 180 / M_PI);
    if (std::abs(right) < within && std::abs(down) < within) return true;
    p.Do("look " + std::to_string(std::lround(right * 400 / 30)) + " " +
         std::to_string(std::lround(down * 400 / 30)));
    p.Do("wait 0.05");
    return false;
}

/// The same from where the eye is now. Reading it takes the positions of every object in the scene, a
/// long frame under a sanitizer: a player who stands still may pass in the eye read before.
inline bool AimAt(Player& p, const Spot& target, double height) {
    return AimAt(p, Eye(p), target, height);
}

/// Walks the own body up to `target` with W, the view on the spot `height` above it, until the eye is
/// within `within` metres of it on the ground; whether it got there.
inline bool WalkUpTo(Player& p, const Spot& target, double height, double within) {
    for (int tries = 0; tries < 400; ++tries) {
        const Spot eye = Eye(p);
        if (std::hypot(target.x - eye.x, target.z - eye.z) < within) {
            p.Do("key W up");
            return true;
        }
        if (!AimAt(p, target, height)) {
            p.Do("key W up");
            continue;
        }
        p.Do("key W down");
        p.Do("wait 0.1");
    }
    p.Do("key W up");
    return false;
}

/// The striker walks up to the victim and strikes with the melee weapon in hand until `done` or the
/// victim has no body. The victim's place is read from his own game at every blow: a body walked into is
/// pushed, and blows at where he stood would miss.
inline void StrikeDown(Player& striker, Player& victim, const std::function<bool()>& done) {
    for (int blows = 0; blows < 30 && !done(); ++blows) {
        if (OwnHealth(victim) <= 0) return;
        const Spot at = Eye(victim), eye = Eye(striker);
        if (std::hypot(at.x - eye.x, at.z - eye.z) > 1.6) {
            if (!WalkUpTo(striker, at, -0.4, 1.2))
                ADD_FAILURE() << striker.Name() << " never reached the victim";
            continue;
        }
        AimAt(striker, at, -0.4);
        striker.Do("button left tap");
        striker.Do("wait 0.7");
    }
}

}  // namespace vantrel::play
