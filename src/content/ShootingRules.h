#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/ContactListener.h"

#include <cstddef>

class Bubble;
class BubbleShooterLogic;
class CameraBubbleShooter;
class Shooter;

// The rules of the aim-and-shoot mode, on the projectile: a shot lands on the first piece it meets,
// which counts when it has the projectile's colour (any piece for the wild colour; the bomb blasts
// where it lands); a piece that counts brings its touching group of one colour into the chain, which
// resolves at once; a shot that lands on nothing it takes bounces off with a sound. Also the colour of
// the next shot, the end of a shot that comes to rest on the pile, and when the camera glides between the two
// ends of the board: with the shot while it flies, and up the board as the pile shrinks.
class ShootingRules : public engine::Component, public engine::ContactListener {
public:
    // The bomb's blast: a blast piece's blast of this power (the mega-blast area).
    static constexpr int BOMB_POWER = 9;
    // Once every piece hangs this far above the top launch position, the view goes to the top.
    static constexpr float LOWER_END_CLEARANCE = 60.0f;
    // A shot slower than this (units/s) for this long has come to rest on the pile.
    static constexpr float SETTLED_SPEED = 20.0f;
    static constexpr double SETTLED_SECONDS = 0.5;
    // A shot from the bottom that will climb past this height sends the camera up after it.
    static constexpr float FOLLOW_UP_HEIGHT = -800.0f;

    engine::Ref<Shooter> shooter;
    engine::Ref<BubbleShooterLogic> board;
    engine::Ref<CameraBubbleShooter> glide;

    void OnCollisionEnter(const engine::Collision& collision) override;
    // The projectile touched this piece at `contact`: the end of the aiming line, or where a shot lands.
    void Meets(Bubble& piece, engine::Vec3 contact);
    // Whether a touch of this piece counts for the projectile's colour.
    bool Takes(const Bubble& piece) const;
    // The height of the lowest piece on the board; infinity for an empty board.
    float LowestPiece() const;
    // A random colour for the next shot, drawn again while no piece has it (when one of the
    // projectile's colours is on the board at all).
    void DrawColourOnTheBoard();

protected:
    void Start() override;
    // After the shooter's Update, so that a shot fired this frame has its chain before it flies.
    void LateUpdate() override;

private:
    void BeginShot();
    void EndShot();
    void DrawNextColour();
    bool ColourOnTheBoard(int colourId) const;
    void FollowTheShot();
    void FollowTheBoard();
    bool LaunchAtTop() const;
    bool SettledInThePile();
    void BombAt(const Bubble& piece);
    void JoinGroupOfChain();

    bool _inFlight = false;
    bool _resolving = false;
    bool _bombWentOff = false;
    // The shot in flight has met its piece and takes nothing more.
    bool _landed = false;
    double _stillSeconds = 0;
    size_t _chainLength = 0;
};
