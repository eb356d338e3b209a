#pragma once
// Scenes by build index, each built by a registered builder function.
// LoadScene takes effect at the end of the frame. LoadSceneAsync first runs the
// scene's preparation (data only, may run on worker threads) and reports its real
// progress, then activates the scene at the end of the frame in which it is ready.
#include <functional>
#include <memory>
#include <string>

class Scene;

// Work done before a scene can be activated (e.g. the map's navigation mesh).
class ScenePreparation {
  public:
    virtual ~ScenePreparation() = default;
    // Advances the work; returns true once finished. Called once per frame.
    virtual bool Step() = 0;
    // 0..1
    virtual float Progress() const = 0;
};

struct SceneEntry {
    SceneEntry() = default;
    SceneEntry(std::string name_, std::function<void(Scene&)> build_,
               std::function<std::unique_ptr<ScenePreparation>()> prepare_ = nullptr,
               std::function<void(Scene&)> afterBuild_ = nullptr)
        : name(std::move(name_)),
          build(std::move(build_)),
          prepare(std::move(prepare_)),
          afterBuild(std::move(afterBuild_)) {}

    std::string name;
    std::function<void(Scene&)> build;
    // Optional: creates the preparation work for an asynchronous load.
    std::function<std::unique_ptr<ScenePreparation>()> prepare;
    // Optional: runs once the built objects are awake and active, before the engine
    // systems hear of the new scene and before its first frame (work that needs the live
    // scene, such as gathering colliders for the navigation mesh).
    std::function<void(Scene&)> afterBuild;
};

class AsyncOperation {
  public:
    // 0..0.9 while preparing, 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // With false the scene stays prepared but inactive (progress 0.9) until set true.
    bool allowSceneActivation = true;

  private:
    friend class Runtime;
    float progress_ = 0;
    bool done_ = false;
};

namespace SceneManager {
void Register(int buildIndex, SceneEntry entry);
int sceneCountInBuildSettings();
void LoadScene(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
Scene& GetActiveScene();
}  // namespace SceneManager

// Keeps a root object (with its tree) alive across scene loads.
class GameObject;
void DontDestroyOnLoad(GameObject* obj);
