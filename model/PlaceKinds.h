#pragma once

// The kinds of place the map knows: a pharmacy, a station, a school, a café…
// Each has the id a folder's map.ini names it by ([Places] Kind0=pharmacy),
// its word in Russian, English and German, the other words people type for
// it, and the symbol it is drawn with. Plain C++, so the loader reads it too.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace tarvelin {

// The pictures drawn inside a place's disc (render/PlaceSymbols.h draws them).
enum class PlaceSymbol : uint8_t {
    Dot,  // a place of a kind the program does not know
    Cross,
    LetterH,
    Tooth,
    Paw,
    Train,
    LetterM,
    Tram,
    Bus,
    Car,
    Pump,
    LetterP,
    Cup,
    ForkKnife,
    Burger,
    Glass,
    Basket,
    Bag,
    Loaf,
    Shirt,
    Book,
    Flower,
    Scissors,
    Bottle,
    Bolt,
    Hammer,
    Booth,
    Glasses,
    Awning,
    Columns,
    Envelope,
    Shield,
    Flame,
    Flag,
    Briefcase,
    House,
    Cap,
    Masks,
    Film,
    Star,
    Church,
    Obelisk,
    Tower,
    Bed,
    Tree,
    Ball,
    Waves,
};

// Which family a kind belongs to: the colour of its disc.
enum class PlaceGroup : uint8_t {
    Other,
    Health,
    Transport,
    Food,
    Shop,
    Service,
    Education,
    Culture,
    Leisure
};

// The languages the table speaks; Russian is the program's own.
enum class PlaceLanguage : uint8_t { Russian, English, German };

struct PlaceKind {
    const char* id;        // as map.ini names it
    const char* words[3];  // UTF-8, by PlaceLanguage: "Аптека", "Pharmacy", "Apotheke"
    std::initializer_list<const char*> alsoTyped;  // other words typed for it, any language
    PlaceSymbol symbol;
    PlaceGroup group;
    // Whose name is placed first where names would cover each other:
    // higher first (a station before a kiosk).
    uint8_t prominence;
};

// Where a place's kind is not one of the table's.
inline constexpr int kUnknownPlaceKind = -1;

// Every kind, in a fixed order: a kind is known by its place in it.
std::span<const PlaceKind> PlaceKinds();
// The kind of that id, or kUnknownPlaceKind.
int PlaceKindOf(std::string_view id);
// The colour of the kind's disc, 0x00BBGGRR: its group's. A place's style
// holds it as its fill colour, the colour of its name as its line colour.
int32_t PlaceDiscColor(int kind);
inline constexpr int32_t kPlaceNameColor = 0x303030;
// The kind's word in that language ("Apotheke"); empty for an unknown kind.
std::string_view PlaceKindWord(int kind, PlaceLanguage language);

// The language of an IETF or POSIX language tag ("de-DE", "en_GB", "ru"),
// or nothing for one the table does not speak.
std::optional<PlaceLanguage> PlaceLanguageOfTag(std::string_view tag);

}  // namespace tarvelin
