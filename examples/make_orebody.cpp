// Writes the example block model: a 40 x 40 x 20 ore body whose grade falls
// off from its core, under a sloping ground surface, shown cut open through
// its core.
//   make_orebody [path]   (default: orebody.zbm in the current folder)
#include <cstdio>
#include <string>

#include "blockmodel/ExampleModel.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "orebody.zbm";
    if (!zt::WriteBundledExampleModel(path)) {
        std::fprintf(stderr, "make_orebody: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
