#include "localization/Particle_filtering.h"

#include <gsl/gsl_randist.h>
#include <gsl/gsl_rng.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

const int kDefaultParticles = 400;
const double kNoise = 0.02;
const double kStepCap = 0.02;
// A fall by more than this is no scatter of the measurement but a move of the
// robot, mostly the referee's towards its own half (-x in the player's
// coordinates), and is followed at once.
const double kRelocation = 1.0;
const double kNoise2 = 0.004;
const double kStepCap2 = 0.04;
const double kDrift2 = 0.01;
const double kAcceptX = 12;
const double kAcceptY = 9;

}  // namespace

Particle_filtering::Particle_filtering() : Particle_filtering(kDefaultParticles) {}

Particle_filtering::Particle_filtering(int n)
    : numParticles(n), particles(n > 0 ? new particle[n] : nullptr) {
  gsl_rng_env_setup();
  rng = gsl_rng_alloc(gsl_rng_mt19937);
  gsl_rng_set(rng, static_cast<unsigned long>(time(NULL)));
}

Particle_filtering::~Particle_filtering() { gsl_rng_free(rng); }

void Particle_filtering::initDistribution(double x, double y, double z) {
  if (!particles) {
    std::cout << "Particle filtering -> particle set not initiated!!\n";
    return;
  }
  measurement = VecPosition(x, y, z);
  estimate = measurement;
  for (int i = 0; i < numParticles; ++i) particles[i].pos = measurement;
  std::cout << "number of distribution particles is: " << numParticles << "\n";
}

double Particle_filtering::capped(double drawn, double old, double cap) {
  float value = static_cast<float>(drawn);
  if (value > old + cap) value = static_cast<float>(old + cap);
  return value;
}

// A cap on the rise alone lets every low measurement through at once while a
// high one is followed only step by step: the particles then track the lowest
// recent measurements, and the estimate sits well below a noisy measurement's
// mean (about 0.25 m in y for the goalkeeper, whose two nearest landmarks are
// the far goal posts, 2.1 m apart at 17.6 m). Limiting the fall within the
// measurement's scatter alike keeps the estimate on the measurements' middle.
double Particle_filtering::stepLimited(double drawn, double old, double cap, double relocation) {
  float value = static_cast<float>(capped(drawn, old, cap));
  if (value < old - cap && value >= old - relocation) value = static_cast<float>(old - cap);
  return value;
}

void Particle_filtering::transition(int i) {
  particle& p = particles[i];
  const double cap = kStepCap + walked;
  double x = stepLimited(measurement.x + gsl_ran_gaussian(rng, kNoise), p.pos.x, cap, kRelocation);
  double y = stepLimited(measurement.y + gsl_ran_gaussian(rng, kNoise), p.pos.y, cap, kRelocation);
  p.weight = 0;
  p.pos = VecPosition(x, y, static_cast<float>(measurement.z));
}

void Particle_filtering::transition2(int i, double k) {
  particle& p = particles[i];
  double gx = gsl_ran_gaussian(rng, kNoise2);
  double x = capped((measurement.x - estimate.x) * kDrift2 + gx * k + measurement.x, p.pos.x, kStepCap2);
  double gy = gsl_ran_gaussian(rng, kNoise2);
  double y = capped((measurement.y - estimate.y) * kDrift2 + gy * k + measurement.y, p.pos.y, kStepCap2);
  p.weight = 0;
  p.pos = VecPosition(x, y, static_cast<float>(measurement.z));
}

bool Particle_filtering::accepts(const VecPosition& e) {
  return e.x >= -kAcceptX && e.x <= kAcceptX && e.y >= -kAcceptY && e.y <= kAcceptY;
}

void Particle_filtering::normalizeWeights(particle* p, int n) {
  if (n <= 0) return;
  float sum = 0;
  for (int i = 0; i < n; ++i) sum += p[i].weight;
  for (int i = 0; i < n; ++i) p[i].weight /= sum;
}

int Particle_filtering::resample(particle*, int) { return 0; }

int Particle_filtering::particleCmp(particle* a, particle* b) {
  if (a->weight > b->weight) return -1;
  if (b->weight > a->weight) return 1;
  return 0;
}

double Particle_filtering::random_d(double a, double b) { return (b - a) * rand() / 2147483647.0; }
