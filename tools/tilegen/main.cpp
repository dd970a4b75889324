// tilegen: a tile's JSON form to its MessagePack form, written with the
// game's own encoder (exact pair counts, keys in table order, shortest
// integers), so that tiles can be made by hand.
//
//   tilegen [--water] IN.json OUT.bytes
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapdata/tiles/TileCodec.h"

namespace {

// Decodes JSON text into a record of the chosen tile type, encodes that as MessagePack and puts
// the bytes in place of the output file. The flag selects the type, and both types take the same
// path through one template. Wrong arguments end with code 2, a failed read, decode or write with
// code 1.
int Usage() {
    std::fprintf(stderr, "usage: tilegen [--water] IN.json OUT.bytes\n");
    return 2;
}

// Writes beside the target and then renames, so a failed write leaves the earlier target
// untouched.
bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
}

template <class T>
int Convert(const std::string& text, const std::string& outPath) {
    TileResult<T> tile = TileCodec::DecodeJson<T>(text);
    // A null document can decode without an error yet hold no record; it is refused here so that
    // the encoder is not handed a null pointer.
    if (tile.ok() && !tile.record) tile.error = "the document holds no record (null)";
    if (!tile.ok()) {
        std::fprintf(stderr, "tilegen: refused: %s\n", tile.error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(tile.record.get());
    if (!WriteReplacing(outPath, bytes)) {
        std::fprintf(stderr, "tilegen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("%zu bytes\n", bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool water = false;
    // The flag counts only in first place: "a.json b.bytes --water" is three arguments and prints
    // the usage.
    if (!args.empty() && args[0] == "--water") {
        water = true;
        args.erase(args.begin());
    }
    if (args.size() != 2) return Usage();
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tilegen: cannot read %s\n", args[0].c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return water ? Convert<WaterData>(text, args[1]) : Convert<CityData>(text, args[1]);
}
