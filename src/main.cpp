/*
 * Turns the command line into one of three runs: a check of a level file, an analysis of levels by
 * built-in players, or the game itself. The two tools return their own status before an
 * Application exists. For the game, main completes the configuration and settles the seed first,
 * because the Application takes its own copy, then registers the content, adds the built-in player
 * if asked for and hands control to Run. Status 2 from main means a refused request, 1 a run that
 * could not start or failed.
 */
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelAnalysis.h"
#include "autoplay/Persona.h"
#include "autoplay/ShotPlayer.h"
#include "content/GameAssets.h"
#include "content/GameContent.h"
#include "content/ShooterSceneBuilder.h"
#include "content/ShootingLevelsValidator.h"
#include "levels/CatalogueLoader.h"
#include "levels/CheckLevelsCommand.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/PointerTimeline.h"
#include "platform/Random.h"
#include "shell/GameStateDump.h"
#include "util/GameUtils.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Needs options.analyseLevels to be set, since its range is read unchecked; main calls it only
// then.
int AnalyseLevels(const CommandLineOptions& options) {
    if (!options.scene.empty() && options.scene != ShooterSceneBuilder::kName) {
        std::fprintf(stderr,
                     "chainpop: --analyse-levels plays the main game's levels, or with --scene %s the "
                     "aim-and-shoot ones; not the scene '%s'\n",
                     ShooterSceneBuilder::kName, options.scene.c_str());
        return 2;
    }
    // Every name is looked up before any level is played, so one wrong name ends the run at once.
    // An empty list passes.
    for (const std::string& name : options.personas)
        if (!Persona::Find(name)) {
            std::fprintf(stderr, "chainpop: --personas names '%s', who is none of the personas\n",
                         name.c_str());
            return 2;
        }
    LevelAnalysis::Options analysis;
    // Only a starting value: the next step replaces the list when a scene is given, even if
    // personas were named.
    analysis.personas = options.personas;
    // The shooting levels have one player of their own; --skill alone measures the built-in player.
    if (!options.scene.empty() || (options.skill && options.personas.empty()))
        analysis.personas = {std::string(Persona::kBuiltIn)};
    analysis.first = options.analyseLevels->first;
    analysis.last = options.analyseLevels->second;
    analysis.plays = options.plays;
    analysis.skill = options.skill.value_or(AutoPlayer::kDefaultSkill);
    analysis.byKeys = options.autoplayByKeys;
    analysis.tutorial = options.tutorial;
    analysis.jobs = options.jobs;
    analysis.assetsDir = options.app.assetsDir;
    analysis.scene = options.scene;
    analysis.reportFile = options.reportFile;
    analysis.plotFile = options.plotFile;
    // The last argument tells whether stderr is a terminal; redirecting stdout alone does not
    // change it.
    return LevelAnalysis::Run(analysis, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}

// Needs options.checkLevelsFile to be set. The extra check is chosen by file name alone, so the
// same levels under another name go without it.
int CheckLevels(const CommandLineOptions& options) {
    const std::filesystem::path& file = *options.checkLevelsFile;
    CatalogueCheck shooting;
    // The aim-and-shoot levels have to suit the shooting board too, as they do when the game starts.
    if (file.filename() == GameAssets::kShootingLevels) {
        const std::string limits =
            options.limitsFile.value_or(CatalogueLoader::DefaultLimitsFile(file)).filename().string();
        // The strings are captured by value because `limits` ends with this block, while the check
        // is used after it.
        shooting = [name = file.filename().string(), limits](const LevelCatalogue& catalogue,
                                                             FaultList& report) {
            ShootingLevelsValidator(catalogue, report, name, limits).Validate();
        };
    }
    return CheckLevelsCommand(file, options.limitsFile, std::cout, GameContent::TemplateNames(), shooting);
}

// The player lives beside the scenes, so it keeps playing from one level to the next.
void StartAutoPlayer(engine::Application& app, const CommandLineOptions& options, uint64_t seed) {
    engine::Node& finger = app.sceneGraph().CreateNode("AutoPlayer");
    app.sceneGraph().DontDestroyOnLoad(finger);
    if (options.scene == ShooterSceneBuilder::kName) {
        // byKeys has no counterpart here: main refuses key input for this scene before it gets
        // this far.
        auto& shooter = finger.AddComponent<ShotPlayer>();
        shooter.playOn = true;
        shooter.Configure(options.skill.value_or(AutoPlayer::kDefaultSkill), seed);
        return;
    }
    auto& player = finger.AddComponent<AutoPlayer>();
    player.playOn = true;
    player.byKeys = options.autoplayByKeys;
    player.Configure(options.skill.value_or(AutoPlayer::kDefaultSkill), seed);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which every writer reports ("progress is not
    // saved"), instead of the signal killing the game in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "chainpop: %s\n%s\n", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    // Help comes before version, so a command line with both prints the usage only.
    if (options->help) {
        std::printf("%s\n", CommandLine::Usage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("chainpop %s\n", CHAINPOP_VERSION);
        return 0;
    }
    // Stands ahead of the tools, so this pairing is refused for an analysis as well as for a game.
    if (options->autoplayByKeys && options->scene == ShooterSceneBuilder::kName) {
        std::fprintf(stderr, "chainpop: the aim-and-shoot mode's built-in player aims with the pointer; "
                             "--autoplay-input keys plays the main game\n");
        return 2;
    }
    if (options->checkLevelsFile) return CheckLevels(*options);
    if (options->analyseLevels) return AnalyseLevels(*options);
    std::optional<engine::PointerTimeline> timeline;
    // Loaded before the Application, so a bad recording ends the run without opening a window, and
    // its seed is at hand below.
    if (!options->app.inputFile.empty()) {
        timeline = engine::PointerTimeline::Load(options->app.inputFile, error);
        if (!timeline) {
            std::fprintf(stderr, "chainpop: %s\n", error.c_str());
            return 1;
        }
    }
    GameUtils::SetResourceFolder(options->app.assetsDir);
    engine::AppConfig config = options->app;
    config.title = "chainpop";
    // The desktop entry's StartupWMClass and file name (dist/).
    config.windowClass = "chainpop";
    config.desktopId = "io.chainpop.ChainPop";
    config.logFile = "chainpop.log";
    config.lockDataDir = true;
    // A variable that is set but empty counts as unset; any other value replaces the font already
    // in the configuration.
    if (const char* font = std::getenv("CHAINPOP_FONT"); font && *font) config.regularFont = font;
    if (const char* font = std::getenv("CHAINPOP_BOLD_FONT"); font && *font) config.boldFont = font;
    // A replay starts from its recording's seed unless the command line names another.
    if (!config.seed)
        config.seed = timeline && timeline->seed() ? *timeline->seed() : engine::Random::SystemSeed();
    // Nobody sees a headless run's frames, so they are not drawn.
    config.drawWhenHeadless = false;
    engine::Application app(config);
    // The constructor reports failure through this string, so it has to be read before the app is
    // used further.
    if (!app.startupError().empty()) {
        std::fprintf(stderr, "chainpop: %s\n", app.startupError().c_str());
        return 1;
    }
    // The timeline is moved away here, so its seed had to be read earlier.
    if (timeline) app.SetPointerTimeline(std::move(*timeline));
    GameContent content(app, *options);
    if (!content.Register()) {
        for (const auto& fault : content.faults()) std::fprintf(stderr, "%s\n", fault.c_str());
        std::fprintf(stderr, "chainpop: the game data in %s is broken; not starting\n",
                     options->app.assetsDir.c_str());
        return 1;
    }
    // The seed always has a value by now, and the player gets the same one as the shared
    // generator.
    if (options->autoplay) StartAutoPlayer(app, *options, *config.seed);
    // The callback holds a reference to `app`, so it must not be called once main has returned.
    engine::Host::ShareState([&app] { return GameStateDump::Describe(app); });
    const int status = app.Run(options->scene.empty() ? GameContent::kLoadingScene : options->scene);
    // The dump is written even after a failed run, while the app still exists; failing to write it
    // turns a status of 0 into 1.
    if (!options->dumpStateFile.empty() && !GameStateDump::Write(app, options->dumpStateFile)) return 1;
    return status;
}
