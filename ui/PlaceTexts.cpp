/*
 * Builds the texts shown for a place by joining its display name with the word for its kind in a
 * given language. Both text builders get the word from PlaceKindText and fall back to the bare
 * name when it is empty.
 */
#include "ui/PlaceTexts.h"

#include <QCoreApplication>

#include "render/FigureDrawing.h"

using namespace tarvelin;

namespace {

// The translation context of the places' texts.
struct PlaceTexts {
    Q_DECLARE_TR_FUNCTIONS(PlaceTexts)
};

}  // namespace

PlaceLanguage InterfacePlaceLanguage() {
    //: The code of this translation's language ("en", "de"): places' kinds are named in it.
    const QString code = PlaceTexts::tr("ru");
    // An untranslated "ru" comes back as it is, and a code that names no known language also ends
    // as Russian.
    return PlaceLanguageOfTag(code.toStdString()).value_or(PlaceLanguage::Russian);
}

QString PlaceKindText(int kind, PlaceLanguage language) {
    const std::string_view word = PlaceKindWord(kind, language);
    // The view carries its own length, so no terminating zero is relied on.
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QString PlaceBalloonText(const PlaceLayer& places, size_t place, PlaceLanguage language) {
    QString name = DisplayName(places.Layer, static_cast<int>(place));
    const QString kind = PlaceKindText(places.KindOf(place), language);
    if (kind.isEmpty()) return name;
    // A nameless place shows its kind alone, without an empty first line.
    return name.trimmed().isEmpty() ? kind : name + "\n" + kind;
}

QString PlaceMatchText(const PlaceLayer& places, size_t place, PlaceLanguage language) {
    QString name = DisplayName(places.Layer, static_cast<int>(place));
    const QString kind = PlaceKindText(places.KindOf(place), language);
    if (kind.isEmpty()) return name;
    // Both values go in with one call, so a "%2" inside a name stays as text.
    return PlaceTexts::tr("%1 (%2)").arg(name, kind);
}
