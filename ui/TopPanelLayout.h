#pragma once

// Where the controls of the main window's top panel stand, for a window's
// width and the system font's size: the toolbar at the left; the street and
// house lists with their labels; the address field; the banner in the rest
// of the row when one whole card of it fits there. Without a banner shown,
// the lists and the field take its room. At a scale of 1 they stand as the
// form was designed. Logical pixels, in the panel.

#include <QRect>

struct TopPanelNeeds {
    double fontScale = 1;  // FontScale
    int label1Width = 27;  // the labels' texts, in their font
    int label2Width = 71;
    bool banner = false;    // the map shown has a banner
    int bannerCard = 0;     // the banner's width that shows one whole card
    int smallestField = 0;  // the address field's narrowest whole width
};

struct TopPanelLayout {
    int height = 0;  // the panel's
    QRect toolBar, label1, streetName, label2, houseN, search, banner;
    bool bannerShown = false;
    // The narrowest client width that keeps the toolbar, the lists and the
    // field whole.
    int smallestWidth = 0;
};

// The layout in a window whose client area is `width` wide; a width under
// the smallest is laid out as the smallest.
TopPanelLayout TopPanelLayoutFor(const TopPanelNeeds& needs, int width);

// The panel's height at a font scale.
int TopPanelHeight(double fontScale);
