#pragma once

#include "platform/physics/ChainCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A headless application with helpers that build what the board is made of: pieces (circles on
// a layer of their own with a body), walls and floors (static chains).
class PhysicsTestScene : public ::testing::Test {
protected:
    static constexpr int kPieceLayer = 8;
    static constexpr float kPieceRadius = 24;

    engine::PhysicsWorld& physics() { return t.app().physics(); }

    engine::Rigidbody& Piece(engine::Vec3 at, engine::Node* parent = nullptr,
                             const std::string& name = "piece") {
        auto& node = t.app().sceneGraph().CreateNode(name, parent);
        node.SetLayer(kPieceLayer);
        node.SetPosition(at);
        auto& body = node.AddComponent<engine::Rigidbody>();
        node.AddComponent<engine::CircleCollider>().SetRadius(kPieceRadius);
        return body;
    }

    engine::ChainCollider& Wall(std::vector<engine::Vec2> points, bool loop = false,
                                const std::string& name = "wall") {
        auto& chain = t.Root(name).AddComponent<engine::ChainCollider>();
        chain.SetPoints(std::move(points), loop);
        return chain;
    }

    // An open box: floor at y = 0 from x = -w to w, walls up to y = 1000.
    engine::ChainCollider& Tray(float w) {
        return Wall({{-w, 1000}, {-w, 0}, {w, 0}, {w, 1000}}, false, "tray");
    }

    static engine::CircleCollider& CircleOf(engine::Rigidbody& body) {
        return *body.node().GetComponent<engine::CircleCollider>();
    }

    TestApp t;
};
