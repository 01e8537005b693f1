/*
 * Shuffles fixed tables of names into one pool per street kind and deals them out so that no core
 * name is given twice. The constructor fills the pools from the caller's random sequence, and each
 * call of Next then takes the next unused name from the pool of the wanted kind. When that pool is
 * empty, Next makes ordinal names from the street pool instead. A StreetKind's number indexes the
 * kind table, the pools and their positions alike, so all of them must keep the enum's order.
 */
#include "tools/gen/StreetNames.h"

namespace {

const StreetKindInfo kKinds[] = {
    {"Улица", "ул.", 18, 0},    {"Проспект", "просп.", 30, 1}, {"Переулок", "пер.", 10, 2},
    {"Бульвар", "бул.", 26, 3}, {"Набережная", "наб.", 20, 4}, {"Площадь", "пл.", 14, 5},
};

// Names that read well after "Улица": feminine adjectives and genitives.
const char* const kStreetNames[] = {
    "Садовая",         "Новая Лесная", "Лесная",        "Школьная",        "Полевая",
    "Луговая",         "Заречная",     "Вокзальная",    "Центральная",     "Советская",
    "Молодёжная",      "Солнечная",    "Строителей",    "Гагарина",        "Пушкина",
    "Лермонтова",      "Чехова",       "Горького",      "Гоголя",          "Толстого",
    "Кирова",          "Октябрьская",  "Первомайская",  "Рабочая",         "Зелёная",
    "Береговая",       "Южная",        "Северная",      "Восточная",       "Западная",
    "Мельничная",      "Кузнечная",    "Торговая",      "Почтовая",        "Больничная",
    "Парковая",        "Озёрная",      "Колхозная",     "Гончарная",       "Кирпичная",
    "Трудовая",        "Дачная",       "Липовая",       "Берёзовая",       "Сосновая",
    "Кленовая",        "Рябиновая",    "Вишнёвая",      "Яблоневая",       "Цветочная",
    "Весенняя",        "Летняя",       "Осенняя",       "Звёздная",        "Светлая",
    "Широкая",         "Длинная",      "Нагорная",      "Подгорная",       "Овражная",
    "Ключевая",        "Родниковая",   "Песчаная",      "Каменная",        "Железнодорожная",
    "Фабричная",       "Заводская",    "Станционная",   "Мостовая",        "Лодочная",
    "Рыбацкая",        "Пионерская",   "Комсомольская", "Спортивная",      "Студенческая",
    "Университетская", "Библиотечная", "Музейная",      "Монастырская",    "Дворцовая",
    "Крепостная",      "Валовая",      "Стрелецкая",    "Ямская",          "Каретная",
    "Сенная",          "Хлебная",      "Мясницкая",     "Сретенская",      "Покровская",
    "Никольская",      "Ильинская",    "Варварская",    "Пятницкая",       "Ордынская",
    "Таганская",       "Арбатская",    "Малая Садовая", "Старая Почтовая", "Верхняя Луговая",
};
// Genitives, which read after "Проспект" whatever its gender.
const char* const kAvenueNames[] = {
    "Мира",  "Победы", "Космонавтов", "Энтузиастов", "Металлургов", "Октября", "Дружбы",
    "Славы", "Труда",  "Науки",       "Свободы",     "Ленина",      "Химиков", "Машиностроителей",
};
// Masculine forms, to agree with "Переулок". "Кузнечный" here and "Кузнечная" among the streets
// are different strings, so one city can have both.
const char* const kLaneNames[] = {
    "Тихий",         "Глухой",    "Кривой",   "Банный",    "Кузнечный",  "Спасский",
    "Колокольный",   "Столярный", "Сапожный", "Медовый",   "Звонарский", "Печатный",
    "Кривоколенный", "Армянский", "Лучников", "Огородный", "Гончарный",  "Плотницкий",
    "Кожевенный",    "Сиреневый", "Ткацкий",  "Весёлый",
};
const char* const kBoulevardNames[] = {
    "Цветной",   "Рождественский", "Тверской",   "Гоголевский", "Яузский",    "Чистопрудный",
    "Страстной", "Никитский",      "Петровский", "Покровский",  "Сретенский", "Зубовский",
};
const char* const kEmbankmentNames[] = {
    "Нижняя",   "Верхняя",  "Пристанская", "Причальная", "Лоцманская", "Корабельная",
    "Шлюзовая", "Паромная", "Лодейная",    "Гребная",    "Якорная",    "Бурлацкая",
};
// One word each: the find-building command finds a square's houses only then.
const char* const kSquareNames[] = {
    "Речная",       "Соборная", "Театральная", "Базарная", "Ярмарочная", "Красная",   "Вокзальная",
    "Триумфальная", "Сенная",   "Кузнечная",   "Цирковая", "Дворцовая",  "Казанская", "Таможенная",
    "Полтавская",   "Конная",   "Гостиная",    "Ратушная", "Лебяжья",    "Часовая",
};

// Returns all N names, the first `keepFirst` in table order and the others shuffled; `keepFirst`
// must not exceed N.
template <size_t N>
std::vector<std::string> Pool(const char* const (&names)[N], Random& random, size_t keepFirst) {
    std::vector<std::string> pool(names, names + N);
    // The first few stay first, so that every city has them.
    std::vector<std::string> rest(pool.begin() + static_cast<long>(keepFirst), pool.end());
    // Draws one number fewer than there are names to shuffle: 14 avenues with 1 kept leave 13, so
    // 12 draws. A longer table or another `keepFirst` therefore shifts what later users of the
    // same sequence get.
    random.Shuffle(rest);
    pool.resize(keepFirst);
    pool.insert(pool.end(), rest.begin(), rest.end());
    return pool;
}

}  // namespace

const StreetKindInfo& KindInfo(StreetKind kind) { return kKinds[static_cast<int>(kind)]; }

// The pools share one random sequence, so changing the order of these calls changes the names that
// a seed gives.
StreetNamer::StreetNamer(Random& random) {
    pools_[0] = Pool(kStreetNames, random, 2);
    pools_[1] = Pool(kAvenueNames, random, 1);
    pools_[2] = Pool(kLaneNames, random, 1);
    pools_[3] = Pool(kBoulevardNames, random, 0);
    pools_[4] = Pool(kEmbankmentNames, random, 0);
    pools_[5] = Pool(kSquareNames, random, 1);
}

StreetNamer::Named StreetNamer::Next(StreetKind wanted) {
    const int k = static_cast<int>(wanted);
    while (next_[k] < pools_[k].size()) {
        // The position moves on even when the name turns out to be taken, so no name is tried
        // twice.
        const std::string& name = pools_[k][next_[k]++];
        // Kinds share some names: once a street is "Сенная", the square of that name is passed
        // over, and the other way round.
        if (used_.insert(name).second) return {wanted, name};
    }
    // Out of names for this kind: an ordinal street, "2-я Садовая".
    const auto& bases = pools_[0];
    // Ends because each full pass over the bases raises the ordinal: after the "2-я" names come
    // the "3-я" ones.
    for (;;) {
        if (ordinalBase_ == bases.size()) {
            ordinalBase_ = 0;
            ++ordinal_;
        }
        const std::string& base = bases[ordinalBase_++];
        // A base of two words is passed over, so "2-я Новая Лесная" never comes up.
        if (base.find(' ') != std::string::npos) continue;
        std::string name = std::to_string(ordinal_) + "-я " + base;
        // The kind returned is Street whatever was wanted, since "-я" agrees with "Улица"; callers
        // must use the returned kind, not their own.
        if (used_.insert(name).second) return {StreetKind::Street, name};
    }
}
