// tarvelin-gen OUT_DIR [--seed N] [--buildings N] [--places N]
// Writes the five layers of a synthetic city, and its map.ini, into OUT_DIR;
// with places, the places layer too.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/NativePath.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GuardedMain.h"
#include "tools/gen/CityGenerator.h"

using namespace tarvelin;

namespace {

// Declared ahead so that main can call it from above its definition.
int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-gen", [&] { return Run(argc, argv); });
}

namespace {

// The value of `option` when it is a whole number within [min, max].
std::optional<long long> WholeNumber(const QCommandLineParser& parser, const QString& option,
                                     long long min, long long max) {
    // Text such as "4.5" or "abc" leaves `ok` false, and so does a number too large for long long;
    // the caller gets the same empty result as for a value out of range.
    bool ok = false;
    const long long v = parser.value(option).toLongLong(&ok);
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

int Run(int argc, char** argv) {
    // The options must all be added before Parse, which needs to know them to read the arguments.
    ToolCommandLine command("tarvelin-gen",
                            "Writes a synthetic city with Russian street names: the five layers "
                            "of the viewer's data folder and its map.ini.");
    QCommandLineParser& parser = command.parser();
    parser.addPositionalArgument("OUT_DIR", "The folder to write the city into; created.");
    parser.addOption({"seed", "The random seed; the same seed gives the same city.", "N", "1"});
    parser.addOption(
        {"buildings", "About this many buildings; the street grid is sized from it.", "N", "4500"});
    parser.addOption({"places",
                      "This many places (pharmacies, schools, a station, cafés…) in its "
                      "buildings, in a places layer of their own.",
                      "N", "0"});
    // A status from either check ends the program with that exit code, before any option's value
    // is read.
    if (const auto status = command.Parse(argc, argv)) return *status;
    if (const auto status = command.CheckPositionals({"OUT_DIR"})) return *status;

    // The largest seed fits a signed long long, and 5,000,000 fits an int, so the casts into
    // `options` below lose nothing. Raising either bound needs another look at them.
    constexpr long long kLargestSeed = 1LL << 62, kMostBuildings = 5'000'000;
    CityOptions options;
    const auto seed = WholeNumber(parser, "seed", 0, kLargestSeed);
    if (!seed)
        return command.RefuseValue("seed",
                                   QString("a whole number from 0 to %1").arg(kLargestSeed));
    const auto buildings = WholeNumber(parser, "buildings", 1, kMostBuildings);
    if (!buildings)
        return command.RefuseValue("buildings",
                                   QString("a whole number from 1 to %1").arg(kMostBuildings));
    // Unlike the buildings, the places may be 0, which is also the default.
    const auto places = WholeNumber(parser, "places", 0, kMostBuildings);
    if (!places)
        return command.RefuseValue("places",
                                   QString("a whole number from 0 to %1").arg(kMostBuildings));
    options.seed = static_cast<uint64_t>(*seed);
    options.places = static_cast<int>(*places);
    options.buildings = static_cast<int>(*buildings);
    // front() needs at least one positional argument, so this has to stay after CheckPositionals.
    const std::filesystem::path out = PathOfText(parser.positionalArguments().front());

    const CityStats s = WriteCity(options, out);  // a failure to write throws
    // The summary goes to standard error. Its arguments must keep the order and types of the
    // format: a path, then eleven integers.
    std::fprintf(stderr,
                 "tarvelin-gen: %s: %d x %d blocks, %d buildings (%d addressed), %d streets, "
                 "%d road segments, %d areas, %d number and %d street labels, %d places\n",
                 out.c_str(), s.columns, s.rows, s.buildings, s.addressedBuildings, s.streets,
                 s.roadSegments, s.basisPolygons, s.numberLabels, s.streetLabels, s.places);
    return 0;
}

}  // namespace
