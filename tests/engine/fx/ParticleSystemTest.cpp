/*
 * Checks a particle system's emission, ageing, motion and its play and stop controls. The fixture
 * gives plain settings, the tests adjust them before Play, and most then step the simulation by
 * hand with Simulate, so no engine frames are needed. Lifetimes vary around the set value, so the
 * checks use ranges or read the lifetime drawn.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public EngineTesting::EngineTest {
protected:
    GameObject& go = GameObject::Create("Sparks");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();

    ParticleSystemTest() {
        ps.rateOverTime = 10;
        ps.startLifetime = 1;
        ps.startSpeed = 2;
        ps.gravity = 0;
    }
    // Steps of 0.1 s.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) ps.Simulate(0.1f);
    }
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLives) {
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    Run(5);  // 0.5 s at 10 per second; no particle is old enough to die yet (lives are 0.75..1.25 s)
    EXPECT_EQ(ps.particleCount(), 5);
    Run(45);  // 5 s in all: the rate keeps going while old ones die, so the count settles near rate x life
    // The settled count is about 10 per second * 1 s = 10; the margin of 3 either way allows for
    // the varied lifetimes.
    EXPECT_GE(ps.particleCount(), 7);
    EXPECT_LE(ps.particleCount(), 13);
    for (const auto& p : ps.particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_GE(p.lifetime, 0.75f);
        EXPECT_LE(p.lifetime, 1.25f);
    }
}

TEST_F(ParticleSystemTest, StoppingLetsTheLiveOnesFinishAndEmitsNoMore) {
    ps.Play();
    Run(10);
    const int alive = ps.particleCount();
    ASSERT_GT(alive, 0);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    Run(1);
    EXPECT_LE(ps.particleCount(), alive);
    Run(13);  // longer than the longest life
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    ps.Stop(true, true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveOutOfTheConeAndFallWithGravityWhileTheyGrowAndFade) {
    // No angle and no radius means no spread, and a rate of zero with a burst of one leaves
    // exactly one particle, which Play itself emits.
    ps.angle = 0;
    ps.radius = 0;
    ps.gravity = 10;
    ps.startSize = 0.2f;
    ps.endSize = 0.6f;
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 1, 1, 0};
    ps.rateOverTime = 0;
    ps.burstCount = 1;
    go.transform().SetPosition({0, 1, 0});
    ps.Play();
    ASSERT_EQ(ps.particleCount(), 1);
    // The lifetime is random, so the step is taken from it: half a life puts size and opacity half
    // way, 0.2 to 0.6 giving 0.4 and 1 to 0 giving 0.5.
    const float life = ps.particles()[0].lifetime;
    ps.Simulate(life / 2);
    const auto& p = ps.particles()[0];
    // Straight out along the emitter's forward (z), dropping: y = 1 - g t^2 (one explicit step).
    EXPECT_NEAR(p.position.z, 2 * life / 2, 1e-4);
    // The speed is updated before the position, so the drop is g * t * t without the usual half.
    // With a life of 1 s, t is 0.5 and y is 1 - 10 * 0.25 = -1.5.
    EXPECT_NEAR(p.position.y, 1 - 10 * (life / 2) * (life / 2), 1e-4);
    EXPECT_NEAR(p.size, 0.4f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationWithABurstAtTheStart) {
    ps.looping = false;
    ps.duration = 1;
    ps.burstCount = 4;
    // Lives this long outlast the 2 s run, so the count equals all that was emitted: 4 in the
    // burst and 10 during the 1 s duration.
    ps.startLifetime = 10;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 4);
    Run(20);
    EXPECT_EQ(ps.particleCount(), 4 + 10);
    EXPECT_FALSE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsWhenAsked) {
    GameObject& child = GameObject::Create("Smoke", &go.transform());
    auto& smoke = child.AddComponent<ParticleSystem>();
    ps.Play(false);
    EXPECT_FALSE(smoke.isPlaying());
    ps.Play(true);
    EXPECT_TRUE(smoke.isPlaying());
    ps.Stop(false);
    EXPECT_TRUE(smoke.isPlaying());
    ps.Play(true);
    ps.Stop(true);
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_FALSE(ps.isPlaying());
}
