#pragma once
// The upper halves of the wide vector registers (AVX, AVX-512) cleaned after code that used them
// and returned without doing so itself. While they hold data, every SSE instruction after them
// (scalar floating point included: sin, atan2, the arithmetic of a whole command) runs with a false
// dependency on them, up to ten times slower, until something cleans them.
//
//   crc32_iscsi(data, size, crc);   // a library routine that leaves them dirty
//   base::clean_upper_vector_registers();
namespace base {

// vzeroupper on a processor that has AVX; nothing on one that has not.
void clean_upper_vector_registers();

}  // namespace base
