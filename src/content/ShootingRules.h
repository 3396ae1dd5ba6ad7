#pragma once

#include "platform/Component.h"
#include "platform/physics/ContactListener.h"

#include <cstddef>

class Bubble;
class BubbleShooterLogic;
class CameraBubbleShooter;
class Shooter;

// The rules of the aim-and-shoot mode, on the projectile: which touches count (a piece of the
// projectile's colour, any piece for the wild colour, the first piece for the bomb, which blasts
// there), that a piece hit brings its touching group of one colour into the chain, when a shot's
// chain starts and resolves, the colour of the next shot, and when the camera glides between the two
// ends of the board.
class ShootingRules : public engine::Component, public engine::ContactListener {
public:
    // The bomb's blast: a blast piece's blast of this power (the mega-blast area).
    static constexpr int BOMB_POWER = 9;
    // Once every piece hangs this far above the top launch position, the view goes to the top.
    static constexpr float LOWER_END_CLEARANCE = 60.0f;
    static constexpr int MAX_COLOUR_DRAWS = 16;

    Shooter* shooter = nullptr;
    BubbleShooterLogic* board = nullptr;
    CameraBubbleShooter* glide = nullptr;

    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;
    // Whether a touch of this piece counts for the projectile's colour.
    bool Takes(const Bubble& piece) const;
    // The height of the lowest piece on the board; infinity for an empty board.
    float LowestPiece() const;
    // A random colour for the next shot, drawn again (a few times at most) while no piece has it.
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
    void FollowTheBoard();
    void BombAt(const Bubble& piece);
    void JoinGroupOfChain();

    bool _inFlight = false;
    bool _resolving = false;
    bool _bombWentOff = false;
    size_t _chainLength = 0;
};
