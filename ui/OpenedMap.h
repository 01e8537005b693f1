#pragma once

// A map as the viewer opens it: the loaded layers, the folder's description
// (source, credit, units, projection) and the group of the store that keeps
// the folder's view.

#include <QString>
#include <filesystem>
#include <memory>

#include "model/TownMap.h"
#include "platform/MapDescription.h"
#include "render/StoredView.h"

struct OpenedMap {
    OpenedMap(std::shared_ptr<const tarvelin::TownMap> map = {})
        : Map(std::move(map)) {}  // NOLINT: a bare map opens as one of unknown source

    std::shared_ptr<const tarvelin::TownMap> Map;
    tarvelin::MapDescription Description;
    QString ViewGroup = tarvelin::kDefaultViewGroup;
    std::filesystem::path Folder;
    // The folder beside the program: its banner carries the town's adverts.
    bool Bundled = true;
};
