/*
 * Puts an outfit model under a character and gives it an animator. Replace checks the address,
 * removes the worn outfit and calls Build, which does not check the address itself. Outfits share
 * the animator graph that CharacterGraph keeps between calls.
 */
#include "game/progression/OutfitModel.h"

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterRig.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/ModelLibrary.h"
#include "game/characters/ModelCache.h"

namespace {
std::shared_ptr<const AnimatorController> CharacterGraph() {
    static std::shared_ptr<const AnimatorController> graph;
    static std::filesystem::path folder;
    const std::filesystem::path& current = AssetSystem::Database().DataFolder();
    // Loads again when the data folder has changed. A failed load leaves graph null, so the next
    // call tries again and logs its errors again.
    if (!graph || folder != current) {
        folder = current;
        AssetErrors errors;
        graph = AnimatorController::Load(AssetSystem::Database(), "anim/character.json", errors);
        errors.LogAll();
    }
    return graph;
}
}  // namespace

bool OutfitModel::Exists(const std::string& address) {
    AssetErrors errors;
    return ModelCache::Library().Load(address, errors) != nullptr;
}

OutfitModel::Built OutfitModel::Build(GameObject& parent, const std::string& address) {
    Built built;
    GameObject* outfit = GameObject::Create("Outfit", parent.transform());
    ModelCache::BuildInto(*outfit, address);
    auto* rig = outfit->AddComponent<CharacterRig>();
    auto* animator = outfit->AddComponent<Animator>();
    animator->SetController(CharacterGraph());
    built.outfit = outfit;
    built.animator = animator;
    // A rig without a right arm part leaves rightHand empty, so callers have to test it before
    // attaching anything.
    if (Transform* hand = rig->PartTransform(BodyPart::ArmR)) {
        GameObject* container = GameObject::Create("PropContainer", hand);
        container->transform()->SetLocalPosition(Vec3(0.f, -0.7f, 0.15f));
        built.rightHand = container->transform();
    }
    return built;
}

std::optional<OutfitModel::Built> OutfitModel::Replace(GameObject& parent, Ref<GameObject>& worn,
                                                       const std::string& address) {
    if (!Exists(address)) return std::nullopt;
    // Destroyed at once, so the old outfit is gone before Build adds another child named "Outfit".
    // Setting worn to the new one afterwards lets the next Replace find it.
    if (worn) DestroyImmediate(worn.get());
    Built built = Build(parent, address);
    worn = built.outfit;
    return built;
}
