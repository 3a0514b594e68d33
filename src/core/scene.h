// Which of the game's key loops waits for the player, for input that is
// turned into keys by where it lands on the screen (the pointer). A loop
// names its scene only around its own reads of the keyboard, so that the
// prompts and entries a command opens meanwhile are no scene at all.
#pragma once

namespace vexlor {

enum class Scene {
    None,       // no loop that takes pointer input
    Play,       // the main loop's wait for a command, and a running search
    BoardMenu,  // the B key's menu line
    Designer,   // the hole designer
    Solutions,  // the solutions mode's browsing keys
    Help,       // the help pages
    AnyKey,     // a wait for any key that swallows it: the intro and the fade
    ComputerChoice,  // a game's second name while TAB offers the computer contestants
};

Scene currentScene();

// getch, with `scene` the current scene while it waits.
int getchIn(Scene scene);

// Makes `scene` the current scene for the scope's lifetime, then puts back
// the one before (also when a run ends by an exception).
class SceneScope {
public:
    explicit SceneScope(Scene scene);
    ~SceneScope();
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;

private:
    Scene previous_;
};

} // namespace vexlor
