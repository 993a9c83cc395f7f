// Mini-golf played by real clients: rooms on the golf courses, strokes, holes and the card.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

/// Every live instance's value of a described field.
std::vector<nlohmann::json> Fields(Player& p, const std::string& type, const std::string& field) {
    std::vector<nlohmann::json> out;
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) out.push_back(instance["fields"][field]);
    return out;
}

nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const auto all = Fields(p, type, field);
    return all.empty() ? nlohmann::json() : all.front();
}

/// How many live instances of the class the player has.
std::size_t Count(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"].size();
}

template <class Pred>
bool WaitFor(Player& p, Pred pred, int tries = 900) {
    for (int i = 0; i < tries; ++i) {
        if (pred()) return true;
        p.Do("wait 0.1");
    }
    return pred();
}

void WaitField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    EXPECT_TRUE(WaitFor(
        p, [&] { return Field(p, type, field) == value; }, 300))
        << p.Name() << ": " << type << "." << field << " never became " << value.dump() << ", is "
        << Field(p, type, field).dump();
}

void IntoLobby(Player& p, const std::string& name) {
    GuestFirstRun(p, name, true);
}

/// Creates (or, when the name is taken, joins) a golf room on the course with that shown name.
void CreateGolf(Player& p, const std::string& room, const std::string& course, const std::string& scene) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click Golf");
    p.Do("until text " + course);
    // The map grid is filled as the mode is chosen; a press before its cells are laid out may land on
    // another map, so the player looks at what is chosen and presses again.
    const int index = course == "Canyon" ? 1 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int tries = 0; tries < 20 && Field(p, "ServerCreator", "MapID") != index; ++tries) {
            p.Do("wait 0.2");
            p.Do("click " + course);
        }
        p.Do("wait 0.3");
    }
    EXPECT_EQ(Field(p, "ServerCreator", "MapID"), index) << p.Name() << " could not choose " << course;
    TypeIntoField(p, "RoomName", room);
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        p.Do("wait 1");
    }
    p.Do("until scene " + scene);
}

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec V(const nlohmann::json& j) {
    return j.is_array() && j.size() == 3 ? Vec{j[0].get<double>(), j[1].get<double>(), j[2].get<double>()}
                                         : Vec{};
}

/// The owner's ball on this client: the instance whose controller runs.
nlohmann::json OwnBall(Player& p, const std::string& field) {
    const nlohmann::json reply = p.Do("get Golf_Ball_Controller " + field);
    for (const auto& instance : reply["instances"])
        if (instance["enabled"] == true) return instance["fields"][field];
    return nullptr;
}

/// A field of the own ball's camera: every ball carries one, but only the owner's ever moves (the
/// others are switched off before their first frame and stay at the origin).
/// Each query costs a frame of game time, which slow frames make long: one query for all the fields.
nlohmann::json OwnCameraFields(Player& p) {
    const nlohmann::json reply = p.Do("get Golf_Camera_Controller");
    for (const auto& instance : reply["instances"]) {
        const Vec at = V(instance["fields"]["CameraPosition"]);
        if (at.x != 0 || at.y != 0 || at.z != 0) return instance["fields"];
    }
    return nlohmann::json::object();
}

nlohmann::json OwnCamera(Player& p, const std::string& field) {
    const nlohmann::json fields = OwnCameraFields(p);
    return fields.contains(field) ? fields[field] : nlohmann::json();
}

/// Where a world point shows on the 1280 x 720 screen of the ball camera (origin bottom left), from the
/// camera's fields.
std::pair<double, double> OnScreen(const nlohmann::json& camera, Vec point) {
    const double deg = 3.14159265358979 / 180;
    const double h = camera["angleH"].get<double>() * deg;
    const double pitch = -camera["angleV"].get<double>() * deg;
    const Vec eye = V(camera["CameraPosition"]);
    const Vec f{std::sin(h) * std::cos(pitch), -std::sin(pitch), std::cos(h) * std::cos(pitch)};
    const Vec r{std::cos(h), 0, -std::sin(h)};
    const Vec u{std::sin(h) * std::sin(pitch), std::cos(pitch), std::cos(h) * std::sin(pitch)};
    const Vec d{point.x - eye.x, point.y - eye.y, point.z - eye.z};
    const double xc = d.x * r.x + d.y * r.y + d.z * r.z, yc = d.x * u.x + d.y * u.y + d.z * u.z,
                 zc = d.x * f.x + d.y * f.y + d.z * f.z;
    const double t = std::tan(30 * deg);
    return {640 + xc / zc / t * 360, 360 + yc / zc / t * 360};
}

std::pair<double, double> OnScreen(Player& p, Vec point) {
    return OnScreen(OwnCameraFields(p), point);
}

/// The drag that presses on the own ball at (bx, by) and pulls back by that many pixels, away from where
/// the ball should go (dx, dy on the screen, in units of the pull); its release strikes.
std::string StrokeDrag(double bx, double by, double pixels, double dx, double dy) {
    const double len = std::sqrt(dx * dx + dy * dy);
    const int x1 = int(std::lround(bx)), y1 = int(std::lround(by));
    const int x2 = int(std::lround(bx - dx / len * pixels)), y2 = int(std::lround(by - dy / len * pixels));
    return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2);
}

/// The described fields of the cup of that hole.
nlohmann::json Cup(Player& p, int hole) {
    const nlohmann::json reply = p.Do("get Golf_HoleTransformer");
    for (const auto& instance : reply["instances"])
        if (instance["fields"]["HoleNumber"] == hole) return instance["fields"];
    return nullptr;
}

/// How high the flag of that hole's cup stands above its foot: 0 lowered, 0.7 lifted (-1: not found).
double FlagHeight(Player& p, int hole) {
    const nlohmann::json cup = Cup(p, hole);
    if (!cup.is_object() || !cup["Flag"].is_string()) return -1;
    const std::string flag = cup["Flag"];
    const nlohmann::json reply = p.Do("get Transform position");
    for (const auto& instance : reply["instances"])
        if (instance["path"] == flag) return V(instance["fields"]["position"]).y;
    return -1;
}

/// Waits until the own ball rests again (or is gone).
void WaitRest(Player& p) {
    WaitFor(p, [&] {
        const auto s = OwnBall(p, "isSleeping");
        return s.is_null() || s == true;
    });
}

/// Waits until the own ball can be struck and the camera has settled behind it.
void ReadyToAim(Player& p) {
    EXPECT_TRUE(WaitFor(p, [&] { return OwnBall(p, "EnableInput") == true; }))
        << p.Name() << " cannot strike";
    // The camera glides back to the ball after a fly-by or a stroke; aim once it holds still.
    Vec seen = V(OwnCamera(p, "CameraPosition"));
    for (int tries = 0; tries < 100; ++tries) {
        p.Do("wait 0.1");
        const Vec now = V(OwnCamera(p, "CameraPosition"));
        const double moved = std::hypot(now.x - seen.x, now.y - seen.y, now.z - seen.z);
        seen = now;
        if (moved < 0.002) break;
    }
}

/// Once the ball can be struck and the camera has settled: the drag of a stroke from the own ball toward
/// a world point, with the power that rolls it about that far.
std::string PlanStroke(Player& p, Vec target, double distance) {
    ReadyToAim(p);
    const Vec ball = V(OwnBall(p, "Position"));
    const nlohmann::json camera = OwnCameraFields(p);
    const auto [bx, by] = OnScreen(camera, ball);
    const auto [tx, ty] = OnScreen(camera, target);
    // Measured on the fairway: a stroke vector v rolls about 0.587 v^1.62 metres.
    const double vec = std::pow(std::max(0.05, distance) / 0.587, 0.617);
    const double pixels = std::min(250.0, 250 * std::sqrt((vec + 0.125) / 5)) + 1;
    return StrokeDrag(bx, by, pixels, tx - bx, ty - by);
}

void StrokeToward(Player& p, Vec target, double distance) {
    p.Do(PlanStroke(p, target, distance));
    p.Do("wait 0.3");
}

/// Distance on the ground between the own ball and a point.
double FlatDistance(Player& p, Vec target) {
    const Vec b = V(OwnBall(p, "Position"));
    return std::hypot(b.x - target.x, b.z - target.z);
}

/// The waypoint to strike toward: the nearest one, or the one after it once the ball is there or past it
/// (a booster or a long roll may carry the ball on; an out-of-bounds return may bring it back).
std::size_t NextWaypoint(Player& p, const std::vector<Vec>& path) {
    const Vec ball = V(OwnBall(p, "Position"));
    const auto flat = [&](Vec v) { return std::hypot(ball.x - v.x, ball.z - v.z); };
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        if (flat(path[i]) < flat(path[nearest])) nearest = i;
    if (nearest + 1 == path.size()) return nearest;
    const Vec a = path[nearest], b = path[nearest + 1];
    const bool past = flat(b) < std::hypot(b.x - a.x, b.z - a.z);
    return flat(a) < 0.6 || past ? nearest + 1 : nearest;
}

/// Plays the own ball along the waypoints into the cup; fails after too many strokes.
int PlayHole(Player& p, const std::vector<Vec>& path, int maxStrokes) {
    int strokes = 0;
    std::size_t next = 0;
    while (OwnBall(p, "EnableInput") != nullptr && Field(p, "Golf_UI_Victory", "PlayerActive") == true &&
           strokes < maxStrokes) {
        while (next + 1 < path.size() && FlatDistance(p, path[next]) < 0.6) ++next;
        const bool last = next + 1 == path.size();
        const double d = FlatDistance(p, path[next]);
        StrokeToward(p, path[next], last ? d + 0.6 : std::min(d, 4.0));
        ++strokes;
        p.Do("wait 0.5");
        WaitRest(p);
        p.Do("wait 1.2");
    }
    return strokes;
}

TEST_F(Play, GolfTwoPlayersPlayAHoleToTheCard) {
    Server server;
    Player& a = AddPlayer("Ann", {.server = &server, .speed = 2});
    Player& b = AddPlayer("Bob", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateGolf(a, "Greens", "Meadow", "Golf_Meadow");
    WaitField(a, "Gamemode_Golf", "RoundInProgress", true);
    WaitField(a, "Golf_Main_Controller", "CurrentHoleNumber", 0);
    IntoLobby(b, "Bob");
    CreateGolf(b, "Greens", "Meadow", "Golf_Meadow");
    // Bob joins during the first hole: its fly-by plays for him too, and no stroke is possible meanwhile.
    EXPECT_TRUE(WaitFor(b, [&] { return Field(b, "Golf_CameraAnimator", "AnimationActive") == true; }));
    EXPECT_NE(OwnBall(b, "EnableInput"), true);
    b.Do("until text Next hole");
    EXPECT_TRUE(WaitFor(b, [&] { return OwnBall(b, "EnableInput") == true; }));
    EXPECT_FALSE(Shows(b, "Next hole"));
    // Both see both balls with their owners' names and colours, and start at 0 strokes.
    for (Player* p : {&a, &b}) {
        EXPECT_TRUE(WaitFor(*p, [&] {
            return Fields(*p, "Golf_Ball_PlayerName", "HasPlayer") == std::vector<nlohmann::json>{true, true};
        })) << p->Name();
        EXPECT_TRUE(WaitFor(*p, [&] {
            return Fields(*p, "Golf_Ball_Color", "HasColor") == std::vector<nlohmann::json>{true, true};
        })) << p->Name();
        EXPECT_EQ(Fields(*p, "Sync_Ball", "Resource"),
                  (std::vector<nlohmann::json>{"GolfBall_Standard", "GolfBall_Standard"}));
        EXPECT_EQ(Fields(*p, "PlayerOnServer_Golf", "HoleScore"),
                  (std::vector<nlohmann::json>{{0, 0, 0, 0}, {0, 0, 0, 0}}));
        EXPECT_TRUE(Shows(*p, "Strokes"));
    }
    // Letting go on the ball again cancels the aim: nothing is struck or counted.
    ReadyToAim(a);
    {
        const Vec ball = V(OwnBall(a, "Position"));
        const auto [bx, by] = OnScreen(a, ball);
        a.Do(StrokeDrag(bx, by, 0, 0, 1));
        a.Do("wait 0.5");
        EXPECT_EQ(OwnBall(a, "isSleeping"), true);
        EXPECT_EQ(OwnBall(a, "LastSafePosition").size(), 1u);
        EXPECT_EQ(Fields(a, "PlayerOnServer_Golf", "HoleScore"),
                  (std::vector<nlohmann::json>{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    }
    // Ann plays the straight first hole into the cup: her count goes up on both screens.
    const std::vector<Vec> hole1{{0, 0, 4.5}, {0, 0, 9}};
    StrokeToward(a, hole1[0], 4);
    EXPECT_TRUE(WaitFor(b, [&] {
        for (const auto& s : Fields(b, "PlayerOnServer_Golf", "HoleScore"))
            if (s[0] == 1) return true;
        return false;
    }));
    WaitRest(a);
    // Meanwhile Bob, whose ball is still on the tee, tries the wheel and a stroke off the course.
    // The wheel zooms the camera in and out, and no further than its far bound.
    {
        const auto zoom = [&] { return V(OwnCamera(b, "targetCamOffset")).z; };
        const auto distance = [&] {
            const Vec eye = V(OwnCamera(b, "CameraPosition")), ball = V(OwnBall(b, "Position"));
            return std::hypot(eye.x - ball.x, eye.y - ball.y, eye.z - ball.z);
        };
        const double z0 = zoom(), d0 = distance();
        for (int i = 0; i < 3; ++i) b.Do("wheel 20");
        b.Do("wait 0.6");
        EXPECT_GT(zoom(), z0 + 0.2) << "the wheel did not zoom in";
        EXPECT_LT(distance(), d0 - 0.1);
        for (int tries = 0; tries < 100 && zoom() > -9.999; ++tries) b.Do("wheel -40");
        b.Do("wait 0.6");
        EXPECT_NEAR(zoom(), -10, 1e-3) << "the zoom passed its far bound";
        EXPECT_GT(distance(), d0 + 2) << "the camera did not move out";
        // Back about where it was, for the strokes that follow; the wheel moves the camera by the frame's
        // time, so it ends in small steps that a slow frame cannot carry far past. Each turn has a frame
        // of its own: on a loaded machine the driver can take several commands in one frame, and their
        // turns would add up.
        for (int tries = 0; tries < 600 && zoom() < z0 - 0.3; ++tries) {
            b.Do(zoom() < z0 - 2 ? "wheel 5" : "wheel 1");
            b.Do("wait 0.01");
        }
        EXPECT_NEAR(zoom(), z0, 0.6);
    }
    // Bob knocks his ball back off the end of the tee onto the lawn: the banner shows, the ball is back where
    // it was struck, at rest, and the stroke counts with one more for leaving the course.
    {
        ReadyToAim(b);
        const Vec tee = V(OwnBall(b, "Position"));
        EXPECT_FALSE(Shows(b, "Out of bounds"));
        const auto [bx, by] = OnScreen(b, tee);
        b.Do(StrokeDrag(bx, by, 120, 0, -1));  // pulled up the screen, so it rolls toward the camera
        b.Do("until text Out of bounds! +1 stroke");
        WaitRest(b);
        EXPECT_LT(FlatDistance(b, tee), 0.05) << "the ball is not back on the tee";
        EXPECT_EQ(OwnBall(b, "isSleeping"), true);
        EXPECT_TRUE(WaitFor(a, [&] {
            for (const auto& s : Fields(a, "PlayerOnServer_Golf", "HoleScore"))
                if (s[0] == 2) return true;
            return false;
        })) << "Ann does not see the stroke and its penalty";
        // The banner goes again after a few seconds.
        EXPECT_TRUE(WaitFor(
            b, [&] { return !Shows(b, "Out of bounds"); }, 100));
    }
    const int taken = 1 + PlayHole(a, hole1, 7);
    EXPECT_TRUE(WaitFor(a, [&] { return Field(a, "Golf_UI_Victory", "PlayerActive") == false; }))
        << "Ann never holed out";
    std::cerr << "Ann holed out in " << taken << "\n";
    // Ann now watches Bob at once (Bob's clock may be running); Q steps to the next player in the registry.
    EXPECT_TRUE(WaitFor(
        a, [&] { return Field(a, "Golf_Spectrator_Controller", "ChachedSpectrateEnabled") == true; }));
    a.Do("until text Watching");
    // Bob dawdles: 30 s after his last stroke both see the 60 s countdown, which may have begun as Ann
    // holed out; the checks below run while it counts, and at zero he gets the maximum.
    EXPECT_TRUE(WaitFor(
        b, [&] { return Field(b, "Golf_TimeController", "TimerActive") == true; }, 900));
    EXPECT_TRUE(WaitFor(a, [&] { return Field(a, "Golf_TimeController", "TimerActive") == true; }));
    a.Do("until text Hurry up!");
    const nlohmann::json watched = Field(a, "Golf_Spectrator_Controller", "SpectrateNumber");
    a.Do("key Q tap");
    a.Do("wait 0.2");
    EXPECT_NE(Field(a, "Golf_Spectrator_Controller", "SpectrateNumber"), watched);
    a.Do("key E tap");
    a.Do("wait 0.2");
    EXPECT_EQ(Field(a, "Golf_Spectrator_Controller", "SpectrateNumber"), watched);
    // A drag on the screen turns the camera around the watched ball.
    {
        const double before = OwnCamera(a, "angleH").get<double>();
        a.Do("drag 900 300 1100 300");
        EXPECT_TRUE(WaitFor(
            a, [&] { return std::fabs(OwnCamera(a, "angleH").get<double>() - before) > 5; }, 50))
            << "the camera did not turn";
    }
    // The cup's flag stands lifted on both screens while her ball lies in it.
    for (Player* p : {&a, &b})
        EXPECT_TRUE(WaitFor(
            *p, [&] { return FlagHeight(*p, 0) > 0.65; }, 50))
            << p->Name() << " sees the flag at " << FlagHeight(*p, 0) << ", the cup " << Cup(*p, 0).dump();
    // The result and its coins for Ann, a side notice for both.
    EXPECT_GT(Field(a, "Golf_UI_Victory", "LastShowCoins").get<double>(), 0);
    EXPECT_TRUE(WaitFor(b, [&] {
        for (const auto& on : Fields(b, "Golf_UI_RightPlayerInfo_Pool", "Active_Status"))
            if (on == true) return true;
        return false;
    }));
    // The card opens locked with its countdown, lowest total first, and the next hole follows.
    EXPECT_TRUE(WaitFor(
        b, [&] { return Field(b, "CurrentMenu", "menu") == "Playerlist"; }, 1200));
    EXPECT_EQ(Field(b, "Golf_Playerlist", "timerActive"), true);
    b.Do("until text Next hole in");
    EXPECT_TRUE(WaitFor(b, [&] {
        for (const auto& s : Fields(b, "PlayerOnServer_Golf", "HoleScore"))
            if (s[0] == 8) return true;
        return false;
    }));
    WaitField(b, "Golf_Main_Controller", "CurrentHoleNumber", 1);
    WaitField(a, "Golf_Main_Controller", "CurrentHoleNumber", 1);
    EXPECT_TRUE(WaitFor(a, [&] { return OwnBall(a, "EnableInput") == true; }));
    EXPECT_TRUE(WaitFor(b, [&] { return OwnBall(b, "EnableInput") == true; }));
}

/// One hole's way to the cup: waypoints in the world, the last one the cup; a crossing marks the
/// waypoint before the moving platform, struck only once the platform is out.
struct HoleWay {
    std::vector<Vec> path;
    int crossing = -1;
};

/// Game seconds now on the player's clock.
double Now(Player& p) {
    return p.Do("wait 0")["time"].get<double>();
}

/// Gives the stroke and waits until the ball has taken it; returns the game seconds that took, which
/// grow with the frames' length (the drag alone lasts six frames).
double Strike(Player& p, const std::string& drag) {
    const auto taken = [&] {
        const nlohmann::json safe = OwnBall(p, "LastSafePosition");
        return safe.is_array() ? safe.size() : std::size_t(0);
    };
    const std::size_t before = taken();
    const double from = Now(p);
    p.Do(drag);
    WaitFor(
        p, [&] { return taken() != before || OwnBall(p, "isSleeping") == false; }, 100);
    return Now(p) - from;
}

/// Strikes along the way until the hole is done.
void PlayWay(Player& p, const HoleWay& way) {
    // The hole's own ball first, after its fly-by.
    EXPECT_TRUE(WaitFor(p,
                        [&] {
                            const nlohmann::json at = OwnBall(p, "Position");
                            return OwnBall(p, "EnableInput") == true && at.is_array() &&
                                   std::hypot(at[0].get<double>() - way.path[0].x,
                                              at[2].get<double>() - way.path[0].z) < 8;
                        }))
        << p.Name() << " has no ball at the hole";
    std::size_t next = 0;
    // How long a stroke takes to land after the drag is given, as measured on this hole so far.
    double latency = 0.3;
    for (int strokes = 0; strokes < 14; ++strokes) {
        if (!WaitFor(p, [&] {
                return OwnBall(p, "EnableInput") == true ||
                       Field(p, "Golf_UI_Victory", "PlayerActive") == false;
            }))
            return;
        if (Field(p, "Golf_UI_Victory", "PlayerActive") == false) return;
        next = NextWaypoint(p, way.path);
        const bool last = next + 1 == way.path.size();
        const double d = FlatDistance(p, way.path[next]);
        if (int(next) == way.crossing + 1 && way.crossing >= 0) {
            // A firm stroke, made ready beforehand and timed to land shortly after the platform is all
            // the way out, so that the ball is across long before it goes back. Slow frames put off
            // both the look at the platform and the stroke itself; the measured delay allows for that.
            // The crossing takes some of the ball's speed: asked for the distance alone it stops short on
            // the platform and waits a whole cycle for another go.
            const std::string drag = PlanStroke(p, way.path[next], std::min(d + 1.5, 8.5));
            const double move = Field(p, "Golf_TransportablePlane", "ReScaleTime").get<double>();
            // Both fields from one reply: read in two, a frame apart, the end of the move out could pass
            // between them, and the platform all the way out would count as in.
            auto retracted = [&] {
                const nlohmann::json reply = p.Do("get Golf_TransportablePlane");
                if (reply["instances"].empty()) return false;
                const nlohmann::json& fields = reply["instances"][0]["fields"];
                const nlohmann::json& scale = fields["CurrentScale"];
                return fields["PositionSaved"] == true && scale.is_array() && scale[2].get<double>() < 0.1;
            };
            for (int cycle = 0; cycle < 8; ++cycle) {
                WaitFor(p, [&] { return !retracted(); });
                WaitFor(p, retracted);
                // The platform starts out at StartTime and is all the way out `move` seconds later.
                const double out = Field(p, "Golf_TransportablePlane", "StartTime").get<double>() + move;
                const double wait = out + 1 - latency - Now(p);
                if (wait < 0) continue;  // seen too late: the next cycle
                p.Do("wait " + std::to_string(wait));
                // Still in at the planned moment (seen now and then, its cause not found): a ball struck now
                // drops into the gap, so wait for the next cycle instead.
                if (!retracted()) break;
                std::cerr << p.Name() << " platform still in at " << Now(p) << ", planned for "
                          << out + 1 - latency << ", next move at "
                          << Field(p, "Golf_TransportablePlane", "StartTime").get<double>() << "\n";
            }
            latency = Strike(p, drag);
            std::cerr << p.Name() << " crossing stroke taken with the platform at "
                      << Field(p, "Golf_TransportablePlane", "CurrentScale").dump() << ", "
                      << Field(p, "Golf_TransportablePlane", "StartTime").get<double>() - Now(p)
                      << " s before its next move\n";
        } else {
            const std::string drag = PlanStroke(p, way.path[next], last ? d + 0.3 : std::min(d + 0.3, 5.0));
            latency = Strike(p, drag);
        }
        // Until the ball rests and still rests a moment later (a ball that stops on a slope may roll on);
        // the next stroke waits for the camera by itself.
        p.Do("wait 0.5");
        WaitRest(p);
        p.Do("wait 0.3");
        WaitRest(p);
        // Where each stroke left the ball, for a run that needs more strokes than it should.
        const Vec at = V(OwnBall(p, "Position"));
        std::cerr << p.Name() << " stroke " << strokes + 1 << " toward " << way.path[next].x << ","
                  << way.path[next].z << " landed " << latency << " s after the drag, rests at " << at.x
                  << "," << at.y << "," << at.z << "\n";
    }
}

Vec At(double x, Vec v) {
    return {v.x + x, v.y, v.z};
}

/// A course to hole out: its name on the create page, its scene, where its holes lie and their ways.
struct Course {
    std::string shown, scene;
    std::vector<double> holeX;
    std::vector<HoleWay> ways;
};

/// The thread sanitizer's slow frames stretch the game time between a drag and its stroke; at the
/// normal pace that delay stays well within the platform's pause.
#if defined(__SANITIZE_THREAD__)
constexpr double HoleOutSpeed = 1;
#else
constexpr double HoleOutSpeed = 2;
#endif

/// One player holes out every hole of the course in turn; the strokes each hole took are recorded.
void HoleOut(PlayTest& test, Player& p, const Course& course) {
    // Not named after the course: the top bar shows the player's name, and a press on the course's
    // name would land on it.
    IntoLobby(p, "Golfer");
    CreateGolf(p, course.shown + " course", course.shown, course.scene);
    // Where the time goes: game seconds against wall seconds, waiting for each hole and playing it.
    using Wall = std::chrono::steady_clock;
    const auto wallSince = [](Wall::time_point t) {
        return std::chrono::duration<double>(Wall::now() - t).count();
    };
    for (std::size_t hole = 0; hole < course.ways.size(); ++hole) {
        const double game0 = Now(p);
        const Wall::time_point wall0 = Wall::now();
        WaitField(p, "Golf_Main_Controller", "CurrentHoleNumber", int(hole));
        const double game1 = Now(p);
        const double wall1 = wallSince(wall0);
        HoleWay way = course.ways[hole];
        for (Vec& v : way.path) v = At(course.holeX[hole], v);
        PlayWay(p, way);
        EXPECT_EQ(Field(p, "Golf_UI_Victory", "PlayerActive"), false) << course.scene << " hole " << hole + 1;
        std::cerr << course.scene << " hole " << hole + 1 << ": waited " << game1 - game0 << " game s in "
                  << wall1 << " s, played " << Now(p) - game1 << " game s in " << wallSince(wall0) - wall1
                  << " s\n";
    }
    const nlohmann::json scores = Field(p, "PlayerOnServer_Golf", "HoleScore");
    std::cerr << course.scene << " strokes " << scores.dump() << "\n";
    test.RecordProperty(course.scene, scores.dump());
    ASSERT_EQ(scores.size(), course.ways.size());
    // Every hole went into its cup: none was closed at its stroke limit.
    for (std::size_t hole = 0; hole < course.ways.size(); ++hole) {
        EXPECT_GT(scores[hole].get<int>(), 0) << course.scene << " hole " << hole + 1;
        EXPECT_LT(scores[hole].get<int>(), 8) << course.scene << " hole " << hole + 1;
    }
    // After the last hole the card shows without a countdown, then the map vote takes its place.
    EXPECT_TRUE(WaitFor(p, [&] { return Field(p, "CurrentMenu", "menu") == "Playerlist"; }))
        << "no card after the last hole";
    EXPECT_EQ(Field(p, "Golf_Playerlist", "timerActive"), false);
    p.Do("until text Vote for the next map");
    EXPECT_EQ(Field(p, "MapChanger", "MapChangeInProgress"), true);
    EXPECT_TRUE(WaitFor(
        p, [&] { return Field(p, "CurrentMenu", "menu") != "Playerlist"; }, 100))
        << "the card stays over the vote";
    EXPECT_EQ(Field(p, "Golf_Main_Controller", "CurrentHoleNumber"), int(course.ways.size()) - 1)
        << "a hole started during the vote";
    // Each hole reported its completion, and the last one posted the total to the course's board.
    int total = 0;
    for (const auto& s : scores) total += s.get<int>();
    const std::string posted =
        "Golf: total " + std::to_string(total) + " posted to the leaderboard " + course.scene;
    std::ifstream log(p.DataDir() + "/vantrel.log");
    std::size_t reported = 0, posts = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("[Analytics] HoleCompleted") != std::string::npos) ++reported;
        if (line.find("posted to the leaderboard") != std::string::npos) {
            ++posts;
            EXPECT_NE(line.find(posted), std::string::npos) << line;
        }
    }
    EXPECT_EQ(reported, course.ways.size());
    EXPECT_EQ(posts, 1u) << "the total is posted once, after the last hole";
    // The course ran at the golf physics step; leaving it brings back the standard one. The vote
    // leads to the next course first, which the player leaves by the pause page.
    EXPECT_NEAR(p.Do("stats")["fixedStep"].get<double>(), 0.002, 1e-6);
    const int loads = p.Do("stats")["sceneLoads"].get<int>();
    EXPECT_TRUE(WaitFor(p, [&] { return p.Do("stats")["sceneLoads"].get<int>() > loads; }))
        << "the vote led nowhere";
    p.Do("until text Strokes");
    p.Do("key Escape tap");
    p.Do("until text Leave the game");
    p.Do("click Leave the game");
    p.Do("until scene Menu");
    EXPECT_NEAR(p.Do("stats")["fixedStep"].get<double>(), 0.02, 1e-6);
    EXPECT_EQ(p.Do("stats")["exceptions"].get<int>(), 0);
}

TEST_F(Play, GolfEveryHoleOfTheMeadowCanBeHoledOut) {
    Server server;
    Player& p = AddPlayer("Meadow", {.server = &server, .speed = HoleOutSpeed});
    HoleOut(*this, p,
            {"Meadow",
             "Golf_Meadow",
             {0, 6, 18, 26},
             {{{{0, 0, 4.5}, {0, 0, 9}}},
              {{{0, 0, 3}, {0, 0, 5}, {3, 0, 5}, {6, 0, 5}}},
              {{{0, 0, 3.5}, {0, 0.4, 8.4}, {0, 0.4, 11.5}, {0, 0.4, 13}}},
              {{{0, 0, 3.4}, {0, 0, 10}, {0, 0, 15}, {3, 0, 15}}, 0}}});
}

TEST_F(Play, GolfEveryHoleOfTheCanyonCanBeHoledOut) {
    Server server;
    Player& p = AddPlayer("Canyon", {.server = &server, .speed = HoleOutSpeed});
    HoleOut(*this, p,
            {"Canyon",
             "Golf_Canyon",
             {0, 9, 18, 27, 36, 45, 54, 63, 72, 81},
             {{{{0, 0, 5}}},
              {{{0, 0, 4.5}, {0, 0, 9}, {0, 0, 13}}},
              {{{0, 0, 3.5}, {0, 0, 5}, {2, 0, 5}}},
              {{{0, 0, 3.5}, {0, 0.4, 8.2}, {0, 0.4, 9}}},
              {{{0, 0, 3.5}, {0, 0, 8.3}, {0, 0, 9}}},
              {{{0, 0, 3.5}, {0, 0, 7}, {3, 0, 7}}},
              {{{0, 0, 3.5}, {0, 0, 5}, {4.5, 0, 5}, {6, 0, 5}, {6, 0, 3}}},
              {{{0, 0, 5.1}, {0, 0, 12}, {0, 0, 15}}},
              {{{0, 0, 3.5}, {0, 0.4, 8.4}, {0, 0.4, 11.5}, {0, 0.4, 13}}},
              {{{0, 0, 3.4}, {0, 0, 10}, {0, 0, 13}}, 0}}});
}

TEST_F(Play, GolfALateJoinerCatchesUpAndTheMastersLeavingEndsTheCourse) {
    Server server;
    Player& a = AddPlayer("Ann", {.server = &server, .speed = 2});
    Player& b = AddPlayer("Bob", {.server = &server, .speed = 2});
    // Ann allows jumping with a press on the rule's text; Bob joins the room by its name.
    const RoomOptions room{.mode = "Golf",
                           .map = "Meadow",
                           .name = "Trio",
                           .rules = {"Jumping allowed"},
                           .scene = "Golf_Meadow"};
    RoomOptions joining = room;
    joining.rules.clear();
    EnterLobby(a, "Ann");
    CreateRoom(a, room);
    WaitField(a, "Golf_Main_Controller", "CurrentHoleNumber", 0);
    EnterLobby(b, "Bob");
    CreateRoom(b, joining);
    EXPECT_TRUE(WaitFor(a, [&] { return OwnBall(a, "EnableInput") == true; }));
    EXPECT_TRUE(WaitFor(b, [&] { return !OwnBall(b, "JumpingAllowed").is_null(); }));
    for (Player* p : {&a, &b}) EXPECT_EQ(OwnBall(*p, "JumpingAllowed"), true) << p->Name();
    // Balls collide by default; the first stroke readies the ball-to-ball collider.
    EXPECT_EQ(OwnBall(a, "CollisionEnabled"), true);
    StrokeToward(a, {0, 0, 4.5}, 4);
    // The collider is readied in the ball's own frames after the stroke, which slow frames delay.
    EXPECT_TRUE(WaitFor(a, [&] { return OwnBall(a, "ColliderWasEnabled") == true; }));
    WaitRest(a);

    // Both finish the first two holes.
    const std::vector<HoleWay> ways{{{{0, 0, 4.5}, {0, 0, 9}}},
                                    {{{0, 0, 3}, {0, 0, 5}, {3, 0, 5}, {6, 0, 5}}}};
    const std::vector<double> holeX{0, 6};
    for (std::size_t hole = 0; hole < ways.size(); ++hole) {
        HoleWay way = ways[hole];
        for (Vec& v : way.path) v = At(holeX[hole], v);
        for (Player* p : {&a, &b}) {
            WaitField(*p, "Golf_Main_Controller", "CurrentHoleNumber", int(hole));
            PlayWay(*p, way);
        }
    }

    // C joins on the third hole: the first two count twice their PAR on every card, and C plays from 0.
    Player& c = AddPlayer("Cid", {.server = &server, .speed = 2});
    WaitField(a, "Golf_Main_Controller", "CurrentHoleNumber", 2);
    EnterLobby(c, "Cid");
    CreateRoom(c, room);
    WaitField(c, "Golf_Main_Controller", "CurrentHoleNumber", 2);
    EXPECT_TRUE(WaitFor(c, [&] { return OwnBall(c, "EnableInput") == true; }));
    const nlohmann::json late = {4, 6, 0, 0};
    for (Player* p : {&a, &b, &c}) {
        EXPECT_TRUE(WaitFor(*p,
                            [&] {
                                const auto scores = Fields(*p, "PlayerOnServer_Golf", "HoleScore");
                                return scores.size() == 3 &&
                                       std::count(scores.begin(), scores.end(), late) == 1;
                            }))
            << p->Name() << " never saw the late joiner's card";
        EXPECT_TRUE(WaitFor(*p, [&] {
            return Fields(*p, "Golf_Ball_Color", "HasColor") == std::vector<nlohmann::json>{true, true, true};
        })) << p->Name();
    }
    // C sees what the others scored on the first two holes.
    for (const auto& scores : Fields(c, "PlayerOnServer_Golf", "HoleScore"))
        if (scores != late) {
            EXPECT_GT(scores[0].get<int>(), 0) << scores.dump();
        }

    // A, the master, leaves mid-hole: the balls go, the others watch and vote at once, no hole starts.
    const int Spectrating = 2;  // SpectratorCamera::CameraState::Spectrate
    EXPECT_EQ(a.Quit(), 0);
    for (Player* p : {&b, &c}) {
        p->Do("until text Vote for the next map");
        EXPECT_TRUE(WaitFor(
            *p, [&] { return Count(*p, "Golf_Ball_Controller") == 0; }, 100))
            << p->Name() << " still sees balls";
        EXPECT_TRUE(WaitFor(
            *p, [&] { return Field(*p, "SpectratorCamera", "CurrentCameraState") == Spectrating; }, 30))
            << p->Name() << " has no spectator camera";
    }
    b.Do("wait 3");
    for (Player* p : {&b, &c}) {
        EXPECT_EQ(Field(*p, "Golf_Main_Controller", "CurrentHoleNumber"), 2) << p->Name();
        EXPECT_EQ(Count(*p, "Golf_Ball_Controller"), 0u) << p->Name();
        EXPECT_EQ(Field(*p, "SpectratorCamera", "CurrentCameraState"), Spectrating) << p->Name();
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    }
}

/// Presses a widget once it shows and has been laid out.
void Press(Player& p, const std::string& label) {
    p.Do("until text " + label);
    p.Do("wait 0.2");
    p.Do("click " + label);
}

TEST_F(Play, GolfMenuPagesListMapsAndTheTutorialStepsBackToTheMenu) {
    Player& p = AddPlayer("Gwen");
    GuestFirstRun(p, "Gwen");
    // The golf part of the singleplayer page: the new course lists any map and the maps, Escape leaves.
    Press(p, "Singleplayer");
    Press(p, "New golf course");
    p.Do("until text Any map");
    EXPECT_TRUE(Shows(p, "Harbor"));
    EXPECT_GT(Field(p, "Golf_MenuNewField", "InGameMaps").get<int>(), 0);
    Press(p, "Harbor");
    WaitField(p, "Golf_MenuNewField", "CurrentMapID", 0);
    // Escape steps back to the golf section's first page, and from there to the main menu.
    p.Do("key Escape tap");
    p.Do("until text Continue golf");
    WaitField(p, "Golf_Singleplayer", "CurrentPage", "Select");
    EXPECT_FALSE(Shows(p, "Any map"));
    p.Do("key Escape tap");
    p.Do("until text Play online");

    // The tutorial: four pages, then the menu again.
    Press(p, "Singleplayer");
    p.Do("until text Learn a mode");
    Press(p, "Golf");
    Press(p, "Start");
    p.Do("until scene Tutorial_Golf");
    for (const char* page : {"1. Aim and strike", "2. Look around", "3. Beat the par", "4. Play together"}) {
        p.Do("until text " + std::string(page));
        Press(p, "Next");
    }
    p.Do("until scene Menu");
    p.Do("until text Play online");
    EXPECT_EQ(p.Do("stats")["exceptions"].get<int>(), 0);
}

}  // namespace
}  // namespace vantrel::play
