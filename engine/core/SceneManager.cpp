/*
 * Forwards each call to the current Runtime and keeps no state of its own, so the registered
 * scenes, pending loads and the active scene all belong to that run.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace SceneManager {
void Register(int buildIndex, SceneEntry entry) {
    Runtime::current().RegisterScene(buildIndex, std::move(entry));
}
int sceneCountInBuildSettings() {
    return Runtime::current().sceneCount();
}
void LoadScene(int buildIndex) {
    Runtime::current().LoadScene(buildIndex);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    return Runtime::current().LoadSceneAsync(buildIndex);
}
Scene& GetActiveScene() {
    return Runtime::current().activeScene();
}
}  // namespace SceneManager
