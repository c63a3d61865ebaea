/*
 * Drives the particle filter through its public members: the start distribution, one motion step
 * and the weight helpers. The transition tests place a single particle by hand, call transition on
 * it and compare where it lands with the measurement at (0, 0). They seed the filter's random
 * generator first, so the noise drawn is the same on each run. The start tests read the printed
 * line as well as the state.
 */
#include "localization/Particle_filtering.h"

#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParticleFilter, InitDistributionPutsEverythingAtOnePoint) {
  Particle_filtering filter;
  testing::internal::CaptureStdout();
  filter.initDistribution(1, 2, 0);
  EXPECT_EQ("number of distribution particles is: 400\n", testing::internal::GetCapturedStdout());
  for (int i = 0; i < filter.numParticles; ++i) {
    EXPECT_EQ(1, filter.particles[i].pos.x);
    EXPECT_EQ(2, filter.particles[i].pos.y);
  }
  EXPECT_EQ(1, filter.measurement.x);
  EXPECT_EQ(2, filter.estimate.y);
}

TEST(ParticleFilter, InitDistributionWithoutParticlesOnlyComplains) {
  // With no particles the call prints its complaint and returns with the estimate still at 0, not
  // at the 1 passed in.
  Particle_filtering filter(0);
  testing::internal::CaptureStdout();
  filter.initDistribution(1, 2, 0);
  EXPECT_EQ("Particle filtering -> particle set not initiated!!\n",
            testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, filter.estimate.x);
}

// The far cases are not symmetric: -3 is expected to move just 0.02, to -2.98, while 1.2 and 3
// must land within 0.2 of the measurement.
TEST(ParticleFilter, TransitionMovesOneStepAtMostUnlessItFallsFar) {
  struct Case {
    double from;      // the particle's old x and y
    double expected;  // its new x and y, single precision
    double tolerance;
  };
  // The measurement is (0, 0); the drawn noise has a deviation of 0.02.
  const Case cases[] = {
      {-3, static_cast<float>(-3 + 0.02), 0},
      {0.5, static_cast<float>(0.5 - 0.02), 0},
      {0.9, static_cast<float>(0.9 - 0.02), 0},
      {0.01, 0, 0.03},
      {1.2, 0, 0.2},
      {3, 0, 0.2},
  };
  Particle_filtering filter(1);
  gsl_rng_set(filter.rng, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    filter.particles[0].pos = VecPosition(c.from, c.from, 0);
    // Set to 1 so that the check for 0 below shows that transition itself cleared it.
    filter.particles[0].weight = 1;
    filter.transition(0);
    EXPECT_NEAR(c.expected, filter.particles[0].pos.x, c.tolerance);
    EXPECT_NEAR(c.expected, filter.particles[0].pos.y, c.tolerance);
    // Holds only if the stored coordinate carries no more than single precision.
    EXPECT_EQ(static_cast<float>(filter.particles[0].pos.x), filter.particles[0].pos.x);
    EXPECT_EQ(0, filter.particles[0].weight);
  }
}

// The robot's own walk went 0.1 m since the last update: the particles may
// follow that far beyond their usual step, and no farther.
TEST(ParticleFilter, TransitionFollowsTheDistanceTheWalkWent) {
  const double froms[] = {-3, 0.5};
  Particle_filtering filter(1);
  gsl_rng_set(filter.rng, 1);
  filter.walked = 0.1;
  for (double from : froms) {
    SCOPED_TRACE(from);
    filter.particles[0].pos = VecPosition(from, from, 0);
    filter.transition(0);
    // The usual 0.02 plus the 0.1 walked: -3 goes to -2.88 and 0.5 to 0.38. walked is set once for
    // both rounds, so transition must not use it up.
    const double expected = static_cast<float>(from < 0 ? from + 0.12 : from - 0.12);
    EXPECT_NEAR(expected, filter.particles[0].pos.x, 1e-6);
    EXPECT_NEAR(expected, filter.particles[0].pos.y, 1e-6);
  }
}

TEST(ParticleFilter, WeightHelpers) {
  particle p[3];
  p[0].weight = 1;
  p[1].weight = 3;
  // The weights 1, 3 and 0 add up to 4, which gives 0.25, 0.75 and 0.
  Particle_filtering::normalizeWeights(p, 3);
  EXPECT_DOUBLE_EQ(0.25, p[0].weight);
  EXPECT_DOUBLE_EQ(0.75, p[1].weight);
  EXPECT_EQ(0, p[2].weight);
  // The lighter particle compares as greater, so sorting with this puts the heaviest first.
  EXPECT_EQ(1, Particle_filtering::particleCmp(&p[0], &p[1]));
  EXPECT_EQ(-1, Particle_filtering::particleCmp(&p[1], &p[0]));
  EXPECT_EQ(0, Particle_filtering::particleCmp(&p[2], &p[2]));
  EXPECT_EQ(0, Particle_filtering::resample(p, 3));
}

}  // namespace
