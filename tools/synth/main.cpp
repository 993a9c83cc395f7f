// vantrel-synth IN OUT: renders one recipe (IN.yaml to OUT.wav) or every recipe under a folder, each to
// the same relative path under OUT with ".wav" in place of ".yaml".
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "synth/Recipe.h"
#include "synth/Synth.h"

namespace fs = std::filesystem;
using namespace vantrel::synth;

namespace {

// Rendering and encoding finish before the output is opened, so a recipe that raises RecipeError
// leaves any earlier OUT file as it was.
bool Build(const fs::path& recipe, const fs::path& out, const std::string& shown) {
    try {
        const Recipe r = Recipe::Load(recipe.string());
        const std::vector<int16_t> samples = Quantise(Render(r));
        const std::vector<uint8_t> wav = EncodeWav(samples, r.rate);
        // A bare name such as "a.wav" has an empty parent path, so there is no folder to make.
        if (out.has_parent_path()) fs::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after the
        // flush covers both.
        if (!file.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
            return false;
        }
        const Measure m = MeasureSamples(samples, r.rate);
        std::printf("%-32s %7.3f s  %6d Hz  peak %6.2f dBFS  dc %+.6f  %8zu bytes\n", shown.c_str(),
                    m.seconds, r.rate, m.peakDb, m.dc, wav.size());
        return true;
    } catch (const RecipeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: vantrel-synth RECIPE.yaml OUT.wav | vantrel-synth RECIPE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const fs::path in = argv[1], out = argv[2];
    std::error_code ec;
    // With ec passed, a missing path yields false instead of throwing and is handled as a single
    // recipe.
    if (!fs::is_directory(in, ec)) return Build(in, out, in.filename().string()) ? 0 : 1;

    std::vector<fs::path> recipes;
    // If the folder cannot be opened, the loop body never runs and ec is set for the test below.
    for (const auto& entry : fs::recursive_directory_iterator(in, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") recipes.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", in.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Directory iteration order is unspecified; sorting keeps the report lines in the same order
    // on each run.
    std::sort(recipes.begin(), recipes.end());
    if (recipes.empty()) {
        std::fprintf(stderr, "%s: no recipes\n", in.string().c_str());
        return 1;
    }
    bool ok = true;
    for (const fs::path& recipe : recipes) {
        // With IN "snd", "snd/ui/click.yaml" becomes "ui/click.wav", which also serves as the name
        // in the report.
        fs::path relative = fs::relative(recipe, in).replace_extension(".wav");
        // Build stands left of && so that it still runs after an earlier failure; swapped, the
        // first failure would skip the remaining recipes.
        ok = Build(recipe, out / relative, relative.string()) && ok;
    }
    return ok ? 0 : 1;
}
