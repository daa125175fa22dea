#pragma once
// A player has off days: now and then (the less skilled, the more often) a match is played far
// below the usual skill, so even a good hunter sometimes runs out of time. The autoplay and
// `hideseek match` draw each match's skill from here.

struct OffDays {
    // An off day's skill, at most, as a share of the usual one.
    static constexpr float kSkillShare = 0.25f;
    // How often an off day comes, as a multiple of the shortfall of skill (1 - skill).
    static constexpr float kRate = 1.5f;

    // The skill of one match; `chance` draws uniformly from [0, 1).
    template <class Chance>
    static float SkillFor(float skill, Chance&& chance) {
        if (chance() < kRate * (1.f - skill)) return skill * kSkillShare * chance();
        return skill;
    }
};
