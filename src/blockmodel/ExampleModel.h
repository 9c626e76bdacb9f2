#pragma once
// A synthetic block model for examples and benchmarks: an ellipsoidal ore body
// whose grade falls off from its core and rises with depth, under a sloping
// ground surface (blocks above it are null).
#include <string>

namespace zt {

// Writes the model (nx x ny x nz blocks of 10 x 10 x 5 m, origin 1000, 2000,
// 100) to path as a .zbm through TCXBlockMem. False when it could not be made
// or saved (the model's own messages have been shown).
bool WriteExampleBlockModel(const std::string& path, int nx = 40, int ny = 40, int nz = 20);

// The model bundled with the program (examples/orebody.zbm): the 40 x 40 x 20
// example shown cut open from the south through the core of the ore body (its
// visible range starts at the middle row; the slice buttons move the cut).
bool WriteBundledExampleModel(const std::string& path);

// The grade the example model holds at block (ix, iy, iz), or the null value.
float ExampleBlockValue(int ix, int iy, int iz, int nx, int ny, int nz);

}  // namespace zt
