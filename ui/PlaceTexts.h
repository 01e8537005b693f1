#pragma once

// How the viewer speaks of places: their kinds' words in the language the
// interface speaks, and their texts in the balloon and in the address
// field's drop-down.

#include <QString>
#include <cstddef>

#include "model/PlaceLayer.h"

// The language the interface speaks, as its translation names itself:
// Russian, the source texts' language, without one.
tarvelin::PlaceLanguage InterfacePlaceLanguage();

// The kind's word ("Apotheke"); empty for a kind the program does not know.
QString PlaceKindText(int kind, tarvelin::PlaceLanguage language);

// The balloon's text for a place: its name, and its kind on a line of its own.
QString PlaceBalloonText(const tarvelin::PlaceLayer& places, size_t place,
                         tarvelin::PlaceLanguage language);

// A place in the address field's drop-down: "Ригла (Аптека)".
QString PlaceMatchText(const tarvelin::PlaceLayer& places, size_t place,
                       tarvelin::PlaceLanguage language);
