#pragma once

namespace tarvelin {

// The program's own cursors by their slot in the cursor table
// (platform/ScreenCursor.h): the hands of the pan tool, the magnifiers of the
// zoom tools, and the arrows of the map's edge zones. Slot 5 is not used.

inline constexpr int crPanHand = 1;   // the pan tool
inline constexpr int crGrabHand = 2;  // a pan drag under way
inline constexpr int crZoomInLens = 3;
inline constexpr int crZoomOutLens = 4;
// The arrows: the first points left, each next one turned 45 degrees clockwise.
inline constexpr int crEdgeLeft = 6;
inline constexpr int crEdgeUpLeft = 7;
inline constexpr int crEdgeUp = 8;
inline constexpr int crEdgeUpRight = 9;
inline constexpr int crEdgeRight = 10;
inline constexpr int crEdgeDownRight = 11;
inline constexpr int crEdgeDown = 12;
inline constexpr int crEdgeDownLeft = 13;

// Every slot the program fills.
inline constexpr int kProgramCursors[] = {
    crPanHand, crGrabHand,    crZoomInLens, crZoomOutLens,   crEdgeLeft, crEdgeUpLeft,
    crEdgeUp,  crEdgeUpRight, crEdgeRight,  crEdgeDownRight, crEdgeDown, crEdgeDownLeft};

}  // namespace tarvelin
