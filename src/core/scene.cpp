// The current scene of the key loops. Owns it.
#include "core/scene.h"

#include "platform/keys.h"

namespace vexlor {

namespace {
Scene scene = Scene::None;
} // namespace

Scene currentScene() { return scene; }

SceneScope::SceneScope(Scene newScene) : previous_(scene) { scene = newScene; }

SceneScope::~SceneScope() { scene = previous_; }

int getchIn(Scene waitingScene) {
    SceneScope scope(waitingScene);
    return getch();
}

} // namespace vexlor
