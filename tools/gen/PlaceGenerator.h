#pragma once

// Places for the generated city: pharmacies, schools, a station, cafés and
// the rest of a town's everyday kinds, each in one of its buildings, named
// as a Russian town names them ("Аптека №3", "Кафе «Ромашка»"), in
// Windows-1251.

#include <cstdint>

#include "model/PlaceLayer.h"
#include "model/TownMap.h"

// Adds `count` places to `places` (shown from a street-level scale on), each
// at the middle of an addressed building of `homes`; the same seed gives the
// same places. The first few are a station, a pharmacy, a school and cafés.
// Draws on a random sequence of its own: the city's layers stay as they are.
void GeneratePlaces(const tarvelin::TLayer& homes, int count, uint64_t seed,
                    tarvelin::PlaceLayer& places);
