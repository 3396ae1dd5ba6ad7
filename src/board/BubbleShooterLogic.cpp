#include "board/BubbleShooterLogic.h"

#include "app/GameEventsManager.h"
#include "app/StaticSceneLoader.h"
#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/ColourCounter.h"
#include "board/WinBonus.h"
#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "feedback/FeedbackManager.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "levels/LevelProgression.h"
#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

using tessel::SoundClipId;
using tessel::SoundManager;

namespace {

constexpr float kPushDistanceSq = 5000.0f;
constexpr float kIndicatorDepth = 98.0f;
constexpr float kRestSpeedSq = 10.0f * 10.0f;
// Slower than this, a piece the physics has not put to sleep yet counts as lying still: a piece
// that creeps at the rest speed may be tipping over an edge.
constexpr float kStillSpeedSq = 2.0f * 2.0f;
// The first fill falls in before the board is first judged for a move.
constexpr double kFirstMoveCheckDelay = 5.0;
// An ended level stays on the board this long before its dialog comes up.
constexpr float kEndPause = 0.75f;
// Far enough to cross the whole world from the camera.
constexpr float kPickRayLength = 10000.0f;
// The blast-area indicator is a flat disc; its depth scale only keeps it from being culled.
constexpr float kIndicatorDepthScale = 100.0f;
// A refused piece flashes red twice, on and off this long each.
constexpr float kRefusedFlash = 0.25f;
// The piece that explodes swells, and a goal counter bounces when a trail reaches it.
constexpr float kSwellScale = 1.2f;
constexpr float kSwellTime = 0.25f;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceTime = 0.25f;
// A trail flies to its counter on a curve bowed half a unit to one side, in this long, sampled at
// this many points; the counter bounces from this far into the flight.
constexpr float kTrailBow = 0.5f;
constexpr float kTrailFlight = 0.5f;
constexpr int kTrailSamples = 10;
constexpr float kTrailBounceAt = 0.375f;
// The confetti shower falls in front of everything on the board.
constexpr float kConfettiDepth = -155.0f;
// How far a push reaches at all; which pieces it is given to is kPushDistanceSq's matter.
constexpr float kPushReach = 5000.0f;
// The blast bar: the sides fill a fifth a piece up to a blast, the corners a quarter a piece from a
// blast to a mega blast.
constexpr int kBarSideSteps = BoardRules::kBlast.chainLength;
constexpr int kBarCornerSteps = BoardRules::kMegaBlast.chainLength - BoardRules::kBlast.chainLength;

void Vibrate() {
    if (auto* brio = tessel::BrioSoundManager::instance()) brio->vibrate();
}

void Play(SoundClipId id, float pitch = 0) {
    SoundManager::Play(id, pitch, false);
}

void PlayAt(SoundClipId id, engine::Vec3 at, float pitch = 0) {
    SoundManager::PlayAt(id, pitch, at);
}

// The chain note's pitch for the piece at `position` in the chain (1 for the first): the first
// sounds a semitone under the note's own pitch, every later one at its position.
float ChainNotePitch(int position) {
    return position == 1 ? 0.0f : static_cast<float>(position);
}

} // namespace

// ---------------------------------------------------------------- set-up

void BubbleShooterLogic::InitialiseMachine() {
    if (_initialised) return;
    if (recordCreativeMode) progression = creativeProgression;
    if (auto* sound = SoundManager::instance()) sound->playLoop(SoundClipId::MUSIC);
    if (TapToPlayDialog) TapToPlayDialog->SetActive(true);

    // A restarted level is one the player has just seen; it starts without the start dialog.
    const auto* helper = LevelManagerHelper::Instance();
    const bool replay = helper && helper->isRestarting;
    _level = &node().AddComponent<LevelManager>();
    _level->track = progressTrack;
    _level->InitLevel(*levelGenerator, *progression);
    if (replay && TapToPlayDialog) TapToPlayDialog->SetActive(false);
    if (level) level->text = ScreenTexts::Level(_level->GetCurrentLevel());

    _levelData = &progression->levels[_level->GetCurrentLevelIndex()];
    _currentBoardInfo = _level->GetBoardInfo();
    if (_currentBoardInfo) _currentBoardInfo->FitTopEdge(RecipeShapes());
    _moves = _level->MaxMoves;
    _counters.assign(_level->required.size(), 0);
    _initialised = true;

    ClearAllBubbles();
    _counter = 100;
    node().SetPosition(boardPosition);
    bubblesGrid.clear();
    _toExplode.clear();

    const int maxCount = MaxCount();
    const int obstacleCount = TargetObstacles(maxCount);
    if (_levelData->levelGrid)
        GenerateLevelFromTextAsset();
    else
        RandomFill(maxCount, obstacleCount);

    _maxBarsHeight = static_cast<float>(app().screen().height());
    _maxBarsWidth = static_cast<float>(app().screen().width()) / 2;
    SetupUIPanels(*_levelData);
    auto imageOf = [](engine::RectTransform* r) {
        return r ? r->node().GetComponent<engine::Image>() : nullptr;
    };
    _leftBarImg = imageOf(barLTransform);
    _rightBarImg = imageOf(barRTransform);
    _topLeftBarImg = imageOf(barTLTransform);
    _topRightBarImg = imageOf(barTRTransform);
    _bottomLeftBarImg = imageOf(barBLTransform);
    _bottomRightBarImg = imageOf(barBRTransform);

    const engine::Color background = progression->GetRandomBGColor();
    if (BgRenderer) BgRenderer->material().SetColor(background);
    _timeToCheckMoves = app().clock().time() + kFirstMoveCheckDelay;
    BoardChanged();
    if (readyGoals) readyGoals->ShowGoals(GoalsShown(), _moves);
}

const engine::Template* BubbleShooterLogic::ShapeTemplate(const Requirement& goal) const {
    return goal.shape ? app().templates().Find(goal.shape->shapeTemplate) : nullptr;
}

LevelWonPanel::Win BubbleShooterLogic::WinShown() const {
    LevelWonPanel::Win win;
    win.level = _level ? _level->currentLevelInitialised : 0;
    win.score = _score;
    win.best = _level ? _level->Progress().BestScore(win.level) : 0;
    win.newBest = newBestScore();
    win.stars = _starsEarned;
    return win;
}

std::vector<LevelGoalsPanel::Goal> BubbleShooterLogic::GoalsShown() const {
    std::vector<LevelGoalsPanel::Goal> goals;
    if (!_levelData || !_level) return goals;
    for (size_t i = 0; i < _levelData->recipe.size() && i < _level->required.size(); ++i)
        goals.push_back({_levelData->recipe[i], GoalColour(i), _level->required[i],
                         i < _counters.size() ? _counters[i] : 0});
    return goals;
}

engine::Color BubbleShooterLogic::GoalColour(size_t goal) const {
    if (!_levelData || goal >= _levelData->recipe.size()) return engine::Color::White();
    const Requirement& requirement = _levelData->recipe[goal];
    const engine::Template* tmpl = ShapeTemplate(requirement);
    return tmpl && BoardRules::IsObstacleTemplate(tmpl->name) ? engine::Color::White()
                                                              : ColourOf(requirement.colorId);
}

engine::Color BubbleShooterLogic::ColourOf(int colourId) const {
    const auto& colours = progression->shapeColors;
    return colourId >= 0 && colourId < static_cast<int>(colours.size()) ? colours[colourId]
                                                                        : engine::Color::White();
}

std::vector<std::string> BubbleShooterLogic::RecipeShapes() const {
    std::vector<std::string> shapes;
    for (const Requirement& goal : _levelData->recipe)
        if (goal.shape) shapes.push_back(goal.shape->shapeTemplate);
    return shapes;
}

int BubbleShooterLogic::MaxCount() const {
    const int places = GridWidth * GridHeight;
    return _currentBoardInfo ? std::min(places, _currentBoardInfo->maxPieceCount) : places;
}

int BubbleShooterLogic::TargetObstacles(int maxCount) const {
    if (!_levelData->hasObstacles) return 0;
    return BoardRules::ObstacleCount(_levelData->obstaclesPercentage, maxCount);
}

void BubbleShooterLogic::RandomFill(int maxCount, int obstacleCount) {
    int placed = 0;
    int obstaclesPlaced = 0;
    for (int row = 0; row < GridHeight && placed < maxCount; ++row) {
        for (int col = 0; col < GridWidth && placed < maxCount; ++col) {
            const int id = _level->GetRecipeItem(obstaclesPlaced >= obstacleCount);
            if (id < 0) return;
            const Requirement& goal = _levelData->recipe[id];
            const engine::Template* tmpl = ShapeTemplate(goal);
            if (!tmpl) return;
            engine::Color colour = ColourOf(goal.colorId);
            if (BoardRules::IsObstacleTemplate(tmpl->name)) {
                colour = engine::Color::White();
                ++obstaclesPlaced;
            }
            PlacePiece(*tmpl, col, row, id, goal.colorId, colour);
            ++placed;
        }
    }
}

Bubble* BubbleShooterLogic::PlacePiece(const engine::Template& tmpl, int col, int row, int recipeId,
                                       int colourId, engine::Color colour) {
    engine::Node& clone = app().sceneGraph().Instantiate(tmpl, &node());
    auto* piece = clone.GetComponent<Bubble>();
    if (!piece) {
        engine::Log::Error("template " + tmpl.name + " carries no piece");
        clone.Destroy();
        return nullptr;
    }
    piece->Initialise(col, row, recipeId, colourId, colour);
    // Out of sight above the board's top edge until it falls in.
    if (piece->mr && std::isfinite(TopEdgeHeight())) piece->mr->clipAbove = TopEdgeHeight();
    if (piece->IsBlast) {
        engine::Ref<BubbleShooterLogic> self(this);
        piece->OnBeforeDestroy.push_back([self, piece](engine::Vec3 pos, int power) {
            if (!self) return;
            self->BlastWentOff(*piece);
            self->OnBlastDestroyed(pos, power);
        });
    }
    bubblesGrid.emplace_back(piece);
    return piece;
}

void BubbleShooterLogic::ClearAllBubbles() {
    for (const auto& child : node().children()) child->Destroy();
}

void BubbleShooterLogic::ReloadScene() {
    if (auto* helper = LevelManagerHelper::Instance()) {
        helper->isRestarting = true;
        helper->currentLevelIndex = _level ? _level->GetCurrentLevelIndex() : helper->currentLevelIndex;
    }
    StaticSceneLoader::LoadScene(sceneBuildIndex);
}

void BubbleShooterLogic::LoadNextLevel() {
    StaticSceneLoader::LoadScene(sceneBuildIndex);
}

// ---------------------------------------------------------------- frame loop

void BubbleShooterLogic::Update() {
    // A board that is not set up has no level to take moves for, present or judge.
    if (!_initialised) {
        paused = true;
        return;
    }
    if (dragToChain) DetectTouch();
    PresentEnd(app().clock().deltaTime());
    TrackStillness();
    CheckValidMoves();
    paused = !TakesMoves();
    moving = AnyPieceMoving();
}

bool BubbleShooterLogic::TakesMoves() const {
    const bool tapShown = TapToPlayDialog && TapToPlayDialog->activeInHierarchy();
    return !tapShown && !_won && !_failed && _explosionDone && _moves >= 1 && !_gamePaused;
}

bool BubbleShooterLogic::AnyPieceMoving() const {
    return std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) {
        return p && p->rigi && !p->rigi->IsSleeping() && p->rigi->velocity().SqrMagnitude() > kRestSpeedSq;
    });
}

void BubbleShooterLogic::DetectTouch() {
    if (!TakesMoves()) return;
    const bool wasHeld = _dragging;
    _dragging = app().input().GetMouseButton();
    if (_dragging) {
        if (!wasHeld) StartChain();
        _lastMousePosition = app().input().mousePosition();
        CheckForNearestbubbleTouch();
    } else if (wasHeld) {
        StartTask(ProcessDragLine());
    }
}

void BubbleShooterLogic::StartChain() {
    if (!TakesMoves()) return;
    _reportedColorsForCurrentMove.clear();
    // A chain still held (by keys, when the pointer takes over) goes out without a move.
    DropChain();
}

void BubbleShooterLogic::ReleaseChain() {
    if (TakesMoves()) StartTask(ProcessDragLine(true));
}

void BubbleShooterLogic::PresentEnd(float dt) {
    // A level ends one way only; the timer belongs to that end.
    engine::Node* dialog = _won ? YouWonDialog : _failed ? GameOverDialog : nullptr;
    if (!dialog || dialog->activeSelf()) return;
    _timer += dt;
    if (_timer > kEndPause) EndLevel(_won);
}

void BubbleShooterLogic::CheckValidMoves() {
    if (_won || _failed) return;
    const double now = app().clock().time();
    if (now <= _timeToCheckMoves) return;
    // A check that is due waits for the board to come to rest and then runs at once.
    if (BoardBusy()) return;
    _timeToCheckMoves = now + TIME_BETWEEN_MOVE_CHECKS;
    // Out of moves with a blast piece on the board, input stays blocked for good once nothing is
    // resolving, so the level is lost rather than stuck.
    if (_moves < 1 && !RecipeComplete()) {
        FailLevel(outOfMovesTitle);
        return;
    }
    if (!HasMovesLeft()) FailLevel(ScreenTexts::kNoValidMoves);
}

bool BubbleShooterLogic::BoardBusy() const {
    if (_dragging || !_explosionDone || BlastsPending()) return true;
    return app().clock().time() - _stillSince < QUIET_TIME;
}

bool BubbleShooterLogic::BlastsPending() const {
    return std::any_of(_blastsInFlight.begin(), _blastsInFlight.end(), [](const auto& p) { return bool(p); });
}

void BubbleShooterLogic::ForgetGoneBlasts() {
    std::erase_if(_blastsInFlight, [](const auto& p) { return !p; });
}

void BubbleShooterLogic::TrackStillness() {
    const bool stirring = std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) {
        return p && p->rigi && !p->rigi->IsSleeping() && p->rigi->velocity().SqrMagnitude() > kStillSpeedSq;
    });
    if (stirring) _stillSince = app().clock().time();
}

void BubbleShooterLogic::BoardChanged() {
    // Pieces set going by the change move only from the next physics step on.
    _stillSince = app().clock().time();
}

// ---------------------------------------------------------------- chain selection

bool BubbleShooterLogic::InChain(const Bubble& b) const {
    return std::any_of(_draggingLine.begin(), _draggingLine.end(),
                       [&](const auto& r) { return r.Refers(b); });
}

bool BubbleShooterLogic::InBlastArea(const Bubble& b) const {
    return std::any_of(_toExplode.begin(), _toExplode.end(), [&](const auto& r) { return r.Refers(b); });
}

void BubbleShooterLogic::CheckForNearestbubbleTouch() {
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(_lastMousePosition);
    const auto hit = app().physics().Raycast(ray.origin, ray.direction, kPickRayLength,
                                             engine::Layers::MaskOf(Bubble::kLayer));
    if (!hit || !hit->node) return;
    if (auto* piece = hit->node->GetComponent<Bubble>()) OfferPiece(*piece);
}

void BubbleShooterLogic::OfferPiece(Bubble& piece) {
    if (piece.isSelectable) {
        HitBubble(piece);
    } else if (!_wrongFeedbackRoutine) {
        _wrongFeedbackRoutine = StartTask(FeedbackWrongBubblePicked(engine::Ref<Bubble>(&piece)));
        if (_wrongFeedbackRoutine->IsDone()) _wrongFeedbackRoutine.reset();
    }
}

void BubbleShooterLogic::PopChain() {
    if (TakesMoves())
        StartTask(ProcessDragLine());
    else
        DropChain();
}

void BubbleShooterLogic::DropChain() {
    // A chain that resolves is no longer the player's to drop.
    if (!_explosionDone) return;
    if (_explosionSphere) _explosionSphere->SetActive(false);
    ClearSelectionLine();
    RemoveMoveHighlights();
    _draggingLine.clear();
}

void BubbleShooterLogic::HitBubble(Bubble& bubble) {
    if (InChain(bubble) || bubble.IsDestroying()) return;
    std::optional<size_t> from;
    if (_draggingLine.empty()) {
        _draggingLine.emplace_back(&bubble);
        bubble.Highlight(engine::Color::White());
        PlayAt(SoundClipId::MARIMBA_NOTE, bubble.node().position(), ChainNotePitch(1));
    } else {
        const engine::Vec3 at = bubble.node().position();
        // Any member it touches lets it join; the line draws it from the newest of them, where the
        // finger most likely came from.
        const auto joined =
            std::find_if(_draggingLine.rbegin(), _draggingLine.rend(),
                         [&](const auto& member) { return member && Joins(*member, bubble); });
        if (joined == _draggingLine.rend()) return;
        from = static_cast<size_t>(std::distance(joined, _draggingLine.rend()) - 1);
        bubble.Pop();
        bubble.Highlight(engine::Color::White());
        _draggingLine.emplace_back(&bubble);
        const int length = static_cast<int>(_draggingLine.size());
        auto* feedback = FeedbackManager::Instance();
        if (length == BUBBLE_COUNT_TO_BLAST) {
            PlayAt(SoundClipId::BUTTON_CONFIRM, at, 0);
            if (feedback) feedback->GenerateTextFeedback(ScreenTexts::kBlast, blastFeedbackColor);
        } else if (length == BUBBLE_COUNT_TO_MEGA_BLAST) {
            PlayAt(SoundClipId::BUTTON_CONFIRM, at, 1);
            if (feedback) feedback->GenerateTextFeedback(ScreenTexts::kMegaBlast, megaBlastFeedbackColor);
        }
        if (length >= BUBBLE_COUNT_TO_BLAST) {
            const BlastSize& blast = *BoardRules::BlastFor(length);
            const float radius = blast.radiusSq;
            const float s = blast.indicatorScale;
            _toExplode.clear();
            for (const auto& p : bubblesGrid)
                if (p && engine::Vec3::SqrDistance(p->node().position(), at) <= radius)
                    _toExplode.push_back(p);
            if (_explosionSphere) {
                if (!_explosionSphere->activeSelf()) _explosionSphere->SetActive(true);
                _explosionSphere->SetPosition({at.x, at.y, kIndicatorDepth});
                _explosionSphere->SetLocalScale({s, kIndicatorDepthScale, s});
            }
        }
        PlayAt(SoundClipId::MARIMBA_NOTE, at, ChainNotePitch(length));
    }
    Vibrate();
    AddPointToSelectionLine(bubble.node().position(), from);
    UpdateBlastUI(static_cast<int>(_draggingLine.size()));
}

void BubbleShooterLogic::AddPointToSelectionLine(engine::Vec3 pos, std::optional<size_t> from) {
    _chainLine.Add(pos, from);
    if (selectionLine && !_draggingLine.empty() && _draggingLine.front())
        _chainLine.Show(*selectionLine, _draggingLine.front()->GetColor());
}

void BubbleShooterLogic::ClearSelectionLine() {
    _chainLine.Clear();
    if (selectionLine) selectionLine->Clear();
    UpdateBlastUI(0);
}

engine::FrameTask BubbleShooterLogic::FeedbackWrongBubblePicked(engine::Ref<Bubble> b) {
    if (auto* feedback = FeedbackManager::Instance()) feedback->ShakeCamera(FeedbackType::Big);
    for (int flash = 0; flash < 2; ++flash) {
        if (b) b->Highlight(engine::Color::Red());
        co_await engine::WaitForSeconds{kRefusedFlash};
        if (b) b->RemoveHighlight();
        co_await engine::WaitForSeconds{kRefusedFlash};
    }
    _wrongFeedbackRoutine.reset();
}

// ---------------------------------------------------------------- resolution

engine::FrameTask BubbleShooterLogic::ProcessDragLine(bool everyReleaseIsAMove) {
    _explosionDone = false;
    if (_explosionSphere) _explosionSphere->SetActive(false);
    ClearSelectionLine();
    const bool chain = _draggingLine.size() >= 2;
    if (chain) {
        // Awaited through a named handle: GCC 12 mishandles temporaries with destructors inside co_await.
        const engine::TaskHandle blasts = StartTask(BlastLine());
        co_await blasts;
        // The move is judged only once every blast it set off has gone off.
        while (BlastsPending()) co_await engine::WaitForNextFrame{};
        if (_levelData->shouldReplenish) ReplenishBalls();
    }
    if (chain || everyReleaseIsAMove) {
        _moves -= 1;
        CheckForGameOver();
        RefreshUIPanels();
        BoardChanged();
    }
    RemoveMoveHighlights();
    _explosionDone = true;
}

void BubbleShooterLogic::RemoveMoveHighlights() {
    for (const auto* list : {&_draggingLine, &_toExplode})
        for (const auto& p : *list)
            if (p && !p->IsDestroying()) p->RemoveHighlight();
    _toExplode.clear();
}

engine::FrameTask BubbleShooterLogic::BlastLine() {
    // A popped blast piece takes the members in its area out of the chain while the turns go on;
    // the turns keep the chain as it was released, so no index runs past its end and the last
    // piece is still the one that explodes.
    const std::vector<engine::Ref<Bubble>> line = _draggingLine;
    int count = static_cast<int>(line.size());
    const bool explodes = count >= BUBBLE_COUNT_TO_BLAST;
    if (explodes) count -= 1; // the last piece is kept for the explosion
    // A blast piece may take the last member before its turn; the chain explodes where it was seen last.
    engine::Vec3 lastSeen = line.back() ? line.back()->node().position() : engine::Vec3{};
    for (int i = 0; i < count; ++i) {
        // Each pop sounds the note its piece sounded when it joined, so the release climbs as the drag did.
        if (auto piece = line[i]) DestroyBubble(*piece, true, ChainNotePitch(i + 1));
        co_await engine::WaitForSeconds{TIME_BETWEEN_BLASTS};
        if (line.back()) lastSeen = line.back()->node().position();
    }
    if (explodes) {
        const engine::TaskHandle explosion =
            StartTask(ExplodeLastBubble(line.back(), static_cast<int>(line.size()), lastSeen));
        co_await explosion;
    }
    _draggingLine.clear();
}

int BubbleShooterLogic::ExplosionSoundFor(int power) {
    if (power <= 5) return static_cast<int>(SoundClipId::EXPLOSION1);
    if (power >= 9) return static_cast<int>(SoundClipId::EXPLOSION5);
    return static_cast<int>(SoundClipId::EXPLOSION1) + (power - 5);
}

engine::FrameTask BubbleShooterLogic::ExplodeLastBubble(engine::Ref<Bubble> bubble, int power,
                                                        engine::Vec3 lastSeen) {
    const engine::Vec3 centre = bubble ? bubble->node().position() : lastSeen;
    if (bubble && !bubble->IsDestroying()) {
        auto& swell = engine::tween::CreateSequence(app().tweens());
        engine::SpriteRenderer* renderer = bubble->mr;
        engine::Ref<engine::SpriteRenderer> rendererRef(renderer);
        if (renderer) {
            swell.Append(engine::tween::To(app().tweens(), std::function<engine::Color()>([rendererRef] {
                                               return rendererRef ? rendererRef->material().color()
                                                                  : engine::Color::White();
                                           }),
                                           std::function<void(engine::Color)>([rendererRef](engine::Color c) {
                                               if (rendererRef) rendererRef->material().SetColor(c);
                                           }),
                                           engine::Color::White(), kSwellTime)
                             .SetTarget(bubble->node()));
        }
        swell.Join(
            engine::tween::Scale(bubble->node(), bubble->node().localScale() * kSwellScale, kSwellTime));
        const engine::WaitForTween swelling{engine::Ref<engine::Tween>(swell)};
        co_await swelling;
    }
    engine::Vec3 at = centre;
    if (bubble) {
        at = bubble->node().position();
        DestroyBubble(*bubble, false);
    }
    if (finalBoomParticlesTemplate) app().sceneGraph().Instantiate(*finalBoomParticlesTemplate, at, nullptr);
    const auto explosion = static_cast<SoundClipId>(ExplosionSoundFor(power));
    std::erase_if(_toExplode, [this](const auto& p) { return !p || InChain(*p); });
    PlayAt(SoundClipId::BLAST, at);
    Vibrate();
    for (const auto& p : std::vector(_toExplode)) {
        if (!p || InChain(*p)) continue;
        const bool onBoard =
            std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [&](const auto& r) { return r == p; });
        if (onBoard) DestroyBubble(*p, false);
    }
    PushAllBabbles(centre, BoardRules::BlastPush(power));
    PlayAt(explosion, at);
    _toExplode.clear();
    co_await engine::WaitForNextFrame{};
}

void BubbleShooterLogic::DestroyBubble(Bubble& b, bool playSound, float popPitch) {
    if (b.IsDestroying()) return;
    const auto it =
        std::find_if(bubblesGrid.begin(), bubblesGrid.end(), [&](const auto& r) { return r.Refers(b); });
    if (it == bubblesGrid.end()) {
        engine::Log::Error("Error " + b.node().name() + " not found in the list");
        return;
    }
    bubblesGrid.erase(it);
    const engine::Vec3 at = b.node().position();
    if (confettiParticlesTemplate) {
        engine::Node& confetti = app().sceneGraph().Instantiate(*confettiParticlesTemplate, at, nullptr);
        if (auto* customizer = confetti.GetComponentInChildren<ConfettiParticlesColorCustomizer>(true))
            customizer->SetColor(b.GetColor());
    }
    if (b.IsBlast && !b.OnBeforeDestroy.empty()) {
        ForgetGoneBlasts();
        _blastsInFlight.emplace_back(&b);
    }
    if (b.GetRecipeId() != -1) ReportColour(b.GetRecipeId(), at);
    b.Blast(playSound, popPitch);
}

void BubbleShooterLogic::PopForBonus(Bubble& piece, float popPitch) {
    if (piece.IsBlast || piece.IsDestroying()) return;
    std::erase_if(bubblesGrid, [&](const auto& r) { return r.Refers(piece); });
    piece.Blast(true, popPitch);
}

void BubbleShooterLogic::ReportColour(int bubble, engine::Vec3 pos) {
    if (bubble < 0 || bubble >= static_cast<int>(_counters.size())) return;
    const bool reported =
        std::find(_reportedColorsForCurrentMove.begin(), _reportedColorsForCurrentMove.end(), bubble) !=
        _reportedColorsForCurrentMove.end();
    if (_level->required[bubble] != -1 && !reported) {
        if (bubble < static_cast<int>(Counters.size()) && Counters[bubble])
            SpawnTrailToRecipePanel(pos, *Counters[bubble]);
        _reportedColorsForCurrentMove.push_back(bubble);
    }
    _counters[bubble] += 1;
    if (_counters[bubble] == _level->required[bubble]) {
        const int left = GetRecipesLeft();
        const FeedbackType size = left == 0   ? FeedbackType::Big
                                  : left == 1 ? FeedbackType::Medium
                                              : FeedbackType::Small;
        if (auto* feedback = FeedbackManager::Instance()) feedback->PlayFeedback(size);
        Play(SoundClipId::CHECK);
    }
    RefreshUIPanels();
    if (RecipeComplete() && !_won && !_failed) {
        _timer = 0;
        _won = true;
        _level->NextLevel();
        SetupFinalConfettiShower();
    }
}

void BubbleShooterLogic::SpawnTrailToRecipePanel(engine::Vec3 startPos, ColourCounter& counter) {
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera || !_trailTemplate) return;
    const engine::Vec3 screen = counter.ScreenPosition();
    const engine::Vec3 target = camera->ScreenToWorldPoint(screen);
    engine::Node& trail = app().sceneGraph().Instantiate(*_trailTemplate, startPos, &node());
    trail.SetRotation(0);
    if (auto* renderer = trail.GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->material().SetColor(engine::Color::White());

    engine::Node& counterNode = counter.node();
    auto& bounce = engine::tween::CreateSequence(app().tweens());
    bounce.Append(engine::tween::Scale(counterNode, {kBounceScale, kBounceScale, kBounceScale}, kBounceTime)
                      .SetEase(engine::Ease::InOutBounce));
    bounce.Append(
        engine::tween::Scale(counterNode, {1, 1, 1}, kBounceTime).SetEase(engine::Ease::InOutBounce));

    const float u = engine::Random::Value();
    engine::Vec3 middle = (startPos + target) * 0.5f;
    middle.x += u > 0.5f ? -kTrailBow : kTrailBow;
    // The bounce waits inside the path's sequence until kTrailBounceAt into the flight.
    auto& flight = engine::tween::CreateSequence(app().tweens());
    flight.Append(engine::tween::Path(trail, {middle, target}, kTrailFlight, kTrailSamples));
    flight.Insert(kTrailBounceAt, bounce);
    engine::Ref<engine::Node> trailRef(trail);
    flight.OnComplete([trailRef] {
        if (trailRef) trailRef->Destroy();
    });
}

void BubbleShooterLogic::SetupFinalConfettiShower() {
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera || !confettiShowerTemplate) return;
    const engine::Vec3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f});
    for (ColourCounter* counter : Counters) {
        if (!counter || !counter->IsEnabled()) continue;
        engine::Node& shower =
            app().sceneGraph().Instantiate(*confettiShowerTemplate, {top.x, top.y, kConfettiDepth}, nullptr);
        if (auto* particles = shower.GetComponentInChildren<engine::ParticleSystem>(true))
            particles->main.startColor = counter->GetColor();
    }
}

void BubbleShooterLogic::OnBlastDestroyed(engine::Vec3 pos, int power) {
    PushAllBabbles(pos, BoardRules::BlastPush(power));
    const float radius = BoardRules::BlastPieceReachSq(power);
    std::vector<engine::Ref<Bubble>> area;
    for (const auto& p : bubblesGrid)
        if (p && engine::Vec3::SqrDistance(p->node().position(), pos) < radius) area.push_back(p);
    PlayAt(SoundClipId::BLAST, pos);
    Vibrate();
    for (const auto& p : area) {
        if (!p) continue;
        const bool onBoard =
            std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [&](const auto& r) { return r == p; });
        if (!onBoard) continue;
        std::erase_if(_draggingLine, [&](const auto& r) { return r == p; });
        DestroyBubble(*p, false);
        if (p->IsBlast) {
            // Its blast goes off now; the listener on its removal must not set it off a second time.
            p->OnBeforeDestroy.clear();
            BlastWentOff(*p);
            OnBlastDestroyed(p->node().position(), p->power);
        }
    }
    Play(static_cast<SoundClipId>(ExplosionSoundFor(power)));
    CheckForGameOver();
    if (!_failed && !_won) ReplenishBalls();
    BoardChanged();
}

void BubbleShooterLogic::BlastWentOff(const Bubble& piece) {
    std::erase_if(_blastsInFlight, [&](const auto& p) { return p.Refers(piece); });
}

void BubbleShooterLogic::PushAllBabbles(engine::Vec3 pos, float force) {
    for (const auto& p : bubblesGrid) {
        if (!p || p->IsDestroying() || !p->rigi) continue;
        if (engine::Vec3::SqrDistance(p->node().position(), pos) >= kPushDistanceSq) continue;
        p->rigi->AddExplosionForce(force, pos, kPushReach, 0.0f);
    }
}

// ---------------------------------------------------------------- filling

Bubble* BubbleShooterLogic::PlaceObstacle(int col, int row) {
    const int id = _level->GetObstacleRecipeItem();
    const auto name = progression->GetObstacleTemplate();
    const engine::Template* tmpl = name ? app().templates().Find(*name) : nullptr;
    if (!tmpl) return nullptr;
    const int colourId = id != -1 ? _levelData->recipe[id].colorId : -1;
    return PlacePiece(*tmpl, col, row, id, colourId, engine::Color::White());
}

void BubbleShooterLogic::GenerateLevelFromTextAsset() {
    std::string grid = *_levelData->levelGrid;
    std::erase(grid, '\n');
    engine::Log::Info("grid level is " + grid);
    size_t index = 0;
    for (int row = 0; row < GridHeight; ++row) {
        bool endedEarly = false;
        for (int col = 0; col < GridWidth; ++col) {
            const size_t at = index + static_cast<size_t>(col);
            // A text shorter than the grid is refused when the catalogue loads; never read past it.
            const char cell = at < grid.size() ? grid[at] : '.';
            if (cell == 'X') {
                PlaceObstacle(col, row);
                continue;
            }
            const int id = _level->GetRecipeItem(true);
            if (id < 0) {
                index += static_cast<size_t>(col);
                endedEarly = true;
                break;
            }
            const Requirement& goal = _levelData->recipe[id];
            if (const engine::Template* tmpl = ShapeTemplate(goal))
                PlacePiece(*tmpl, col, row, id, goal.colorId, ColourOf(goal.colorId));
        }
        if (!endedEarly) index += static_cast<size_t>(GridWidth);
    }
}

void BubbleShooterLogic::ReplenishBalls() {
    const int maxCount = MaxCount();
    const int target = TargetObstacles(maxCount);
    const auto existing = static_cast<int>(std::count_if(
        bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) { return p && !p->isSelectable; }));
    const int missing = maxCount - static_cast<int>(bubblesGrid.size());
    if (missing <= 0) return;
    const int newObstacles = target - existing;
    const size_t firstNew = bubblesGrid.size();
    for (int i = 0; i < missing; ++i) {
        const int col = i % GridWidth;
        const int row = i / GridWidth;
        if (i < newObstacles) {
            PlaceObstacle(col, row);
            continue;
        }
        const int id = _level->GetRecipeItem(true);
        if (id < 0) break;
        const Requirement& goal = _levelData->recipe[id];
        const engine::Template* tmpl = ShapeTemplate(goal);
        if (!tmpl) break;
        const engine::Color colour =
            BoardRules::IsObstacleTemplate(tmpl->name) ? engine::Color::White() : ColourOf(goal.colorId);
        PlacePiece(*tmpl, col, row, id, goal.colorId, colour);
    }
    DropInFromAboveTheEdge(firstNew);
}

void BubbleShooterLogic::DropInFromAboveTheEdge(size_t firstNew) {
    // The refill rows start where the grid says; lifted together, the lowest clears the drawn top
    // edge, so the new pieces fall into view instead of appearing inside the board.
    const float edge = TopEdgeHeight();
    if (!std::isfinite(edge)) return;
    float lowest = edge;
    for (size_t i = firstNew; i < bubblesGrid.size(); ++i)
        if (bubblesGrid[i]) lowest = std::min(lowest, bubblesGrid[i]->node().position().y);
    const float lift = edge + BUBBLE_SPACING / 2 - lowest;
    if (lift <= 0) return;
    for (size_t i = firstNew; i < bubblesGrid.size(); ++i)
        if (Bubble* piece = bubblesGrid[i].get())
            piece->node().SetPosition(piece->node().position() + engine::Vec3{0, lift, 0});
}

float BubbleShooterLogic::TopEdgeHeight() const {
    if (!_currentBoardInfo || !std::isfinite(_currentBoardInfo->topEdge))
        return std::numeric_limits<float>::infinity();
    return _currentBoardInfo->node().TransformPoint({0, _currentBoardInfo->topEdge, 0}).y;
}

// ---------------------------------------------------------------- moves, win and loss

bool BubbleShooterLogic::Joins(const Bubble& member, const Bubble& candidate) {
    return BoardRules::Joins(member.colourId(), member.node().position(), candidate.colourId(),
                             candidate.node().position());
}

std::vector<engine::Ref<Bubble>> BubbleShooterLogic::FindHintChain() const {
    std::vector<Bubble*> open;
    for (const auto& p : bubblesGrid)
        if (p && p->isSelectable && !p->IsDestroying()) open.push_back(p.get());
    std::vector<engine::Ref<Bubble>> best;
    std::vector<bool> seen(open.size(), false);
    for (size_t start = 0; start < open.size(); ++start) {
        if (seen[start]) continue;
        // Every piece the group reaches through touching pieces of its colour can join one chain.
        std::vector<size_t> group{start};
        seen[start] = true;
        for (size_t g = 0; g < group.size(); ++g) {
            const Bubble& at = *open[group[g]];
            for (size_t j = 0; j < open.size(); ++j) {
                if (seen[j] || !Joins(at, *open[j])) continue;
                seen[j] = true;
                group.push_back(j);
            }
        }
        if (group.size() < 2 || group.size() <= best.size()) continue;
        best.clear();
        for (const size_t g : group) best.emplace_back(open[g]);
    }
    return best;
}

bool BubbleShooterLogic::HasMovesLeft() const {
    // Counts a pair exactly when a drag could join it: a wider reach would keep a board that
    // cannot be played from ever ending.
    _moveSearch.Clear(bubblesGrid.size());
    for (const auto& piece : bubblesGrid) {
        const Bubble* p = piece.get();
        if (p && p->isSelectable && _moveSearch.AddAndFindJoin(p->node().position(), p->colourId()))
            return true;
    }
    return false;
}

void BubbleShooterLogic::CheckForGameOver() {
    if (_moves > 0) return;
    if (std::any_of(bubblesGrid.begin(), bubblesGrid.end(), [](const auto& p) { return p && p->IsBlast; }))
        return;
    if (_failed) return;
    if (RecipeComplete()) return;
    FailLevel(outOfMovesTitle);
}

void BubbleShooterLogic::FailLevel(const char* title) {
    if (_won || _failed) return;
    _failed = true;
    if (_failTitle) _failTitle->text = title;
}

bool BubbleShooterLogic::RecipeComplete() const {
    for (const ColourCounter* c : Counters)
        if (c && c->required() >= 1 && c->GetGoalLeft() != 0) return false;
    return true;
}

int BubbleShooterLogic::GetRecipesLeft() const {
    int left = 0;
    for (const ColourCounter* c : Counters)
        if (c) left += c->GetGoalLeft();
    return left;
}

void BubbleShooterLogic::EndLevel(bool won) {
    const std::string levelId = "Level" + std::to_string(_level->GetCurrentLevel());
    const float score = won ? static_cast<float>(_moves) : static_cast<float>(GetRecipesLeft());
    if (auto* events = GameEventsManager::Instance()) events->OnGameLevelFinished(won, score, levelId);
    if (won) {
        RecordWin();
        YouWonDialog->SetActive(true);
        if (winBonus)
            winBonus->Play();
        else if (wonPanel)
            wonPanel->Show(WinShown());
    } else {
        GameOverDialog->SetActive(true);
        if (lostGoals) lostGoals->ShowLeft(GoalsShown());
    }
    if (auto* sound = SoundManager::instance()) sound->setVolumeState(tessel::VolumeState::ONLY_FX, false);
    Play(won ? SoundClipId::CROWD : SoundClipId::ERROR);
}

void BubbleShooterLogic::RecordWin() {
    _starsEarned = BoardRules::StarsFor(_moves, _level->MaxMoves);
    _score = BoardRules::ScoreFor(BoardRules::GoalPieces(_level->required, _counters), _moves);
    _newBestScore = _level->RecordWin(_level->currentLevelInitialised, _starsEarned, _score);
}

int BubbleShooterLogic::score() const {
    if (_starsEarned > 0) return _score;
    return _level ? BoardRules::ScoreFor(BoardRules::GoalPieces(_level->required, _counters), 0) : 0;
}

// ---------------------------------------------------------------- counters and blast meter

void BubbleShooterLogic::SetupUIPanels(const LevelData& data) {
    if (moves) moves->text = std::to_string(_moves);
    size_t i = 0;
    for (; i < data.recipe.size() && i < Counters.size(); ++i) {
        Counters[i]->Setup(data.recipe[i], GoalColour(i));
        Counters[i]->Set(_level->required[i], _counters[i]);
    }
    for (; i < Counters.size(); ++i) Counters[i]->Disable();
}

void BubbleShooterLogic::RefreshUIPanels() {
    if (moves) moves->text = std::to_string(_moves);
    for (size_t i = 0; i < _levelData->recipe.size() && i < Counters.size(); ++i)
        Counters[i]->Set(_level->required[i], _counters[i]);
}

void BubbleShooterLogic::UpdateBlastUI(int draggingLineCount) {
    const int n = draggingLineCount;
    if (!barLTransform || !barBLTransform) return;
    const float w = barLTransform->sizeDelta.x;
    const float h = barBLTransform->sizeDelta.y;
    if (n > 0 && !_draggingLine.empty() && _draggingLine.front()) {
        const engine::Color colour = _draggingLine.front()->GetColor();
        for (engine::Image* img : {_leftBarImg, _rightBarImg, _topLeftBarImg, _topRightBarImg,
                                   _bottomLeftBarImg, _bottomRightBarImg})
            if (img) img->color = colour;
    }
    const float side =
        _maxBarsHeight / static_cast<float>(kBarSideSteps) * static_cast<float>(std::min(n, kBarSideSteps));
    for (engine::RectTransform* bar : {barLTransform, barRTransform})
        if (bar) bar->sizeDelta = {w, side};
    const int k = std::clamp(n - kBarSideSteps, 0, kBarCornerSteps);
    const float corner = _maxBarsWidth / static_cast<float>(kBarCornerSteps) * static_cast<float>(k);
    for (engine::RectTransform* bar : {barTLTransform, barTRTransform, barBLTransform, barBRTransform})
        if (bar) bar->sizeDelta = {corner, h};
}
