// The cost of a physics step with the game's bookkeeping, against the same boxes in Bullet alone.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace vantrel::bench {
namespace {

constexpr float Step = 0.02f;

/// Where box i of n stands: a square grid, resting on the ground.
Vector3 GridSpot(int64_t i, int64_t n) {
    // The side is rounded up so that all boxes fit: 500 boxes give 23 columns, and box 24 stands
    // in column 1 of row 1, at x 1.5 and z 1.5. Boxes one unit wide are left half a unit apart, so
    // they touch the ground but not each other.
    auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    return {static_cast<float>(i % side) * 1.5f, 0.5f, static_cast<float>(i / side) * 1.5f};
}

void Ground() {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
}

void Bodies(benchmark::State& state) {
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    PhysicsModule& physics = PhysicsModule::Get();
    Ground();
    std::vector<Rigidbody*> bodies;
    for (int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& box = SceneObject::Create("Box");
        box.GetTransform().SetPosition(GridSpot(i, state.range(0)));
        bodies.push_back(&box.AddComponent<Rigidbody>());
        box.AddComponent<BoxCollider>();
    }
    // Ten untimed steps, 0.2 s of simulation, so that the first contacts and other first-step work
    // stay out of the figure.
    for (int i = 0; i < 10; ++i) {
        physics.Simulate(Step);
        physics.ReportContacts();
    }
    for (auto _ : state) {
        // This loop is inside the timed part, so its cost counts as the engine's.
        for (Rigidbody* b : bodies) b->WakeUp();  // awake boxes, as in the Bullet case
        physics.Simulate(Step);
        physics.ReportContacts();
    }
    runtime.Reset();
}
BENCHMARK(Bodies)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What the engine gives each pair of default materials: friction 0.6 (Bullet multiplies the two
// objects' values), no bounce; boxes pass on to continuous collision at half their half size.
const float PairFriction = std::sqrt(0.6f);
constexpr float CcdThreshold = 0.25f;

/// The same boxes and settings in Bullet alone.
void BareBullet(benchmark::State& state) {
    // The world keeps pointers to these four objects, so they are declared before it and destroyed
    // after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // With the threshold at 0, contacts that penetrate at all are pushed apart by the split
    // impulse, which adds no velocity to the boxes.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Bullet takes half extents: this is the 200 by 1 by 200 slab of Ground.
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    groundShape.setMargin(0.001f);
    // A plain collision object is static and has no mass or velocity to solve for.
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setFriction(PairFriction);
    world.addCollisionObject(&ground);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    boxShape.setMargin(0.001f);
    btVector3 inertia;
    // The mass of 1 must match the one in each box's construction info. A unit box gets 1/6 about
    // each axis, and one shape and inertia serve all boxes.
    boxShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Vector3 p = GridSpot(i, state.range(0));
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        info.m_friction = PairFriction;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        // A box is swept only when it moves more than 0.25 in a step, which at 0.02 s means faster
        // than 12.5 units a second; resting boxes do not pay for it.
        boxes.back()->setCcdMotionThreshold(CcdThreshold);
        boxes.back()->setCcdSweptSphereRadius(CcdThreshold);
        // Resting boxes would otherwise fall asleep and drop out of the solver's work.
        boxes.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(boxes.back().get());
    }
    // Zero substeps makes Bullet take exactly one step of the given length per call, with no time
    // carried over.
    for (int i = 0; i < 10; ++i) world.stepSimulation(Step, 0, Step);
    for (auto _ : state) world.stepSimulation(Step, 0, Step);
    // The world does not own the bodies, and the vector that does is destroyed before it, so they
    // must leave the world first.
    for (auto& b : boxes) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BareBullet)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One build of 200 welded boxes, a slab of 20 by 10, sliding over the ground.
void Welded(benchmark::State& state) {
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    PhysicsModule& physics = PhysicsModule::Get();
    Ground();
    std::vector<Rigidbody*> parts;
    for (int64_t i = 0; i < state.range(0); ++i) {
        SceneObject& box = SceneObject::Create("Part");
        box.GetTransform().SetPosition({static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)});
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        box.AddComponent<BoxCollider>();
        // Each box is welded to its left neighbour, and the first of a row to the first of the row
        // before: 21 to 20, 20 to 0, and 0 to none. So 200 boxes have 199 joints and form no
        // loops.
        if (i % 20)
            box.AddComponent<FixedJoint>().SetConnectedBody(parts[static_cast<size_t>(i - 1)]);
        else if (i)
            box.AddComponent<FixedJoint>().SetConnectedBody(parts[static_cast<size_t>(i - 20)]);
        parts.push_back(&rb);
    }
    for (int i = 0; i < 10; ++i) {
        physics.Simulate(Step);
        physics.ReportContacts();
    }
    for (auto _ : state) {
        // Only the first part is driven, and the joints pull the others along. The velocity is set
        // before each step, as friction would otherwise slow the slab.
        parts[0]->SetVelocity({2, 0, 0});
        physics.Simulate(Step);
        physics.ReportContacts();
    }
    runtime.Reset();
}
BENCHMARK(Welded)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel::bench
