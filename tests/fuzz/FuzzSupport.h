#pragma once
// Helpers shared by the fuzz harnesses and their seed programs.
//
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//         zt::fuzz::QuietMessages quiet;               // no message reaches stderr
//         zt::fuzz::InputFile in(data, size, ".zbm");  // the bytes as a file
//         ... open in.Path() through the program's own entry point ...
//         const std::string out = zt::fuzz::ScratchPath("saved.zbm");  // save it again
//         return 0;
//     }
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Messages.h"

namespace zt::fuzz {

// A folder of this process's own under the temporary folder, made on first use
// and removed with everything in it when the process ends.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        const fs::path dir = base / ("zt-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir, ec);
        static const std::string keep = dir.string();
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(keep, e);
        });
        return dir.string();
    }();
    return folder;
}

// A path in the scratch folder; any file already there is removed.
inline std::string ScratchPath(const std::string& name) {
    const std::string p = ScratchFolder() + "/" + name;
    std::remove(p.c_str());
    return p;
}

// The input bytes as a file of the given extension, removed again at the end.
class InputFile {
public:
    InputFile(const uint8_t* data, size_t size, const std::string& extension)
        : path_(ScratchPath("input" + extension)) {
        if (FILE* f = std::fopen(path_.c_str(), "wb")) {
            ok_ = size == 0 || std::fwrite(data, 1, size, f) == size;
            ok_ = std::fclose(f) == 0 && ok_;
        }
    }
    ~InputFile() { std::remove(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& Path() const { return path_; }
    bool Ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

// Records every message instead of showing it, for one input.
class QuietMessages {
public:
    QuietMessages() : scope_(&sink_) {}
    RecordingMessageSink& Sink() { return sink_; }

private:
    RecordingMessageSink sink_;
    ScopedMessageSink scope_;
};

// For seed programs: the output folder from argv[1] (made when missing), or ""
// with a usage line on stderr.
inline std::string SeedFolder(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "seeds");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    return argv[1];
}

}  // namespace zt::fuzz
