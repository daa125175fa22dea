/*
 * Splits a claim into coins, animates them to the counter and credits the balance as they land.
 * ClaimMoney books the value in _unspawned and starts ClaimRoutine, which passes shares to
 * SpawnCoin; there a share moves into _coins until Land takes it out and adds it to the money.
 * Those two stores together hold what is still owed, and OnDisable pays that out at once. Build
 * sets just the coin template, so the position references must be linked by the caller.
 */
#include "game/ui/MoneyClaimFx.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/ui/ZEVibrate.h"

namespace {
constexpr float kCoinSize = 120.f;  // canvas units

// An unlinked reference yields the world origin instead of failing.
Vec3 WorldOf(const Ref<RectTransform>& rt) {
    if (!rt) return Vec3(0.f);
    rt->SyncUp();
    return rt->transform()->position();
}

RectTransform* BuildCoin(GameObject& root) {
    RectTransform* rt = RectTransform::Of(&root);
    rt->SetSizeDelta(Vec2(kCoinSize));
    Image* coin = root.AddComponent<Image>();
    coin->SetSprite("coin");
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    return rt;
}
}  // namespace

void MoneyClaimFx::ClaimMoney(int value, Transform* spawn, int loops, float interval) {
    if (loops < 1) loops = 1;  // at least one coin carries the claim
    Vec3 offset(0.f);
    if (spawn && spawnTrans) {
        if (RectTransform* rt = RectTransform::Of(spawn->gameObject())) rt->SyncUp();
        // Moves the start and the gathering point alike: a spawn 200 units right of spawnTrans
        // shifts both by 200, while the counter stays the target.
        offset = spawn->position() - WorldOf(spawnTrans);
    }
    // Booked before the routine starts, so a disable before the first coin still finds the value.
    _unspawned += value;
    StartRoutine(ClaimRoutine(value, offset, loops, interval));
}

Routine MoneyClaimFx::ClaimRoutine(int value, Vec3 offset, int loops, float interval) {
    // 100 over 3 loops gives 33, 33 and 34; 2 over 5 gives four coins worth 0 and a last one worth
    // 2.
    const int per = value / loops;
    const int rest = value % loops;
    for (int i = 0; i < loops; ++i) {
        const int coin = per + (i == loops - 1 ? rest : 0);
        // There is no suspension between this and SpawnCoin, so OnDisable cannot run from a wait
        // while the share is in neither store.
        _unspawned -= coin;
        SpawnCoin(coin, offset);
        co_await WaitRealtime(interval);
    }
}

void MoneyClaimFx::SpawnCoin(int value, Vec3 offset) {
    _maxRdPos = WorldOf(maxRdTrans);
    _minRdPos = WorldOf(minRdTrans);
    const Vec3 gather(Random::Range(_minRdPos.x, _maxRdPos.x), Random::Range(_minRdPos.y, _maxRdPos.y),
                      Random::Range(_minRdPos.z, _maxRdPos.z));
    if (!moneyIconTemplate) {
        // No coin to show: the value still reaches the balance.
        if (GameManager* gm = Gm()) gm->AddMoney(value);
        return;
    }
    RectTransform* coin = Instantiate(*moneyIconTemplate, transform());
    GameObject* go = coin->gameObject();
    go->transform()->SetPosition(WorldOf(spawnTrans) + offset);
    go->transform()->SetLocalScale(Vec3(0.f));
    _coins.push_back({Ref<GameObject>(go), value});

    Ref<MoneyClaimFx> self(this);
    Ref<GameObject> coinRef(go);
    Ref<RectTransform> icon = moneyIcon;
    const Vec3 target = WorldOf(moneyIcon);
    // Pop and gather start together and the longer takes 0.5 s; with the 0.1 s hold and 0.3 s
    // flight the coin lands after 0.9 s.
    Tweens::Sequence()
        .Append(Tweens::Scale(go->transform(), 1.f, kPopSeconds).SetEase(Ease::OutExpo))
        .Join(Tweens::Move(go->transform(), gather + offset, kGatherSeconds).SetEase(Ease::OutExpo))
        .AppendInterval(kHoldSeconds)
        .Append(Tweens::Move(go->transform(), target, kFlySeconds).SetEase(Ease::InExpo))
        .AppendCallback([self, coinRef] {
            if (self && coinRef) self->Land(coinRef.get());
        })
        .Append(Tweens::Scale(go->transform(), 0.f, kVanishSeconds))
        .AppendCallback([coinRef] {
            if (coinRef) Destroy(coinRef.get());
        })
        .SetUpdate(true)
        .SetTarget(go);
}

void MoneyClaimFx::Land(GameObject* coin) {
    auto it =
        std::find_if(_coins.begin(), _coins.end(), [coin](const Coin& c) { return c.object.get() == coin; });
    if (it == _coins.end()) return;  // already credited
    const int value = it->value;
    // Erased before crediting, so the value is not counted as outstanding and paid at the same
    // time.
    _coins.erase(it);
    ZEVibrate::Haptic(ZeHapticTypes::LightImpact);
    if (GameManager* gm = Gm()) gm->AddMoney(value);
    if (moneyIcon) {
        Transform* t = moneyIcon->transform();
        // A coin may land during the previous pulse; without the kill and reset the scale could
        // start from a half-grown value.
        Tweens::Kill(t);
        t->SetLocalScale(Vec3(1.f));
        Tweens::Sequence()
            .Append(Tweens::Scale(t, 1.1f, kPulseSeconds))
            .Append(Tweens::Scale(t, 1.f, kPulseSeconds))
            .SetUpdate(true)
            .SetTarget(t);
    }
}

int MoneyClaimFx::ValueOutstanding() const {
    int total = _unspawned;
    for (const Coin& c : _coins) total += c.value;
    return total;
}

void MoneyClaimFx::OnDisable() {
    // The routines stop with the object: whatever their coins carry is credited now.
    const int outstanding = ValueOutstanding();
    for (const Coin& c : _coins)
        if (c.object) {
            // Matches the target set in SpawnCoin, which stops the landing callback along with the
            // motion.
            Tweens::Kill(c.object.get());
            Destroy(c.object.get());
        }
    _coins.clear();
    _unspawned = 0;
    if (outstanding != 0)
        if (GameManager* gm = Gm()) gm->AddMoney(outstanding);
}

MoneyClaimFx* MoneyClaimFx::Build(Transform* parent) {
    RectTransform* rt = UiFactory::CreateStretched("MoneyClaimFx", parent);
    auto* fx = rt->gameObject()->AddComponent<MoneyClaimFx>();
    static const Template<RectTransform> coin("FlyingCoin", &BuildCoin);
    fx->moneyIconTemplate = &coin;
    return fx;
}
