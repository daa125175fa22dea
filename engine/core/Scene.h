#pragma once
// A loaded scene: a name, a build index and the root objects that belong to it. The engine
// keeps one extra scene, "DontDestroyOnLoad", for objects marked to survive scene loads.
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }  // -1 for the survive-loads scene
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class Engine;
    std::string _name;
    int _buildIndex;
    bool _loaded = true;
};
