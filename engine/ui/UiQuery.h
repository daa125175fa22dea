#pragma once
// Finding and working UI controls by name, for tests and tools: press a button through the same
// hit test a finger goes through (so a covered or disabled button really does not react), read
// a label, a fill, whether something shows.
//
// A path is names joined by '/' ("MainScreen/Play"). The first name matches any UI object (one
// with a RectTransform); each next name matches a descendant of the previous match, at any
// depth, nearest first. A name also matches a copy named "<name>(Clone)". Where several objects
// match, an active one wins over an inactive one, then the one created first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

class UiQuery {
public:
    static GameObject* Find(std::string_view path);
    // Every object the path matches (the copies of a list's tile, say), in the order Find
    // prefers them: active ones first, then by creation.
    static std::vector<GameObject*> FindAll(std::string_view path);
    template <class T>
    static T* Find(std::string_view path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    enum class PressOutcome : int32_t {
        Clicked,
        NoUiSystem,
        NotFound,
        Inactive,
        Covered,
        NotClickable,
        NotInteractable
    };
    // Down and up at the centre of the control's rectangle; Clicked when the control took the
    // click and was interactable.
    static PressOutcome TryPress(std::string_view path);
    static PressOutcome TryPress(GameObject* control);  // one of FindAll's answers
    // Active, and every Selectable of the object that takes its clicks is interactable.
    static bool IsInteractable(std::string_view path);
    static bool IsInteractable(GameObject* control);
    // TryPress, logging a warning with the reason when the control did not react.
    static bool Press(std::string_view path);
    static const char* ToString(PressOutcome outcome);

    // The string of the Text on the object, or of the first Text under it (its markup as set).
    static std::optional<std::string> TextOf(std::string_view path);
    // The same with rich-text tags stripped, as it shows.
    static std::optional<std::string> VisibleTextOf(std::string_view path);
    // The fill amount of the Image on the object, or of the first Image under it.
    static std::optional<float> FillOf(std::string_view path);
    // Active in the hierarchy, under enabled canvases only, with a combined group alpha above 0.
    static bool IsVisible(std::string_view path);
    static bool IsVisible(const GameObject* object);
};
