#ifndef VELMARK_LOCALIZATION_PARTICLE_FILTERING_H
#define VELMARK_LOCALIZATION_PARTICLE_FILTERING_H

#include <gsl/gsl_rng.h>

#include <memory>

#include "geometry/VecPosition.h"
#include "localization/particle.h"

/// A small particle filter that smooths the measured own position. Its
/// Gaussian generator is seeded with the current time in seconds, so filters
/// created in the same second draw the same sequence.
class Particle_filtering {
 public:
  Particle_filtering();
  /// A filter of `n` particles; none for n <= 0.
  explicit Particle_filtering(int n);
  ~Particle_filtering();
  Particle_filtering(const Particle_filtering&) = delete;
  Particle_filtering& operator=(const Particle_filtering&) = delete;

  /// Puts every particle, the measurement and the estimate at (x, y, z) and
  /// prints the number of particles.
  void initDistribution(double x, double y, double z);
  /// Re-draws particle i near the measurement in single precision; a
  /// coordinate rises by at most 0.02 + `walked` and falls by at most as
  /// much, unless it falls by more than 1 m.
  void transition(int i);
  /// Like transition, drawn around the movement from the estimate to the
  /// measurement, scaled by k; a coordinate rises by at most 0.04.
  void transition2(int i, double k);

  /// Whether an estimate lies on or near the field: -12 <= x <= 12 and
  /// -9 <= y <= 9; false for a coordinate that is not a number.
  static bool accepts(const VecPosition& estimate);

  /// Divides every weight by the sum of the n weights.
  static void normalizeWeights(particle* p, int n);
  static int resample(particle* p, int n);
  /// Orders by decreasing weight: -1 when a weighs more, 1 when b does.
  static int particleCmp(particle* a, particle* b);
  /// A value between 0 and b - a drawn from rand().
  static double random_d(double a, double b);

  int numParticles;
  std::unique_ptr<particle[]> particles;
  gsl_rng* rng;
  VecPosition measurement;
  VecPosition estimate;
  // Metres the robot's own walk went since the last update, which the
  // particles may follow on top of their cap.
  double walked = 0;

 private:
  /// A drawn coordinate in single precision, at most `cap` above the old one.
  static double capped(double drawn, double old, double cap);
  /// A drawn coordinate in single precision, at most `cap` from the old one,
  /// or as drawn when that lies more than `relocation` below the old one.
  static double stepLimited(double drawn, double old, double cap, double relocation);
};

#endif
