#pragma once
// Scenes are registered by name with a builder that creates their objects. Loading one
// replaces the active scene; objects kept with DontDestroyOnLoad live in a scene of their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    friend struct SceneState;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A background scene load. `progress` rises to 0.9 while loading and stays there while
// activation is held back; it becomes 1 and `isDone` true once the scene is active.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    friend struct SceneState;
    std::string scene;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers a scene; its builder creates the root objects (inside a BuildScope).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredScenes();

    // Replaces the active scene at the end of this frame. A direct load wins over background
    // loads still waiting: they are dropped (with a log line) and never complete.
    static void LoadScene(const std::string& name);
    // Builds the scene at once (tests, and the loader's first scene).
    static void LoadSceneNow(const std::string& name);
    // Loads over several frames; held while allowSceneActivation is false.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    // (previous, next)
    static Event<Scene*, Scene*>& activeSceneChanged();
    static Event<Scene*>& sceneLoaded();

    // Drops a background load that has not activated yet (it never completes then).
    static void CancelLoad(const std::shared_ptr<AsyncOperation>& op);

    // Frames a background load takes to reach 0.9 (lets loaders show progress).
    static void SetLoadFrames(int frames);
};

}  // namespace engine
