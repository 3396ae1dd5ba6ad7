#include "app/CommandLine.h"
#include "content/GameContent.h"
#include "platform/Application.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "chainpop: %s\n%s\n", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", CommandLine::Usage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("chainpop %s\n", CHAINPOP_VERSION);
        return 0;
    }
    engine::Application app(options->app);
    GameContent content(app, *options);
    content.Register();
    return app.Run(options->scene.empty() ? GameContent::kLoadingScene : options->scene);
}
