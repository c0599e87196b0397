#include "base/vector_registers.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace base {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX whatever the rest of the program is built for; only called where it runs.
__attribute__((target("avx"))) void zero_upper() {
  _mm256_zeroupper();
}

// True when the processor and the operating system both support AVX (the compiler's library checks
// both). Asked once, at the first call, whenever that is.
bool has_avx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

}  // namespace

void clean_upper_vector_registers() {
  if (has_avx()) zero_upper();
}

#else

void clean_upper_vector_registers() {}

#endif

}  // namespace base
