#pragma once

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "platform/Template.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/Shooter.h"
#include "support/TestApp.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Hands every piece the projectile touches to the shooter, as the shooting content does for pieces of
// the projectile's colour.
struct PassEveryPiece : engine::Component, engine::ContactListener {
    Shooter* shooter = nullptr;
    void OnTriggerEnter(engine::Collider&, engine::Collider& other) override {
        if (auto* piece = other.node().GetComponent<Bubble>()) shooter->HitBubble(*piece);
    }
};

// A projectile resting at the bottom launch position under a camera that shows one world unit per
// pixel, beside a board controller that is never started: a test sets its flags and places pieces.
class ShooterScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node& cameraNode = t.Root("Camera");
        cameraNode.SetPosition({-180, -1080, 850});
        camera = &cameraNode.AddComponent<engine::Camera>();
        camera->orthographicSize = 480; // 960 pixels high: one pixel per unit

        engine::Node& boardNode = t.Root("Board");
        boardNode.SetActive(false);
        board = &boardNode.AddComponent<BubbleShooterLogic>();

        t.app().templates().Register({"Dot", [](engine::Node&) {}});
        for (size_t i = 0; i < looks.size(); ++i) looks[i].name = "look" + std::to_string(i);

        engine::Node& projectile = t.Root("Projectile");
        projectile.SetPosition(Shooter::bottomPos);
        projectile.AddComponent<engine::SpriteRenderer>();
        body = &projectile.AddComponent<engine::Rigidbody>();
        body->SetMass(0.55f);
        auto& collider = projectile.AddComponent<engine::CircleCollider>();
        collider.SetRadius(20);
        collider.SetTrigger(true);
        shooter = &projectile.AddComponent<Shooter>();
        shooter->cam = camera;
        shooter->logic = board;
        shooter->rigibody = body;
        shooter->bubbleGhostTemplate = t.app().templates().Find("Dot");
        for (auto& look : looks) shooter->BubbleColours.push_back(&look);
        projectile.AddComponent<PassEveryPiece>().shooter = shooter;
        t.Frames(1);
    }

    // The launch position on the screen.
    engine::Vec3 Launch() const { return camera->WorldToScreenPoint(shooter->initialPos()); }
    void Touch(engine::Vec2 at) {
        t.app().input().SetPointer(at, true);
        t.Frames(1);
    }
    void Lift() {
        t.app().input().SetPointer(t.app().input().pendingPosition(), false);
        t.Frames(1);
    }
    // A finger `dx`, `dy` pixels from the launch position.
    void TouchOff(float dx, float dy) {
        const engine::Vec3 l = Launch();
        Touch({l.x + dx, l.y + dy});
    }
    // A floating piece of colour 0 at a world position.
    Bubble& Piece(engine::Vec3 at, const std::string& name = "piece") {
        engine::Node& node = t.Root(name);
        node.SetLayer(Bubble::kLayer);
        auto& rigi = node.AddComponent<engine::Rigidbody>();
        rigi.SetGravityScale(0);
        node.AddComponent<engine::CircleCollider>().SetRadius(23.5f);
        auto& piece = node.AddComponent<Bubble>();
        piece.rigi = &rigi;
        piece.Initialise(0, 0, 0, 0, engine::Color::White());
        node.SetPosition(at);
        return piece;
    }

    TestApp t;
    engine::Camera* camera = nullptr;
    BubbleShooterLogic* board = nullptr;
    engine::Rigidbody* body = nullptr;
    Shooter* shooter = nullptr;
    std::array<engine::Sprite, 8> looks;
};
