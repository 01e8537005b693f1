/*
 * Scatters named places over the addressed buildings of a generated city, as one-point polygons in
 * a places layer. A table of kinds gives weights and name lists; the generator chooses a kind,
 * takes that kind's next name, numbers it where needed, then picks a building and adds the place
 * at its centre. One random stream drives both choices, so the order of draws, like the order and
 * weights of the table, decides what a seed yields.
 */
#include "tools/gen/PlaceGenerator.h"

#include <map>
#include <string>
#include <vector>

#include "model/LayerBuilder.h"
#include "platform/Cp1251.h"
#include "tools/gen/Random.h"

using namespace tarvelin;

namespace {

// The places layer is drawn from the street names' scale on.
constexpr double kPlacesMinScale = 0.6;

struct KindNames {
    const char* kind;
    // A weight of 0 keeps a kind out of the weighted draw, so station comes only from the fixed
    // list of first kinds.
    int weight;  // how many of a town's places are of this kind, roughly
    // Names to take in turn, UTF-8; "%" stands for the next number of the kind.
    std::vector<const char*> names;
};

const std::vector<KindNames>& Kinds() {
    static const std::vector<KindNames> kinds = {
        {"station", 0, {"Вокзал Тарвелин", "Станция Тарвелин-Южная"}},
        {"pharmacy", 8, {"Аптека №%", "Аптека «Здоровье»", "Аптека «Ригла»", "Аптека «Семейная»"}},
        {"school", 5, {"Школа № %", "Гимназия № %", "Лицей № %"}},
        {"cafe",
         10,
         {"Кафе «Ромашка»", "Кофейня «Зерно»", "Кафе «Фрау Марта»", "Кафе «Лето»", "Кафе «Уют»",
          "Кафе № %"}},
        {"supermarket", 6, {"Универсам «Берёзка»", "Супермаркет «Перекрёсток»", "Универсам № %"}},
        {"museum", 1, {"Краеведческий музей", "Музей истории города", "Художественный музей"}},
        {"bakery", 4, {"Пекарня «Каравай»", "Булочная № %"}},
        {"restaurant", 4, {"Ресторан «Тарва»", "Ресторан «Старый город»", "Ресторан № %"}},
        {"post_office", 3, {"Почтовое отделение № %"}},
        {"bank", 3, {"Тарвабанк", "Банк «Северный»", "Банк «Речной»"}},
        {"kindergarten", 4, {"Детский сад № %"}},
        {"clinic", 2, {"Поликлиника № %"}},
        {"hospital", 1, {"Городская больница № %"}},
        {"library", 2, {"Библиотека им. Пушкина", "Детская библиотека № %"}},
        {"theatre", 1, {"Драматический театр", "Театр кукол"}},
        {"cinema", 1, {"Кинотеатр «Октябрь»", "Кинотеатр «Космос»"}},
        {"hotel", 2, {"Гостиница «Тарва»", "Отель «Центральный»", "Гостиница № %"}},
        {"place_of_worship", 1, {"Храм Святой Троицы", "Собор Успения", "Часовня № %"}},
        {"police", 1, {"Отдел полиции № %"}},
        {"fuel", 2, {"АЗС № %"}},
        {"bus_stop", 6, {"Остановка «Рынок»", "Остановка «Школа»", "Остановка № %"}},
        {"bar", 2, {"Бар «Маяк»", "Бар № %"}},
        {"fast_food", 3, {"Бургерная «Гриль»", "Шаурма № %"}},
        {"hairdresser", 3, {"Парикмахерская «Локон»", "Парикмахерская № %"}},
        {"convenience", 6, {"Продукты № %"}},
    };
    return kinds;
}

// The kinds of the first places, so that a small town shows each at once.
const char* const kFirstKinds[] = {"station",     "pharmacy", "school",   "cafe",   "cafe",
                                   "supermarket", "museum",   "pharmacy", "bakery", "cafe"};

// Compares text, not pointers, and falls back to the first table entry for an unknown kind. The
// reference stays valid because the table is static.
const KindNames& Named(const std::string& kind) {
    for (const KindNames& k : Kinds())
        if (k.kind == kind) return k;
    return Kinds().front();
}

// Once each name is taken: the kind's numbered name, else its first one numbered.
std::string NumberedName(const KindNames& names) {
    for (const char* n : names.names)
        if (std::string(n).find('%') != std::string::npos) return n;
    // A kind with no "%" in its list gets one here, so the fourth museum becomes "Краеведческий
    // музей № 1".
    return std::string(names.names.front()) + " № %";
}

}  // namespace

void GeneratePlaces(const TLayer& homes, int count, uint64_t seed, PlaceLayer& places) {
    places.Layer.Visible = true;
    places.Layer.MinScale = kPlacesMinScale;
    std::vector<size_t> addressed;
    for (size_t i = 0; i < homes.Figures.size(); ++i) {
        const std::string_view name = homes.NameOf(i);
        const auto& f = *homes.Figures[i];
        // The kind test must come before the cast, which is valid only for polygons.
        if (!name.empty() && name.front() != ' ' && f.Kind == KindPolygon &&
            !static_cast<const TPoligon&>(f).Points.empty())
            addressed.push_back(i);
    }
    // The modulo below would divide by zero on an empty list. The layer's visibility and scale are
    // already set by then.
    if (addressed.empty()) return;
    Random random(seed ^ 0x5EED'9A7E'0F91'ACE5ull);
    int totalWeight = 0;
    for (const KindNames& k : Kinds()) totalWeight += k.weight;
    std::map<std::string, size_t> taken;  // names handed out per kind
    std::map<std::string, int> numbers;
    LayerBuilder builder(places.Layer);
    for (int n = 0; n < count; ++n) {
        std::string kind;
        if (static_cast<size_t>(n) < std::size(kFirstKinds)) {
            kind = kFirstKinds[n];
        } else {
            int pick = random.Int(0, totalWeight - 1);
            // Subtracts weights until the pick goes below zero: 9 passes station (9) and pharmacy
            // (1), then stops at school (-4). The strict comparison stops a pick of 0 from landing
            // on a kind of weight 0.
            for (const KindNames& k : Kinds())
                if ((pick -= k.weight) < 0) {
                    kind = k.kind;
                    break;
                }
        }
        const KindNames& names = Named(kind);
        // A kind seen for the first time starts at 0, its first listed name.
        const size_t next = taken[kind]++;
        std::string name = next < names.names.size() ? names.names[next] : NumberedName(names);
        // The counter moves only for names with "%" and is shared by all of a kind's patterns:
        // schools run "Школа № 1", "Гимназия № 2", "Лицей № 3", "Школа № 4".
        if (const size_t at = name.find('%'); at != std::string::npos)
            name.replace(at, 1, std::to_string(++numbers[kind]));
        // Buildings are drawn with replacement, so several places may share one centre.
        const TFigure& home = *homes.Figures[addressed[random.NextU64() % addressed.size()]];
        const TMapPoint c = home.GetCenter();
        builder.Polygon(places.StyleOf(PlaceKindOf(kind)),
                        {{static_cast<float>(c.X), static_cast<float>(c.Y)}},
                        cp1251::FromUtf8(name));
    }
}
