#include "levels/LevelManagerHelper.h"

#include "platform/SceneGraph.h"

void LevelManagerHelper::Start() {
    // A copy brought along by a reloaded scene stays inert: keeping it alive too would pile up one
    // more persistent node with every reload.
    if (Instance() != this) return;
    _graph.DontDestroyOnLoad(node());
}
