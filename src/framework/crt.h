#pragma once
// The C runtime's pseudo-random generator, our own copy so that a seed gives the same
// track on every machine: state = state * 214013 + 2531011 (mod 2^32), value = bits 16..30.

namespace crt {

constexpr int RAND_MAX_VALUE = 32767;

void srand(unsigned int seed);
int rand();

} // namespace crt
