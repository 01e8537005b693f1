#pragma once

// What an extract holds of an area it cuts: the runs of nodes its member
// ways (or its own closed way) keep in the file, joined end to end where
// they meet into the rings that close and the chains that do not.

#include <vector>

#include "tools/import/OsmRead.h"

namespace osmimport {

struct MemberRun {
    LonLatRing points;   // as in the way, closing point included; two points or more
    bool inner = false;  // the member's role
};

// Joins runs whose ends lie at the same place, the way a ring's members meet
// at a shared node, into the area's rings and chains; a ring takes the role
// of its first run.
void JoinRuns(std::vector<MemberRun> runs, OsmCutArea& area);

}  // namespace osmimport
