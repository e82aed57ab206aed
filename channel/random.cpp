/*
 * A function-local static gives one generator, built on first call and shared by every caller.
 */
#include "channel/random.h"

namespace channel {

Random& ProcessRandom() {
  static Random generator;
  return generator;
}

}  // namespace channel
