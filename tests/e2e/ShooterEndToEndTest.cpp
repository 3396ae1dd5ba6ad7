// Plays the aim-and-shoot mode through the real binary, from recorded input.
#include "RunChainpop.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Reach of a shot's lane: the projectile's reach plus a piece's radius.
constexpr float kLane = 48;
constexpr float kGraze = 38;
// The shot's launch speed and its fall in world units, as the shooting scene authors them: a push of
// 40000 for one 0.02 s step on 0.45 kg, and 0.8 of the world's 981 units/s².
constexpr float kShotSpeed = 40000.0f * 0.02f / 0.45f;
constexpr float kShotFall = 981.0f * 0.8f;

// A player who reads the board from a state dump and aims at the largest group of the projectile's
// colour that no other piece of that colour stands in front of.
class ShotPlayer {
public:
    explicit ShotPlayer(std::filesystem::path dir, std::string assets = "")
        : _dir(std::move(dir)), _assets(std::move(assets)) {
        // A tap that dismisses the start dialog.
        _events = {{{"frame", 20}, {"x", 270}, {"y", 480}, {"down", true}},
                   {{"frame", 22}, {"x", 270}, {"y", 480}, {"down", false}}};
    }

    // The fixed seed lets a longer run repeat a shorter one before it goes on, which Play depends
    // on as it adds shots one probe at a time. The text reaches a shell unquoted, so the paths
    // must hold no blanks.
    std::string Args(int frames) const {
        return "--scene shooter --seed 1 --frames " + std::to_string(frames) + " --input " +
               input().string() + " --data-dir " + (_dir / "data").string() +
               (_assets.empty() ? "" : " --assets " + _assets);
    }
    std::filesystem::path input() const { return _dir / "play.jsonl"; }

    // The settings file each run starts from; none by default.
    void StartFrom(std::string settings) { _settings = std::move(settings); }
    // The release comes two frames after the press, at the same point: frame 500 gives events at
    // 500 and 502. Events are appended unsorted, and the callers add them in rising order of
    // frame.
    void Tap(int frame, const json& at) {
        _events.push_back({{"frame", frame}, {"x", at["x"]}, {"y", at["y"]}, {"down", true}});
        _events.push_back({{"frame", frame + 2}, {"x", at["x"]}, {"y", at["y"]}, {"down", false}});
    }

    // The state after `frames` frames of the input so far.
    json Probe(int frames) {
        Write();
        // Each run replays the game from the first frame, so what the run before stored has to go;
        // a level won in it would otherwise change the progress this run starts from.
        std::filesystem::remove_all(_dir / "data");
        if (!_settings.empty()) {
            std::filesystem::create_directories(_dir / "data");
            std::ofstream(_dir / "data" / "settings.json") << _settings;
        }
        const Outcome run =
            Chainpop("--headless " + Args(frames) + " --dump-state " + (_dir / "s.json").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadJson(_dir / "s.json");
    }

    // Plays shots until the level ends or `shots` were fired; the frame by which all is over.
    int Play(int shots) {
        // The first press comes well after the tap at frames 20 to 22. With one shot and nothing
        // in flight: probes at 200 and 230, events at 230, 233 and 236, `frame` 242, and 542 is
        // returned.
        int frame = 200;
        for (int shot = 0; shot < shots; ++shot) {
            json state = Probe(frame);
            while (!Ended(state) && state["shooter"]["inFlight"]) state = Probe(frame += 20);
            // The end dialog and the finish report come 0.75 s after the end.
            if (Ended(state)) return frame + 60;
            // Once nothing is in flight, 30 more frames pass and the board is read again at the
            // very frame the aim starts, so the target is where the state says it is.
            state = Probe(frame += 30);
            Aim(state, frame);
            frame += 12;
        }
        return frame + 300;
    }

private:
    static bool Ended(const json& state) { return state["won"] || state["failed"]; }

    void Aim(const json& state, int frame) {
        const json& shooter = state["shooter"];
        const int colour = shooter["colour"];
        std::vector<json> candidates;
        for (const json& p : state["pieces"])
            if (p["selectable"] && (colour >= 6 || p["colorId"] == colour)) candidates.push_back(p);
        const std::vector<json> all = state["pieces"].get<std::vector<json>>();
        if (candidates.empty()) candidates = all;
        const float lx = shooter["x"], ly = shooter["y"];
        std::vector<json> open;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(open),
                     [&](const json& p) { return !Blocked(p, all, lx, ly); });
        if (open.empty()) open = candidates;
        const json& target = *std::max_element(open.begin(), open.end(), [&](const json& a, const json& b) {
            return std::pair(std::min(Group(a, state), 8), a["y"].get<float>()) <
                   std::pair(std::min(Group(b, state), 8), b["y"].get<float>());
        });
        const float sx = shooter["screenX"], sy = shooter["screenY"];
        const auto [ax, ay] = Lob(target["x"].get<float>() - lx, target["y"].get<float>() - ly);
        const float fx = sx + 200 * ax, fy = sy + 200 * std::max(ay, 0.3f);
        _events.push_back({{"frame", frame}, {"x", (sx + fx) / 2}, {"y", (sy + fy) / 2}, {"down", true}});
        _events.push_back({{"frame", frame + 3}, {"x", fx}, {"y", fy}, {"down", true}});
        _events.push_back({{"frame", frame + 6}, {"x", fx}, {"y", fy}, {"down", false}});
    }

    // The unit direction that lobs the shot through a point `dx`, `dy` from the launch under the shot's
    // gravity, on the flatter of the two curves; straight at it when it is out of reach. Screen and
    // world share their axes.
    static std::pair<float, float> Lob(float dx, float dy) {
        const float v2 = kShotSpeed * kShotSpeed;
        const float root = v2 * v2 - kShotFall * (kShotFall * dx * dx + 2 * dy * v2);
        float ax = dx, ay = dy;
        if (root >= 0 && std::abs(dx) > 1) {
            ax = dx > 0 ? 1.0f : -1.0f;
            ay = (v2 - std::sqrt(root)) / (kShotFall * std::abs(dx));
        } else if (root >= 0) {
            ax = 0;
            ay = 1;
        }
        const float length = std::sqrt(ax * ax + ay * ay);
        return {ax / length, ay / length};
    }

    // Whether another piece stands on the curve from the launch to `p`.
    static bool Blocked(const json& p, const std::vector<json>& others, float lx, float ly) {
        const float px = p["x"].get<float>(), py = p["y"].get<float>();
        const auto [ax, ay] = Lob(px - lx, py - ly);
        const float vx = kShotSpeed * ax, vy = kShotSpeed * ay;
        std::vector<std::pair<float, float>> curve;
        for (float t = 0; t < 4; t += 0.01f) {
            const float x = lx + vx * t, y = ly + vy * t - kShotFall * t * t / 2;
            if ((x - px) * (x - px) + (y - py) * (y - py) < kLane * kLane) break;
            curve.emplace_back(x, y);
        }
        return std::any_of(others.begin(), others.end(), [&](const json& q) {
            if (q["name"] == p["name"]) return false;
            const float qx = q["x"].get<float>(), qy = q["y"].get<float>();
            // A neighbour the shot only grazes on its way in does not stop it.
            return std::any_of(curve.begin(), curve.end(), [&](auto c) {
                return (c.first - qx) * (c.first - qx) + (c.second - qy) * (c.second - qy) < kGraze * kGraze;
            });
        });
    }

    // Grows the list from `p` outward while walking it: each member adds the pieces of the colour
    // close to it, so chains count as a whole. The result includes `p` and is at least 1.
    static int Group(const json& p, const json& state) {
        std::vector<json> group{p};
        // Indexed, because push_back may move the elements and would leave iterators dangling.
        for (size_t i = 0; i < group.size(); ++i)
            for (const json& q : state["pieces"]) {
                const bool known = std::any_of(group.begin(), group.end(),
                                               [&](const json& g) { return g["name"] == q["name"]; });
                const float dx = q["x"].get<float>() - group[i]["x"].get<float>(),
                            dy = q["y"].get<float>() - group[i]["y"].get<float>();
                // 2400 is a squared distance, about 49: pieces 48 apart (2304) are linked, pieces
                // 49 apart (2401) are not.
                if (!known && q["colorId"] == p["colorId"] && dx * dx + dy * dy < 2400) group.push_back(q);
            }
        return static_cast<int>(group.size());
    }

    void Write() const {
        std::ofstream out(input());
        for (const json& e : _events) out << e.dump() << "\n";
    }

    std::filesystem::path _dir;
    std::string _assets;
    std::string _settings;
    std::vector<json> _events;
};

int Collected(const json& state) {
    int sum = 0;
    for (const json& goal : state["goals"]) sum += goal["collected"].get<int>();
    return sum;
}

// The shipped assets with the shooting level's shots and goal counts changed.
std::string ShootingAssets(const std::filesystem::path& dir, int shots, int goal) {
    const std::filesystem::path shipped = CHAINPOP_SOURCE_ASSETS;
    std::filesystem::create_directories(dir);
    // Links stand in for the files that stay as shipped; `shooter.json` is left out because
    // writing through a link would change the shipped one. `shipped` must be absolute, since a
    // relative target would be resolved from `dir`.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "shooter.json")
            std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
    json catalogue = ReadJson(shipped / "shooter.json");
    catalogue["levels"][0]["moves"] = shots;
    // Every goal of the first level gets the same value; later levels stay as shipped, which the
    // check on the second level's goals relies on.
    for (json& g : catalogue["levels"][0]["recipe"]) g["value"] = goal;
    std::ofstream(dir / "shooter.json") << catalogue.dump(2);
    return dir.string();
}

} // namespace

TEST(ShooterEndToEnd, AnAimedShotFliesTakesItsGroupAndResolvesItAsAMove) {
    TempDir dir;
    ShotPlayer player(dir.path());
    // The player aims by the board alone, not by the line, so a shot may land short of its group.
    int shots = 1;
    json state = player.Probe(player.Play(shots));
    for (; Collected(state) == 0 && shots < 3; ++shots) state = player.Probe(player.Play(shots + 1));
    EXPECT_EQ(state["scene"], "shooter");
    EXPECT_EQ(state["movesLeft"], 8 - shots) << "each shot is spent";
    const int collected = Collected(state);
    EXPECT_GE(collected, 2) << "the group it hit was popped and counted";
    EXPECT_EQ(state["pieces"].size(), 180u - static_cast<size_t>(collected));
    const json& shooter = state["shooter"];
    EXPECT_EQ(shooter["inFlight"], false);
    EXPECT_EQ(shooter["aimingDots"], 0);
    EXPECT_EQ(shooter["shotsLeft"], 8 - shots);
    EXPECT_EQ(shooter["x"], -180);
    EXPECT_EQ(shooter["y"], -1530) << "back at rest on the launch position";
    EXPECT_EQ(shooter["camera"]["y"], -1080);
    const int colour = shooter["colour"];
    EXPECT_TRUE((colour >= 0 && colour <= 3) || colour == 6 || colour == 7) << colour;
}

TEST(ShooterEndToEnd, RecordedShotsPlayTheModeToAWinThatGoesOnToTheNextShootingLevelAndToALoss) {
    struct Case {
        int shots, goal;
        bool won;
    };
    for (const Case c : {Case{12, 2, true}, Case{1, 40, false}}) {
        TempDir dir;
        ShotPlayer player(dir.path(), ShootingAssets(dir.path() / "assets", c.shots, c.goal));
        // Written before the shooting levels kept a progress of their own.
        player.StartFrom(R"({"CurrentLevel": 3, "Stars_2": 2, "_audio_settings": 1})");
        // After a win the shots left are turned into points, one at a time, before the card shows.
        constexpr int kWinBonusFrames = 240;
        const int end = player.Play(c.shots + 1) + kWinBonusFrames;
        // Each probe replays the recording alone from the start, as a bug report would be.
        json state = player.Probe(end);
        EXPECT_EQ(state["won"], c.won);
        EXPECT_EQ(state["failed"], !c.won);
        const std::string analytics = Read(dir.path() / "data" / "analytics.jsonl");
        EXPECT_NE(analytics.find(c.won ? R"("completed":true)" : R"("completed":false)"), std::string::npos)
            << analytics;
        json stored = ReadJson(dir.path() / "data" / "settings.json");
        EXPECT_EQ(stored["CurrentLevel"], 3);
        EXPECT_EQ(stored["Stars_2"], 2);
        EXPECT_EQ(stored["_audio_settings"], 1);
        EXPECT_FALSE(stored.contains("Stars_1"));
        if (!c.won) {
            EXPECT_EQ(state["failTitle"], "OUT OF SHOTS");
            EXPECT_FALSE(stored.contains("ShootingLevel"));
            continue;
        }
        EXPECT_EQ(stored["ShootingLevel"], 2);
        EXPECT_EQ(stored["ShootingStars_1"], 3);
        json next;
        for (const json& b : state["buttons"])
            if (b["label"] == "NEXT" && b["reachable"]) next = b;
        ASSERT_FALSE(next.is_null()) << state["buttons"];
        player.Tap(end, next);
        state = player.Probe(end + 30);
        EXPECT_EQ(state["scene"], "shooter");
        EXPECT_EQ(state["level"], 2);
        EXPECT_EQ(state["goals"].size(), 3u) << "the second shooting level's goals";
    }
}

TEST(ShooterEndToEnd, TheLevelFlagPlaysThatShootingLevelAndLeavesTheStoredProgressAlone) {
    TempDir dir;
    std::ofstream(dir.path() / "settings.json") << R"({"CurrentLevel": 4, "ShootingLevel": 2})";
    const Outcome run = Chainpop("--headless --seed 1 --scene shooter --level 3 --frames 30 --data-dir " +
                                 dir.path().string() + " --dump-state " + (dir.path() / "s.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const json state = ReadJson(dir.path() / "s.json");
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["goals"].size(), 2u) << "the third shooting level's goals";
    EXPECT_EQ(ReadJson(dir.path() / "settings.json"),
              json::parse(R"({"CurrentLevel": 4, "ShootingLevel": 2})"));
}

namespace {

// A run from the start of the game through recorded input that grows as the test reads each screen.
class ShellRun {
public:
    explicit ShellRun(std::filesystem::path dir) : _dir(std::move(dir)) {}

    void Add(const json& event) { _events.push_back(event); }
    void Tap(int frame, const json& at) {
        Add({{"frame", frame}, {"x", at["x"]}, {"y", at["y"]}, {"down", true}});
        Add({{"frame", frame + 2}, {"x", at["x"]}, {"y", at["y"]}, {"down", false}});
    }
    // At `frame`, on `screen`, a tap on the button of that caption, where the state dump shows it.
    void Press(int frame, const std::string& screen, const std::string& label) {
        // A failed ASSERT or FAIL returns from this function alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        const json state = Probe(frame);
        ASSERT_EQ(state["screen"], screen);
        for (const json& b : state["buttons"])
            if (b["label"] == label && b["reachable"]) return Tap(frame, b);
        FAIL() << "no " << label << " to tap: " << state["buttons"];
    }

    json Probe(int frames) {
        {
            // The block closes the stream, so the input is written out before the binary opens it.
            std::ofstream out(_dir / "in.jsonl");
            for (const json& e : _events) out << e.dump() << "\n";
        }
        std::filesystem::remove_all(_dir / "data");
        const Outcome run =
            Chainpop("--headless --seed 1 --frames " + std::to_string(frames) + " --input " +
                     (_dir / "in.jsonl").string() + " --data-dir " + (_dir / "data").string() +
                     " --dump-state " + (_dir / "s.json").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadJson(_dir / "s.json");
    }

private:
    std::filesystem::path _dir;
    std::vector<json> _events;
};

} // namespace

TEST(ShooterEndToEnd, TheHomeScreenLeadsToTheModeAndItsPauseLeadsBackHome) {
    TempDir dir;
    ShellRun run(dir.path());
    ASSERT_NO_FATAL_FAILURE(run.Press(60, "home", "AIM & SHOOT"));
    json state = run.Probe(120);
    EXPECT_EQ(state["scene"], "shooter");
    EXPECT_EQ(state["screen"], "ready");
    ASSERT_TRUE(state.contains("shooter"));

    // Dismisses the screen read as "ready" at this frame; Escape at 150 and HOME at 200 then
    // follow in play order.
    run.Tap(120, {{"x", 270}, {"y", 480}});
    run.Add({{"frame", 150}, {"key", "Escape"}});
    ASSERT_NO_FATAL_FAILURE(run.Press(200, "pause", "HOME"));
    state = run.Probe(280);
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["screen"], "home");
    EXPECT_FALSE(state.contains("shooter"));
}

// The mode by one hand alone, from the home screen and back: the arrows or the d-pad turn the aim, Space
// or A shoots, Esc or Start pauses, and the pause's HOME is reached and chosen the same way.
TEST(ShooterEndToEnd, TheModePlaysByTheKeysAloneAndByAGameControllerAlone) {
    struct Hand {
        const char* field;
        const char *right, *left, *choose, *shoot, *pause;
    };
    for (const Hand& hand : {Hand{"key", "Right", "Left", "Enter", "Space", "Escape"},
                             Hand{"button", "Right", "Left", "A", "A", "Start"}}) {
        SCOPED_TRACE(hand.field);
        TempDir dir;
        {
            std::ofstream input(dir.path() / "in.jsonl");
            const auto tap = [&](int frame, const char* name) {
                input << json{{"frame", frame}, {hand.field, name}}.dump() << "\n";
            };
            tap(40, hand.right);
            tap(60, hand.choose);
            tap(150, hand.shoot);
            input << json{{"frame", 200}, {hand.field, hand.left}, {"down", true}}.dump() << "\n";
            input << json{{"frame", 230}, {hand.field, hand.left}, {"down", false}}.dump() << "\n";
            tap(260, hand.shoot);
            tap(620, hand.pause);
            tap(660, hand.right);
            tap(670, hand.right);
            tap(690, hand.choose);
        }
        const auto probe = [&](int frames) {
            std::filesystem::remove_all(dir.path() / "data");
            const Outcome run = Chainpop("--headless --seed 1 --frames " + std::to_string(frames) +
                                         " --input " + (dir.path() / "in.jsonl").string() + " --data-dir " +
                                         (dir.path() / "data").string() + " --dump-state " +
                                         (dir.path() / "s.json").string());
            EXPECT_EQ(run.status, 0) << run.output;
            return ReadJson(dir.path() / "s.json");
        };
        json state = probe(190);
        ASSERT_EQ(state["scene"], "shooter") << "AIM & SHOOT was chosen on the home screen";
        EXPECT_EQ(state["screen"], "game") << "and its start dialog dismissed";
        const float rest = state["shooter"]["x"];
        const int shots = state["shooter"]["shotsLeft"];
        state = probe(275);
        EXPECT_TRUE(state["shooter"]["inFlight"]);
        EXPECT_LT(state["shooter"]["x"].get<float>(), rest - 50)
            << "the shot flies the way the aim was turned";
        state = probe(600);
        EXPECT_EQ(state["shooter"]["shotsLeft"], shots - 1);
        state = probe(650);
        EXPECT_EQ(state["screen"], "pause");
        state = probe(850);
        EXPECT_EQ(state["scene"], "Game");
        EXPECT_EQ(state["screen"], "home") << "the pause's HOME leads back home";
    }
}
