/*
 * Builds a throwaway asset folder and data folder for each set-up, starts the application on them
 * and brings it through the loading scene to the game scene. From there a test advances time with
 * Frames, RunFor or RunUntil, which poll sounds, words and trails after each frame into lists the
 * test can read. Pieces can be placed by hand and chained with a simulated pointer, which also
 * advances frames. SetUpLevels must come first, as the other helpers work on the application and
 * scene it creates.
 */
#include "board/BoardScenario.h"

#include "content/ClassWideState.h"
#include "feedback/FeedbackManager.h"
#include "levels/LevelManagerHelper.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "ui/Popups.h"

#include <SDL.h>
#include <cmath>
#include <filesystem>

namespace {

// Tests rely on these numbers: 60 pieces on the classic board and four goal counters. The prefixes
// make the names that recipes use, such as PieceCircle.
nlohmann::json Catalogue(const std::vector<nlohmann::json>& levels, int gridWidth, int gridHeight) {
    nlohmann::json shapes = nlohmann::json::array();
    for (const char* name : {"Circle", "Square", "Triangle", "Diamond", "Star", "Hexagon", "Obstacle"})
        shapes.push_back(
            {{"shapeImage", std::string("Shape") + name}, {"shapeTemplate", std::string("Piece") + name}});
    shapes.push_back(
        {{"shapeImage", "ShapeBlast"}, {"shapeTemplate", "PieceBlast"}, {"IsBlast", true}, {"power", 4}});
    return {{"boards",
             {{"GridWidth", gridWidth},
              {"GridHeight", gridHeight},
              {"goalCounters", 4},
              {"templates",
               {{"BoardClassic", {{"maxPieceCount", 60}}},
                {"BoardFunnel", {{"maxPieceCount", 54}}},
                {"BoardBowl", {{"maxPieceCount", 57}}}}}}},
            {"repeatFromIndex", 0},
            {"availableShapes", shapes},
            {"BgColors", {"#20242C", "#2A2035"}},
            {"shapeColors", {"#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7"}},
            {"availableBoardTemplates", {"BoardClassic"}},
            {"levels", levels}};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// application reads it.
void Write(const std::filesystem::path& file, const nlohmann::json& json) {
    std::ofstream(file) << json.dump(2);
}

} // namespace

nlohmann::json BoardScenario::DefaultLimits() {
    return {{"MaxRandomColoursAvailable", {4, 3, 2, 1}},
            {"BallsColours", {0, 1, 2, 3}},
            {"EachColourMinimumRequired", 3},
            {"EachColourMaximumRequired", 6},
            {"EachColourMultiplier", 5},
            {"MovesMinimum", 12},
            {"MovesMaximum", 24},
            {"BallsMaximum", 1000}};
}

nlohmann::json BoardScenario::Goal(const std::string& shape, int value, int colorId) {
    return {{"shape", shape}, {"value", value}, {"colorId", colorId}};
}

nlohmann::json BoardScenario::PlayLevel(std::vector<nlohmann::json> recipe, int moves) {
    return {{"moves", moves},
            {"boardShapeTemplate", "BoardClassic"},
            {"randomizeColors", false},
            {"recipe", recipe}};
}

// A power that starts at n = 1 with the plain rate 1; n = 3 gives PITCH_FREQ squared.
float BoardScenario::Pitch(int n) {
    return std::pow(tessel::SoundManager::PITCH_FREQ, static_cast<float>(n) - 1.0f);
}

void BoardScenario::IgnoreWindowEvents() {
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    if (!app().paused()) return;
    if (auto* popups = tessel::Popups::instance(app())) popups->ClearAll();
    app().SetPaused(false);
}

void BoardScenario::StartPlaying() {
    DismissTap();
    Freeze();
    ParkAll();
}

void BoardScenario::SetUpLevels(const std::vector<nlohmann::json>& levels, nlohmann::json limits,
                                int gridWidth, int gridHeight, int storedLevel) {
    const std::filesystem::path shipped =
        std::getenv("CHAINPOP_ASSETS") ? std::getenv("CHAINPOP_ASSETS") : CHAINPOP_SOURCE_ASSETS;
    _assets = std::make_unique<TempDir>();
    if (!_sameData || !_data) _data = std::make_unique<TempDir>();
    // Spent by one set-up: the next one gets a fresh data folder unless the test asks again.
    _sameData = false;
    const auto& dir = _assets->path();
    std::filesystem::create_directory_symlink(shipped / "sounds", dir / "sounds");
    std::filesystem::copy_file(shipped / "sounds.json", dir / "sounds.json");
    for (const char* file : {"feedback.json", "shooter.json", "shooter-limits.json"})
        std::filesystem::copy_file(shipped / file, dir / file);
    Write(dir / "catalogue.json", Catalogue(levels, gridWidth, gridHeight));
    Write(dir / "limits.json", limits);
    // The default of 1 writes nothing, so the settings in a data folder kept from the last run
    // stand.
    if (storedLevel != 1) Write(_data->path() / "settings.json", {{"CurrentLevel", storedLevel}});

    // The content was built on the application that _test owns, so it has to go first.
    _content.reset();
    // The last run ends, saving, before the next one reads the folder.
    _test.reset();
    engine::AppConfig config = TestApp::Config(_data->path(), dir);
    if (_windowed) {
        config.headless = false;
        config.windowWidth = 540;
        config.windowHeight = 960;
        // Recorded, so the window keeps the fixed 60 Hz clock as a headless run does.
        config.recordFile = _data->path() / "input.jsonl";
    }
    _test = std::make_unique<TestApp>(config);
    if (_windowed) {
        ASSERT_TRUE(app().startupError().empty()) << app().startupError();
    }
    _options.app = app().config();
    if (_screenSize) app().screen().SetSize(_screenSize->first, _screenSize->second);
    // The counts are keyed by the address of sources that went with the old application. A new
    // source at the same address would inherit an old count and its first plays would be missed.
    _playCounts.clear();
    _sounds.clear();
    _wordNodes.clear();
    _words.clear();
    _trails.clear();
    _content = std::make_unique<GameContent>(app(), _options);
    ASSERT_TRUE(_content->Register()) << (_content->faults().empty() ? "" : _content->faults().front());
    // The buttons' touch guard outlives an application, whose clock starts at zero again, and a screen
    // left open by an earlier test must not come back.
    ClassWideState::ResetForRun();
    // As a run starts: the loading scene brings the helper that outlives the game scene's reloads.
    app().scenes().LoadScene(GameContent::kLoadingScene);
    // The helper is looked up right after this, before a frame runs, so its flags are set before
    // the loading scene hands over to the game scene.
    app().scenes().EndOfFrame();
    // Scenarios play the level itself unless they ask for the home screen in front of it.
    if (auto* helper = LevelManagerHelper::Instance()) {
        helper->showHome = _homeAtStart;
        helper->showLessons = _lessons;
    }
    // Runs plain frames, not Frames(), because PollTrails needs a board and board() throws while
    // the loading scene is active. It gives up after 60 frames.
    for (int i = 0; i < 60 && app().scenes().GetActiveScene().name() != GameContent::kGameScene; ++i)
        app().RunFrame();
    Frames(1);
    ASSERT_EQ(board().initialised(), !_homeAtStart) << "a level is set up only when played";
}

// Searches the active scene's root nodes on each call, so after a reload it finds the new board.
BubbleShooterLogic& BoardScenario::board() {
    for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
        if (auto* b = root->GetComponent<BubbleShooterLogic>()) return *b;
    throw std::runtime_error("no board in the scene");
}

std::vector<Bubble*> BoardScenario::pieces() {
    std::vector<Bubble*> out;
    for (const auto& p : board().pieces())
        if (p) out.push_back(p.get());
    return out;
}

void BoardScenario::PollSounds() {
    auto* manager = tessel::SoundManager::instance();
    if (!manager) return;
    for (auto* source : manager->node().GetComponents<engine::AudioSource>()) {
        // A source met for the first time starts at 0. If 2 plays were seen and the count is now
        // 4, two entries are added, both with the clip and pitch the source holds at this moment.
        int& seen = _playCounts[source];
        for (; seen < source->playCount(); ++seen)
            _sounds.push_back({source->clip() ? source->clip()->name() : std::string(), source->pitch(),
                               app().clock().time(), source->pan()});
    }
}

bool BoardScenario::Seen(std::vector<engine::Ref<engine::Node>>& seen, engine::Node& node) {
    // A live reference to the same node means it was seen; a dead one cannot alias a new node.
    for (const auto& ref : seen)
        if (ref.get() == &node) return true;
    seen.emplace_back(node);
    return false;
}

void BoardScenario::PollWords() {
    auto* feedback = FeedbackManager::Instance();
    if (!feedback || !feedback->TextFeedbackCanvas) return;
    for (const auto& child : feedback->TextFeedbackCanvas->children()) {
        if (Seen(_wordNodes, *child)) continue;
        // The text is read once, when its node is first seen; later changes to it are not
        // recorded.
        if (auto* text = child->GetComponentInChildren<engine::Text>(true)) _words.push_back(text->text);
    }
}

void BoardScenario::PollTrails() {
    // The result of Seen is not needed: trails() is the size of the list it fills.
    for (const auto& child : board().node().children())
        if (child->name() == "Trail") Seen(_trails, *child);
}

void BoardScenario::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        app().RunFrame();
        // Polled after each frame, since a word or trail may be gone again by the end of a longer
        // run.
        PollSounds();
        PollWords();
        PollTrails();
    }
}

// The condition is tested before each frame, so one that already holds runs none and returns 0. A
// result of `seconds` or more can mean that time ran out.
double BoardScenario::RunUntil(const std::function<bool()>& done, double seconds) {
    const double start = app().clock().time();
    while (!done() && app().clock().time() - start < seconds) Frames(1);
    return app().clock().time() - start;
}

void BoardScenario::RunFor(double seconds) {
    // The small allowance absorbs rounding in the summed frame times: a clock at 3.9999999999
    // counts as 4 seconds instead of costing one more frame.
    const double end = app().clock().time() + seconds - 1e-9;
    while (app().clock().time() < end) Frames(1);
}

void BoardScenario::Place(Bubble& piece, float x, float y) {
    piece.node().SetPosition({x, y, Bubble::BUBBLE_DEPTH});
    // Queries read the bodies as the last step left them; the rays and sweeps must see the new place.
    app().physics().SyncTransforms();
}

void BoardScenario::ParkAll() {
    int i = 0;
    for (Bubble* piece : pieces()) {
        // Twenty pieces to a row: the piece with i = 25 goes to column 5, row 1, at (3500, 3100).
        Place(*piece, 3000.0f + 100.0f * static_cast<float>(i % 20),
              3000.0f + 100.0f * static_cast<float>(i / 20));
        if (piece->rigi) piece->rigi->SetVelocity({});
        ++i;
    }
}

void BoardScenario::PlaceRow(const std::vector<Bubble*>& row, engine::Vec2 start, engine::Vec2 step) {
    for (size_t i = 0; i < row.size(); ++i)
        Place(*row[i], start.x + step.x * static_cast<float>(i), start.y + step.y * static_cast<float>(i));
}

std::vector<Bubble*> BoardScenario::PiecesOfColour(int colourId) {
    std::vector<Bubble*> out;
    for (Bubble* p : pieces())
        if (p->isSelectable && p->colourId() == colourId) out.push_back(p);
    return out;
}

std::pair<std::vector<Bubble*>, std::vector<Bubble*>> BoardScenario::BlastAndPlain(int colourId) {
    std::pair<std::vector<Bubble*>, std::vector<Bubble*>> out;
    for (Bubble* p : PiecesOfColour(colourId)) (p->IsBlast ? out.first : out.second).push_back(p);
    return out;
}

engine::Vec3 BoardScenario::ScreenOf(const Bubble& piece) {
    return engine::Camera::main(app())->WorldToScreenPoint(piece.node().position());
}

void BoardScenario::Drag(const std::vector<Bubble*>& chain) {
    Hold(chain);
    Release();
}

void BoardScenario::Hold(const std::vector<Bubble*>& chain) {
    // Each piece gets a frame of its own, so the game sees the pointer there before it moves on.
    // The position is worked out anew each time because the last frame may have moved things, and
    // the pointer is still down on return.
    for (Bubble* piece : chain) {
        const engine::Vec3 at = ScreenOf(*piece);
        app().input().SetPointer({at.x, at.y}, true);
        Frames(1);
    }
}

void BoardScenario::Release() {
    // Lifts the pointer where it was last put, so the release adds no movement.
    app().input().SetPointer(app().input().pendingPosition(), false);
    Frames(1);
}

std::vector<PlayedSound> BoardScenario::SoundsOf(const std::string& clip) const {
    std::vector<PlayedSound> out;
    for (const auto& s : _sounds)
        if (s.clip == clip) out.push_back(s);
    return out;
}
